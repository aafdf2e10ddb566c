#pragma once

// Reading PDF files back with poppler-utils (pdfinfo, pdftotext).

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

inline QString RunPdfTool(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    const bool started = process.waitForStarted(60000);
    EXPECT_TRUE(started) << tool.toStdString() << " (poppler-utils) is needed";
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of one page (from 1), laid out as on the page, ligatures such as
// "ﬁ" written out.
inline QString PdfPageText(const QString& pdf, int page)
{
    return RunPdfTool("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page),
                                    pdf, "-"})
        .normalized(QString::NormalizationForm_KC);
}

inline int PdfPageCount(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Pages:\s+(\d+))").match(RunPdfTool("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// "WIDTH x HEIGHT" in points.
inline QString PdfPageSize(const QString& pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Page size:\s+([\d.]+ x [\d.]+))").match(RunPdfTool("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1) : QString();
}
