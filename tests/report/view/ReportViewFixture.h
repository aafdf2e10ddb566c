#pragma once

// A report document with its view, in a fresh temporary folder, for the
// report editor's tests; and what the tests read back from files and PDFs.

#include "report/view/CTerDoc.h"
#include "report/view/CTerView.h"
#include "support/ScriptedPrompt.h"
#include "support/TempEnvironmentGuard.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace reportviewtest {

QByteArray ReadFile(const QString& path);
bool WriteFile(const QString& path, const QByteArray& bytes);
// Files in the folder whose names start with a dot: temporaries left behind.
QStringList HiddenFiles(const QString& folder);

// pdfinfo's page count, -1 when it fails.
int PdfPages(const QString& path);
// pdfinfo's paper size in points of each page, in order; empty when it
// fails.
QList<QSizeF> PdfPageSizes(const QString& path);
// pdftotext's text of one page (1-based).
QString PdfPageText(const QString& path, int page);
// Left edge in points of the first word of a page, as pdftotext -bbox
// places it; negative when there is none.
double PdfFirstWordX(const QString& path, int page, const QString& word);

// The plain text of a document as the view shows it.
QString PlainText(const CTerDoc& doc);

class ReportViewTest : public ::testing::Test
{
protected:
    ReportViewTest();
    ~ReportViewTest() override;

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Types text at the caret as a user would.
    void Type(const QString& text);
    // A new report (no file) holding the text, the caret at its end.
    void SetText(const QString& text);
    // Selects characters from..to of the text.
    void Select(int from, int to);

    TempEnvironmentGuard m_env;
    QTemporaryDir m_dir;
    std::unique_ptr<CTerDoc> m_doc;
    // Owned by the test, or by the frame a test puts it in.
    QPointer<CTerView> m_view;
};

}  // namespace reportviewtest
