// The projection workbook: its layout built in memory, the file written and
// read back (cells by the spreadsheet layer, the chart from its zip parts,
// everything again by openpyxl), and the command's dialog, paths and
// failures through the form.
#include "ProjectionPagesFixture.h"

#include "ReportLayerSupport.h"
#include "export/ReportWorkbook.h"
#include "projection/ProjectionExport.h"
#include "core/projection/PaneTexts.h"
#include "sheetioTestSupport.h"
#include "shell/CommandIds.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <limits>
#include <locale.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using ExportAnswer = UserPrompt::Answer;

// The example of the layout: three numeric and two text variables, a unit
// value with its base variable.
ProjectionExportData ExampleExportData()
{
    ProjectionExportData d;
    // Each entry is name, value and decimals. 12.04 with one decimal is chosen so that the stored
    // value and the shown one differ: the cell must keep 12.04 while its format shows 12.0.
    d.numericos = {{QStringLiteral("Área"), 120.5, 2}, {QStringLiteral("Quartos"), 3, 0},
                   {QStringLiteral("Idade"), 12.04, 1}};
    d.textos = {{QStringLiteral("Endereço"), QStringLiteral("Rua X")},
                {QStringLiteral("Bairro"), QStringLiteral("Centro")}};
    ProjectionExportEstimate e;
    e.medio = 1234.56;
    e.minimo = 1100;
    e.maximo = 1350.75;
    e.arbitrioMinimo = 1049.376; // 0.85 x 1234.56
    e.arbitrioMaximo = 1419.744; // 1.15 x 1234.56
    // The lower prediction limit lies below the lower limit of the arbítrio field (980.1 against
    // 1049.376), so the chart's axis must start from this one.
    e.predicaoMinimo = 980.1;
    e.predicaoMaximo = 1520.3;
    d.estimativa = e;
    d.decimais = 2;
    // The base has the same number as Área. It lands in F21, and each total in column G is its
    // unit value times that cell.
    d.m_dValorBase = 120.5;
    return d;
}

// Builds in memory only; nothing reaches the disk until the caller closes the returned workbook on
// a path.
exporting::ReportWorkbook BuiltExport(const ProjectionExportData& data)
{
    exporting::ReportWorkbook book;
    BuildProjectionWorkbook(data, book);
    return book;
}

// A part that is not in the zip comes back as an empty string. Callers that go on to check that
// something is absent must first assert that the text is not empty, or those checks would pass on
// nothing.
std::string Part(const fs::path& file, const std::string& name)
{
    return sheetio::test::zipPart(file, name).value_or(std::string());
}

// Count of non-overlapping occurrences.
int Occurrences(const std::string& text, const std::string& what)
{
    // The search goes on after the end of each match, so "aa" counts once in "aaa". The text
    // looked for must not be empty: the step is its length, and a step of zero would find the same
    // place forever.
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

} // namespace

TEST(ProjectionExportName, CutAtTheFirstDot)
{
    // The prefix comes only with a cut. A title without a dot, or one whose only dot is its first
    // character, has nothing to cut and is proposed as it stands, without "Projeção - ".
    const struct
    {
        const char* title;
        const char* proposed;
    } cases[] = {
        {"Casa.ald", "Projeção - Casa"},
        {"Lote.novo.ald", "Projeção - Lote"},
        {"Casa", "Casa"},
        {".oculto", ".oculto"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedExportName(QString::fromUtf8(c.title)), QString::fromUtf8(c.proposed)) << c.title;
}

// The lower of the two arguments is scaled, whichever position it holds: the second one in the
// first case, the first one in the last. A negative minimum moves towards zero, because the factor
// is applied without regard to sign.
TEST(ProjectionExportAxis, FifteenPercentBelowTheLowerMinimum)
{
    // 0.85 x 80 = 68; 0.85 x 100 = 85; 0.85 x -10 = -8.5 (above -10).
    EXPECT_DOUBLE_EQ(ProjectionAxisMinimum(90, 80), 68.0);
    EXPECT_DOUBLE_EQ(ProjectionAxisMinimum(100, 100), 85.0);
    EXPECT_DOUBLE_EQ(ProjectionAxisMinimum(-10, 5), -8.5);
}

TEST(ProjectionExportLayout, CellsStylesAndFormulas)
{
    // Held in a named variable because the sheet, the styles and the cell pointers used below are
    // all reached through it.
    const exporting::ReportWorkbook book = BuiltExport(ExampleExportData());
    const sheetio::Workbook& wb = book.Workbook();
    ASSERT_EQ(wb.sheetCount(), 2u);
    const sheetio::Sheet& s = wb.sheet(1);
    EXPECT_EQ(s.name(), "Plan1");
    EXPECT_EQ(wb.sheet(2).name(), "Plan2");
    EXPECT_EQ(wb.sheet(2).cellCount(), 0u);
    EXPECT_EQ(wb.sheet(2).defaultRowHeight(), 15.0);
    EXPECT_EQ(s.defaultRowHeight(), 15.0);

    // Follows a cell's style index into the workbook's style table. Use it only on cells that
    // exist: find gives null for an absent cell, and the lambda dereferences the result without a
    // check.
    const auto style = [&](std::uint32_t r, std::uint32_t c) { return wb.style(s.find(r, c)->style); };
    EXPECT_EQ(s.readText(2, 2), "Variáveis");
    EXPECT_TRUE(style(2, 2).bold);
    EXPECT_EQ(style(2, 2).fill, 0xBFBFBFu);
    EXPECT_EQ(s.readText(2, 3), "Conteúdo");
    EXPECT_EQ(style(2, 3).hAlign, sheetio::HAlign::Right);
    const char* labels[] = {"x1", "x2", "x3"};
    const char* names[] = {"Área", "Quartos", "Idade"};
    // Full precision, shown with each variable's decimals.
    const double values[] = {120.5, 3, 12.04};
    const char* formats[] = {"0.00", "0", "0.0"};
    // Numeric variables fill rows 3 onwards, numbered x1, x2, x3 by position: i = 2 gives row 5,
    // with "x3" in A, "Idade" in B and 12.04 in C.
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.readText(3 + i, 1), labels[i]);
        EXPECT_EQ(style(3 + i, 1).hAlign, sheetio::HAlign::Centre);
        EXPECT_EQ(s.readText(3 + i, 2), names[i]);
        EXPECT_DOUBLE_EQ(s.readReal(3 + i, 3), values[i]);
        EXPECT_EQ(style(3 + i, 3).numberFormat, formats[i]);
    }
    // Two rows stay empty between the groups. With three numeric variables in rows 3 to 5 the gap
    // is rows 6 and 7, and the texts start at row 8.
    for (std::uint32_t c = 1; c <= 3; ++c) {
        EXPECT_EQ(s.find(6, c), nullptr);
        EXPECT_EQ(s.find(7, c), nullptr);
    }
    EXPECT_EQ(s.readText(8, 2), "Endereço");
    EXPECT_EQ(s.readText(8, 3), "Rua X");
    EXPECT_EQ(s.readText(9, 2), "Bairro");
    EXPECT_EQ(s.readText(9, 3), "Centro");

    // Column F of the five blocks, by row. The estimate's own minimum and maximum appear twice, in
    // rows 4 and 5 and again as the confidence interval in rows 12 and 13, and the adopted value
    // in row 20 repeats the mean of row 3.
    const struct
    {
        std::uint32_t row;
        const char* label;
        double unit;
    } right[] = {{3, "Médio", 1234.56},   {4, "Mínimo", 1100},    {5, "Máximo", 1350.75}, {8, "Mínimo", 1049.376},
                 {9, "Máximo", 1419.744}, {12, "Mínimo", 1100},   {13, "Máximo", 1350.75}, {16, "Mínimo", 980.1},
                 {17, "Máximo", 1520.3},  {20, "Valor adotado", 1234.56}};
    for (const auto& r : right) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(s.readText(r.row, 5), r.label);
        EXPECT_DOUBLE_EQ(s.readReal(r.row, 6), r.unit);
        EXPECT_EQ(style(r.row, 6).numberFormat, "#,##0.00");
        const sheetio::Cell* total = s.find(r.row, 7);
        // An assertion rather than an expectation, since the lines after it dereference the cell.
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->type, sheetio::Cell::Type::Formula);
        // The row is relative and the base absolute, so row 8 must read "=F8*$F$21". The number
        // checked next is the result stored beside the formula.
        EXPECT_EQ(total->formula, "=F" + std::to_string(r.row) + "*$F$21");
        // Unit value times the base 120.5, by hand: 1234.56 x 120.5 = 148764.48.
        EXPECT_NEAR(total->number, r.unit * 120.5, 1e-9);
        EXPECT_EQ(style(r.row, 7).numberFormat, "#,##0.00");
    }
    EXPECT_NEAR(s.find(3, 7)->number, 148764.48, 1e-9);
    // The upper prediction limit by hand: 1520.3 x 120.5 = 183196.15.
    EXPECT_NEAR(s.find(17, 7)->number, 183196.15, 1e-9);
    EXPECT_EQ(s.readText(21, 5), "Variável base");
    EXPECT_DOUBLE_EQ(s.readReal(21, 6), 120.5);
    // The base variable is a factor and not an amount, so its row has no total.
    EXPECT_EQ(s.find(21, 7), nullptr);
    // The second text of each pair is the header's row, turned into a number in the loop.
    const char* headers[][2] = {{"Valor estimado", "2"},
                                {"Campo de arbítrio", "7"},
                                {"Intervalo de Confiança", "11"},
                                {"Intervalo de Predição", "15"},
                                {"Resultado final", "19"}};
    for (const auto& hd : headers) {
        const auto row = static_cast<std::uint32_t>(std::stoi(hd[1]));
        EXPECT_EQ(s.readText(row, 5), hd[0]);
        EXPECT_TRUE(style(row, 5).bold);
        EXPECT_EQ(s.readText(row, 6), "Unitário");
        EXPECT_EQ(s.readText(row, 7), "Total");
        EXPECT_EQ(style(row, 7).hAlign, sheetio::HAlign::Right);
    }
    // One empty row closes each block, just above the next header: row 6 comes before the header
    // in row 7, row 10 before the one in row 11.
    for (std::uint32_t row : {6u, 10u, 14u, 18u})
        for (std::uint32_t c = 5; c <= 7; ++c)
            EXPECT_EQ(s.find(row, c), nullptr) << row << "," << c;
    // Goes through all the cells of the sheet, so a cell added to the layout later must also carry
    // this font, size and colour.
    for (const sheetio::Cell* cell : s.cells()) {
        EXPECT_EQ(wb.style(cell->style).fontName, "Calibri");
        EXPECT_EQ(wb.style(cell->style).fontSize, 11.0);
        EXPECT_EQ(wb.style(cell->style).fontColour, 0x000000u);
    }
    // Columns 18 and 19 are R and S. They hold the chart's x positions and the y values repeated
    // for its horizontal lines, which the reader of the sheet need not see.
    EXPECT_TRUE(s.columns().at(18).hidden);
    EXPECT_TRUE(s.columns().at(19).hidden);
}

TEST(ProjectionExportLayout, FewerItemsAndEmptyTexts)
{
    ProjectionExportData onlyTexts = ExampleExportData();
    // Without numeric variables the gap of two rows is still kept, so the texts start at 3 + 0 + 2
    // = row 5, where three variables put them at 3 + 3 + 2 = row 8.
    onlyTexts.numericos.clear();
    const exporting::ReportWorkbook a = BuiltExport(onlyTexts);
    const sheetio::Sheet& sa = a.Workbook().sheet(1);
    EXPECT_EQ(sa.readText(5, 2), "Endereço");
    EXPECT_EQ(sa.readText(6, 3), "Centro");
    EXPECT_EQ(sa.find(3, 1), nullptr);

    // Default data: no variables, no texts and no estimate.
    ProjectionExportData nothing;
    const exporting::ReportWorkbook b = BuiltExport(nothing);
    const sheetio::Sheet& sb = b.Workbook().sheet(1);
    for (const sheetio::Cell* cell : sb.cells()) {
        // Only the left-hand table is judged here. Of columns A to C just the two headings in row
        // 2 may remain; cells further right are let through.
        if (cell->col <= 3) {
            EXPECT_TRUE(cell->row == 2 && (cell->col == 2 || cell->col == 3)) << cell->row << "," << cell->col;
        }
    }
    // No estimate: the cells stay empty rather than claim a value of 0.
    for (std::uint32_t row : {3u, 4u, 5u, 8u, 9u, 12u, 13u, 16u, 17u, 20u}) {
        EXPECT_EQ(sb.find(row, 6), nullptr) << row;
        EXPECT_EQ(sb.find(row, 7), nullptr) << row;
    }
}

// A total-value model without a base variable: the totals themselves in F,
// headed "Total", no formulas and no base variable; the dependent's
// decimals give the number format.
TEST(ProjectionExportLayout, TotalsOnTheirOwnBasisWithoutABaseVariable)
{
    ProjectionExportData d = ExampleExportData();
    // Both settings matter: the estimate says that its numbers are totals, and the base of 0.0
    // stands for having no base variable.
    d.estimativa->unitario = false;
    d.decimais = 3;
    d.m_dValorBase = 0.0;
    const exporting::ReportWorkbook book = BuiltExport(d);
    const sheetio::Workbook& wb = book.Workbook();
    const sheetio::Sheet& s = wb.sheet(1);
    // The header rows are the same as with unit values, but F takes over the heading "Total" and G
    // is left empty from top to bottom.
    for (std::uint32_t row : {2u, 7u, 11u, 15u, 19u}) {
        EXPECT_EQ(s.readText(row, 6), "Total") << row;
        EXPECT_EQ(s.find(row, 7), nullptr) << row;
    }
    const std::pair<std::uint32_t, double> cells[] = {{3, 1234.56}, {4, 1100}, {5, 1350.75}, {8, 1049.376},
                                                      {9, 1419.744}, {16, 980.1}, {17, 1520.3}, {20, 1234.56}};
    for (const auto& [row, value] : cells) {
        EXPECT_DOUBLE_EQ(s.readReal(row, 6), value) << row;
        EXPECT_EQ(wb.style(s.find(row, 6)->style).numberFormat, "#,##0.000") << row;
        EXPECT_EQ(s.find(row, 7), nullptr) << row;
    }
    // Row 21 disappears as a whole, label and value, when there is no base to show.
    EXPECT_EQ(s.find(21, 5), nullptr);
    EXPECT_EQ(s.find(21, 6), nullptr);
}

// The workbook's basis from the pane's numbers (hand values: e = 50 with
// the linked value 4, so the other basis is e / 4 = 12.5 for a total).
TEST(ProjectionExportLayout, TheBasisIsTheUnitOneWhenThePaneHasIt)
{
    RegressionPaneValues pane;
    // A pane not yet filled gives no estimate at all, not one made of zeros.
    EXPECT_FALSE(ExportEstimate(pane));
    pane.preenchido = true;
    pane.totalMedio = 50;
    pane.totalMin = 40;
    pane.totalMax = 60;
    pane.ipTotalMin = 30;
    pane.ipTotalMax = 70;
    std::optional<ProjectionExportEstimate> e = ExportEstimate(pane);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->unitario);
    EXPECT_DOUBLE_EQ(e->medio, 50);
    EXPECT_DOUBLE_EQ(e->predicaoMaximo, 70);
    // The arbítrio field is worked out from the mean of the chosen basis: 0.85 x 50 = 42.5.
    EXPECT_DOUBLE_EQ(e->arbitrioMinimo, 42.5);
    // The totals stay set from here on, so the change of basis below comes from the unit numbers
    // alone.
    pane.unitMedio = 12.5;
    pane.unitMin = 10;
    pane.unitMax = 15;
    pane.ipUnitMin = 7.5;
    pane.ipUnitMax = 17.5;
    e = ExportEstimate(pane);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->unitario);
    EXPECT_DOUBLE_EQ(e->medio, 12.5);
    EXPECT_DOUBLE_EQ(e->minimo, 10);
    EXPECT_DOUBLE_EQ(e->predicaoMinimo, 7.5);
    // 1.15 x 12.5 = 14.375, now taken from the unit mean and no longer from the total one.
    EXPECT_DOUBLE_EQ(e->arbitrioMaximo, 14.375);
    // One unit limit that is not a number is enough to refuse the estimate. The complete totals
    // are still in the pane, and they are not used as a substitute.
    pane.ipUnitMax = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(ExportEstimate(pane));
    // With zero decimals the format loses its decimal point too, not only the digits after it.
    EXPECT_EQ(AmountFormat(0), "#,##0");
    EXPECT_EQ(AmountFormat(2), "#,##0.00");
}

TEST(ProjectionExportFile, ReadBackWithItsChart)
{
    sheetio::test::TempDir dir;
    const fs::path file = dir / "projecao.xlsx";
    // Numbers in the XML keep the point whatever the thread's locale.
    locale_t ptBr = newlocale(LC_ALL_MASK, "pt_BR.UTF-8", static_cast<locale_t>(nullptr));
    // uselocale changes this thread only and returns the locale to restore. Where pt_BR is not
    // installed newlocale gives null, the file is written in the locale already in force, and the
    // test ends as skipped.
    const locale_t previous = ptBr ? uselocale(ptBr) : static_cast<locale_t>(nullptr);
    {
        // The block makes the workbook write its file and go out of scope while the Brazilian
        // locale, with its decimal comma, is still in force.
        exporting::ReportWorkbook book = BuiltExport(ExampleExportData());
        book.Close(file);
    }
    if (ptBr) {
        // The earlier locale goes back before the other is freed, because a locale still in use by
        // the thread must not be released.
        uselocale(previous);
        freelocale(ptBr);
    }

    const sheetio::Workbook back = sheetio::ReadWorkbook(file);
    ASSERT_EQ(back.sheetCount(), 2u);
    EXPECT_DOUBLE_EQ(back.sheet(1).readReal(3, 6), 1234.56);
    EXPECT_DOUBLE_EQ(back.sheet(1).readReal(7, 19), 1234.56); // S7 "=F3" cached
    // R13 is the first x of the prediction interval, which stands at position 4 on the chart's
    // horizontal axis.
    EXPECT_EQ(back.sheet(1).readInt(13, 18), 4);

    const std::string chart = Part(file, "xl/charts/chart1.xml");
    // Stops here if the chart is missing; the checks below that a text is absent would otherwise
    // succeed on an empty string.
    ASSERT_FALSE(chart.empty());
    EXPECT_NE(chart.find("<c:scatterStyle val=\"lineMarker\"/>"), std::string::npos);
    EXPECT_EQ(Occurrences(chart, "<c:ser>"), 7);
    // Name, x range and y range of each series, in the order of the file. The intervals take y
    // straight from column F, while the three horizontal lines take it from the helper column S.
    const char* series[][3] = {
        // One point: the writer names the cell itself ($R$2, not $R$2:$R$2).
        {"Valor adotado", "Plan1!$R$2", "Plan1!$F$20"},
        {"Intervalo de confiança", "Plan1!$R$3:$R$4", "Plan1!$F$4:$F$5"},
        {"Campo de arbítrio", "Plan1!$R$5:$R$6", "Plan1!$F$8:$F$9"},
        {"Valor Médio", "Plan1!$R$7:$R$8", "Plan1!$S$7:$S$8"},
        {"Limite mínimo CA", "Plan1!$R$9:$R$10", "Plan1!$S$9:$S$10"},
        {"Limite máximo CA", "Plan1!$R$11:$R$12", "Plan1!$S$11:$S$12"},
        {"Intervalo de predição", "Plan1!$R$13:$R$14", "Plan1!$F$16:$F$17"},
    };
    // Parallel to the series above. The null belongs to the adopted value, a single point, whose
    // line must name no colour.
    const char* colours[] = {nullptr, "808000", "800080", "008080", "80FF00", "FFFF00", "FF8040"};
    std::size_t from = 0;
    // Each search starts where the last series ended, so the order of the series is checked as
    // well as their content.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(series[i][0]);
        const std::size_t start = chart.find("<c:ser>", from);
        const std::size_t end = chart.find("</c:ser>", start);
        // Also catches a missing opening tag: start is then npos, and a search from npos finds
        // nothing.
        ASSERT_NE(end, std::string::npos);
        const std::string ser = chart.substr(start, end - start);
        from = end;
        EXPECT_NE(ser.find(std::string("<c:v>") + series[i][0] + "</c:v>"), std::string::npos);
        EXPECT_NE(ser.find(std::string("<c:xVal><c:numRef><c:f>") + series[i][1] + "</c:f>"), std::string::npos);
        EXPECT_NE(ser.find(std::string("<c:yVal><c:numRef><c:f>") + series[i][2] + "</c:f>"), std::string::npos);
        const std::size_t line = ser.find("<a:ln");
        // Only the outline element is cut out, so that a colour given elsewhere in the series
        // cannot satisfy the check. Without such an element the text stays empty.
        const std::string lineXml = line == std::string::npos ? std::string() : ser.substr(line, ser.find("</a:ln>", line) - line);
        if (colours[i])
            EXPECT_NE(lineXml.find(std::string("<a:srgbClr val=\"") + colours[i] + "\"/>"), std::string::npos) << lineXml;
        else
            EXPECT_EQ(lineXml.find("srgbClr"), std::string::npos) << lineXml;
    }
    // That setting makes a spreadsheet program leave hidden cells out of the plot. The x positions
    // are in the hidden column R, so with it on the series would lose their data.
    EXPECT_EQ(chart.find("<c:plotVisOnly val=\"1\"/>"), std::string::npos);
    // 0.85 x min(1049.38, 980.10) = 833.085.
    EXPECT_NE(chart.find("<c:min val=\"833.085\"/>"), std::string::npos);
    EXPECT_NE(chart.find("<c:numFmt formatCode=\"0.00\" sourceLinked=\"0\"/>"), std::string::npos);
    EXPECT_NE(chart.find("C0C0C0"), std::string::npos);
    EXPECT_NE(chart.find("888888"), std::string::npos);
    EXPECT_NE(chart.find("<c:legend>"), std::string::npos);

    const std::string drawing = Part(file, "xl/drawings/drawing1.xml");
    // Anchors count from zero: column 8, row 0 is I1. The end anchor, column 16 and row 21 with no
    // offset, is the top left corner of Q22, so the chart covers I1 to P21.
    EXPECT_NE(drawing.find("<xdr:from><xdr:col>8</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0</xdr:row>"
                           "<xdr:rowOff>0</xdr:rowOff></xdr:from>"),
              std::string::npos)
        << drawing;
    EXPECT_NE(drawing.find("<xdr:to><xdr:col>16</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>21</xdr:row>"
                           "<xdr:rowOff>0</xdr:rowOff></xdr:to>"),
              std::string::npos)
        << drawing;
    // The skip comes last so that everything above is still checked; it reports only that the
    // comma locale could not be tried.
    if (!ptBr)
        GTEST_SKIP() << "locale pt_BR.UTF-8 ausente: gravado só no locale do processo";
}

TEST(ProjectionExportFile, IndependentReader)
{
    sheetio::test::TempDir dir;
    const fs::path file = dir / "projecao.xlsx";
    // The file must be complete before the checker, which reads it from its path, is started on
    // the next line.
    BuiltExport(ExampleExportData()).Close(file);
    // "cells" gives contents, with formulas as text and null for an empty cell, and "cached" the
    // results stored with the formulas. The expected values are written out again here, so a
    // change of layout has to be made in this text and in the tests above.
    const auto run = exporting::test::RunXlsxChecker(file, R"json({
      "sheets": ["Plan1", "Plan2"],
      "per_sheet": {
        "Plan1": {
          "cells": {"B2": "Variáveis", "C2": "Conteúdo", "A3": "x1", "A5": "x3", "B3": "Área", "C3": 120.5,
                    "C5": 12.04, "B8": "Endereço", "C9": "Centro", "E2": "Valor estimado", "F2": "Unitário",
                    "G2": "Total", "E21": "Variável base", "F3": 1234.56, "F16": 980.1, "F21": 120.5,
                    "G3": "=F3*$F$21", "G20": "=F20*$F$21", "G21": null, "S9": "=F8"},
          "cached": {"G3": 148764.48, "G17": 183196.15, "S11": 1419.744},
          "attrs": {"B2": {"font.b": true, "fill.fgColor.rgb": "FFBFBFBF", "font.name": "Calibri",
                           "font.sz": 11.0, "font.color.rgb": "FF000000"},
                    "C2": {"font.b": true, "alignment.horizontal": "right"},
                    "A3": {"alignment.horizontal": "center", "font.color.rgb": "FF000000"},
                    "F8": {"number_format": "#,##0.00"},
                    "G13": {"number_format": "#,##0.00"}},
          "widths": {"A": 6.7109375, "B": 19.7109375, "C": 13.7109375, "D": 6.7109375, "E": 24.7109375,
                     "F": 10.7109375, "H": 6.7109375},
          "columnAttrs": {"G": {"width": 11.7109375}, "R": {"hidden": true}, "S": {"hidden": true}},
          "defaultRowHeight": 15
        },
        "Plan2": {"defaultRowHeight": 15}
      },
      "charts": {
        "Plan1": [{
          "kind": "scatterChart",
          "series": [
            {"name": "Valor adotado", "x": "Plan1!$R$2", "y": "Plan1!$F$20"},
            {"name": "Intervalo de confiança", "x": "Plan1!$R$3:$R$4", "y": "Plan1!$F$4:$F$5"},
            {"name": "Campo de arbítrio", "x": "Plan1!$R$5:$R$6", "y": "Plan1!$F$8:$F$9"},
            {"name": "Valor Médio", "x": "Plan1!$R$7:$R$8", "y": "Plan1!$S$7:$S$8"},
            {"name": "Limite mínimo CA", "x": "Plan1!$R$9:$R$10", "y": "Plan1!$S$9:$S$10"},
            {"name": "Limite máximo CA", "x": "Plan1!$R$11:$R$12", "y": "Plan1!$S$11:$S$12"},
            {"name": "Intervalo de predição", "x": "Plan1!$R$13:$R$14", "y": "Plan1!$F$16:$F$17"}],
          "yAxis": {"min": 833.085},
          "legend": true,
          "from": "I1", "to": "P21"
        }]
      }})json");
    if (!run)
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala)";
    // The checker's output goes into the failure message, since the status alone does not say
    // which cell or attribute differed.
    EXPECT_EQ(run->status, 0) << run->output;
}

// The command through the form: the dialog, the paths and the failures.
class ProjectionExportCommand : public ProjectionPages
{
protected:
    void SetUp() override
    {
        // The base fixture goes first: the document used on the next lines comes from it.
        ProjectionPages::SetUp();
        model = dir / "Casa.ald";
        // The model has to exist on disk with known bytes, so that a test can try to export over
        // it and then see that it was left alone.
        sheetio::test::writeFileBytes(model, "modelo");
        h->doc->SetPathName(QString::fromStdString(model.string()));
        h->doc->SetTitle(QStringLiteral("Casa.ald"));
        OpenForm();
        // Records each path handed over for opening, in place of the form's own opener. The list
        // then shows whether an export ended in an opened file, and how often.
        form->ExportServices().FileOpener = [this](const QString& path) { opened.push_back(path); };
    }

    QString Q(const fs::path& p) const { return QString::fromStdString(p.string()); }

    sheetio::test::TempDir dir;
    fs::path model;
    std::vector<QString> opened;
};

TEST_F(ProjectionExportCommand, DialogAndPaths)
{
    // A name without a suffix receives ".xlsx". One that already has it is kept letter for letter,
    // capitals included, and does not become "outra.XLSX.xlsx".
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {{"saida", "saida.xlsx"}, {"outra.XLSX", "outra.XLSX"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        opened.clear();
        // The answer is queued before the command runs, because the command asks for it while it
        // is running.
        Script().ExpectSaveFile(Q(dir / c.chosen));
        form->OnCommand(ID_PROJECAO_EXPORTAR_XLS);
        // After a successful export the last record is the file dialog itself, since no message
        // follows it.
        const UserPrompt::FileRequest& request = Script().Records().back().request;
        EXPECT_EQ(request.proposedName, QStringLiteral("Projeção - Casa"));
        EXPECT_EQ(request.defaultSuffix, QStringLiteral("xlsx"));
        EXPECT_EQ(request.nameFilters, QStringList{QStringLiteral("Microsoft Excel 2007-2010 (*.xlsx)")});
        EXPECT_TRUE(fs::exists(dir / c.written));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], Q(dir / c.written));
    }

    // A name of the old format is the user's name: refused with the reason,
    // never turned into another file.
    opened.clear();
    Script().ExpectSaveFile(Q(dir / "saida.xls"));
    Script().ExpectMessage(QStringLiteral("somente no formato .xlsx"), ExportAnswer::Ok);
    form->OnCommand(ID_PROJECAO_EXPORTAR_XLS);
    EXPECT_FALSE(fs::exists(dir / "saida.xls"));
    EXPECT_TRUE(opened.empty());

    // A link to the model itself: refused, and the dialog again.
    opened.clear();
    // The link has another name than the model, so comparing the two paths as text would not
    // reveal that they are one file.
    fs::create_symlink(model, dir / "ligacao.xlsx");
    Script().ExpectSaveFile(Q(dir / "ligacao.xlsx"));
    Script().ExpectMessage(QStringLiteral("Você não pode salvar o arquivo com o mesmo nome !"), ExportAnswer::Ok);
    // Answers the dialog that comes back after the refusal. VerifyAllConsumed below then proves
    // that it was really shown a second time.
    Script().ExpectSaveFile(Q(dir / "boa.xlsx"));
    form->OnCommand(ID_PROJECAO_EXPORTAR_XLS);
    Script().VerifyAllConsumed();
    EXPECT_EQ(sheetio::test::readFileBytes(model), "modelo");
    EXPECT_TRUE(fs::exists(dir / "boa.xlsx"));
    EXPECT_EQ(opened, std::vector<QString>{Q(dir / "boa.xlsx")});

    // Cancel: nothing written, nothing said.
    opened.clear();
    const std::size_t records = Script().Records().size();
    // An empty path is how the script expresses a cancelled dialog.
    Script().ExpectSaveFile(QString());
    form->OnCommand(ID_PROJECAO_EXPORTAR_XLS);
    // One more record is the dialog itself; a message after it would make two.
    EXPECT_EQ(Script().Records().size(), records + 1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(ProjectionExportCommand, FailuresKeepTheEarlierFile)
{
    const fs::path target = dir / "antigo.xlsx";
    sheetio::test::writeFileBytes(target, "conteúdo anterior");

    // Read-only on purpose: refused before anything is written.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Script().ExpectSaveFile(Q(target));
    Script().ExpectMessage(QStringLiteral("Não foi possível criar o arquivo. Acesso negado!"), ExportAnswer::Ok);
    form->OnCommand(ID_PROJECAO_EXPORTAR_XLS);
    Script().VerifyAllConsumed();
    EXPECT_EQ(sheetio::test::readFileBytes(target), "conteúdo anterior");
    EXPECT_TRUE(opened.empty());

    // The write failing before the rename.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // Throws at the last stage before the new file takes the place of the old one, so the new
    // content never reaches the target's name.
    form->ExportServices().write.stageHook = [](sheetio::WriteStage stage) {
        if (stage == sheetio::WriteStage::BeforeRename)
            throw std::runtime_error("falha simulada");
    };
    Script().ExpectSaveFile(Q(target));
    Script().ExpectMessage(QStringLiteral("O arquivo anterior foi mantido"), ExportAnswer::Ok);
    form->OnCommand(ID_PROJECAO_EXPORTAR_XLS);
    Script().VerifyAllConsumed();
    EXPECT_EQ(sheetio::test::readFileBytes(target), "conteúdo anterior");
    EXPECT_TRUE(opened.empty());
    // The directory may hold only the model and the old export: a working file left behind by the
    // failed write would show up here.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. Sorted by bytes, the capital C comes before the
    // small a.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Casa.ald", "antigo.xlsx"}));

    // Then it succeeds and the file is opened once.
    form->ExportServices().write.stageHook = nullptr;
    Script().ExpectSaveFile(Q(target));
    form->OnCommand(ID_PROJECAO_EXPORTAR_XLS);
    EXPECT_NE(sheetio::test::readFileBytes(target), "conteúdo anterior");
    // The list was not cleared since the start of the test, so this also shows that the two failed
    // attempts opened nothing.
    EXPECT_EQ(opened, std::vector<QString>{Q(target)});
}
