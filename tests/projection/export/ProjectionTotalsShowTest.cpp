// The projection workbook of a unit-value model as LibreOffice lays it out:
// the totals, unit values times the base variable, are wider than the
// column's ten characters, and the column grows so that they show instead of
// "###".
#include "export/ReportWorkbook.h"
#include "projection/ProjectionExport.h"
#include "support/ScreenshotFolder.h"
#include "support/oracle/Oracle.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(ProjectionTotalsShow, EveryTotalReadsInLibreOfficeWithoutHashes)
{
    AMELDO_SKIP_WITHOUT_SOFFICE();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A lot of 480 m² at 2,345.67 a m²: totals of seven digits and two
    // decimals, twelve characters where the column holds ten.
    ProjectionExportData data;
    data.numericos = {{QStringLiteral("Área"), 480, 2}};
    ProjectionExportEstimate e;
    e.medio = 2345.67;
    e.minimo = 2100;
    e.maximo = 2600.25;
    e.arbitrioMinimo = 1993.8195;  // 0.85 x 2345.67
    e.arbitrioMaximo = 2697.5205;  // 1.15 x 2345.67
    e.predicaoMinimo = 1900.4;
    e.predicaoMaximo = 2800.9;
    data.estimativa = e;
    data.m_dValorBase = 480;
    exporting::ReportWorkbook book;
    BuildProjectionWorkbook(data, book);
    const QString xlsx = dir.filePath(QStringLiteral("projecao.xlsx"));
    book.Close(xlsx.toStdString());

    const oracle::SofficeRun run =
        oracle::ConvertWithSoffice({xlsx}, QStringLiteral("pdf"), dir.path());
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    ASSERT_EQ(run.outputs.size(), 1);
    const QString folder = ScreenshotFolder();
    if (!folder.isEmpty()) {
        QFile::remove(QDir(folder).filePath(QStringLiteral("projecao.xlsx")));
        QFile::remove(QDir(folder).filePath(QStringLiteral("projecao.pdf")));
        QFile::copy(xlsx, QDir(folder).filePath(QStringLiteral("projecao.xlsx")));
        QFile::copy(run.outputs.front(), QDir(folder).filePath(QStringLiteral("projecao.pdf")));
    }
    // The sheet is wider than a page: its columns run over several.
    const int pages = oracle::PdfPageCount(run.outputs.front());
    ASSERT_GE(pages, 1);
    QString page;
    for (int p = 1; p <= pages; ++p)
        page += oracle::PdfPageText(run.outputs.front(), p);
    // Every total of column G in full, where a column too narrow shows
    // "###". By hand, unit value x 480: 2345.67 -> 1,125,921.60 (mean and
    // adopted value), 2100 -> 1,008,000.00 and 2600.25 -> 1,248,120.00 (the
    // confidence interval, twice), 1993.8195 -> 957,033.36, 2697.5205 ->
    // 1,294,809.84, 1900.4 -> 912,192.00, 2800.9 -> 1,344,432.00; in the
    // separators of LibreOffice's locale. (The hidden columns of the chart's
    // points print as "###" too, so their absence proves nothing.)
    const std::vector<std::pair<const char*, int>> totals{
        {"1?125?921?60", 2}, {"1?008?000?00", 2}, {"1?248?120?00", 2}, {"957?033?36", 1},
        {"1?294?809?84", 1}, {"912?192?00", 1},   {"1?344?432?00", 1}};
    for (const auto& [total, times] : totals) {
        const QRegularExpression shown(
            QString::fromLatin1(total).replace(QLatin1Char('?'), QStringLiteral("[.,]")));
        int found = 0;
        for (auto match = shown.globalMatch(page); match.hasNext(); match.next())
            ++found;
        EXPECT_EQ(found, times) << total << "\n" << page.toStdString();
    }
    // The header of the arbitration range accented, as the chart's legend.
    EXPECT_FALSE(page.contains(QStringLiteral("Campo de arbitrio"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Campo de arbítrio"))) << page.toStdString();
}

}  // namespace
