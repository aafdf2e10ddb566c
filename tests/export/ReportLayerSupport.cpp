/*
 * Makes two workbooks with known contents, one for cell features and one for scatter charts, and
 * runs a Python checker on a written file. Both workbooks are built through ReportWorkbook and
 * returned in memory; writing them out is left to the caller. A style is applied before the cells
 * that use it and serves the calls that follow until the next ApplyStyle, so moving a call can
 * change a cell's look.
 */
#include "ReportLayerSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace exporting::test {

namespace {

// Without an argument the edge keeps a default colour, which lets plainHeader differ from the
// explicit black of neutralHeader.
sheetio::Border thinEdge(sheetio::Colour colour = {})
{
    return sheetio::Border{true, colour};
}

}  // namespace

ReportWorkbook FeatureWorkbook()
{
    using sheetio::HAlign;
    using sheetio::Style;
    using sheetio::VAlign;
    ReportWorkbook book;
    const auto data = book.AddWorksheet("Avaliação");
    const auto model = book.AddWorksheet("Modelo");

    Style title;
    title.fontSize = 14;
    title.bold = true;
    title.fontColour = 0xFFFFFF;
    title.fill = 0x4F81BD;
    title.hAlign = HAlign::Centre;
    title.vAlign = VAlign::Centre;

    Style inputHeader;  // all four edges, coloured
    inputHeader.bold = true;
    inputHeader.fontColour = 0x3F3F76;
    inputHeader.fill = 0xFFCC99;
    inputHeader.top = inputHeader.bottom = inputHeader.left = inputHeader.right =
        thinEdge(0x7F7F7F);
    inputHeader.wrap = true;
    inputHeader.hAlign = HAlign::Centre;

    Style outputHeader;  // edges 2, 3, 4
    outputHeader.italic = true;
    outputHeader.fontColour = 0x3F3F3F;
    outputHeader.fill = 0xF2F2F2;
    // Edge 1 is the top and edge 4 the right: this style leaves the top open, and neutralHeader
    // leaves the right open.
    outputHeader.bottom = outputHeader.left = outputHeader.right = thinEdge(0x3F3F3F);
    outputHeader.hAlign = HAlign::Right;

    Style neutralHeader;  // edges 1, 2, 3, explicit black
    neutralHeader.fontColour = 0x9C6500;
    neutralHeader.fill = 0xFFEB9C;
    neutralHeader.top = neutralHeader.bottom = neutralHeader.left = thinEdge(0x000000);
    neutralHeader.hAlign = HAlign::Justify;

    Style plainHeader;  // all edges in the automatic colour
    plainHeader.fontColour = 0x000000;
    plainHeader.fill = 0xA5A5A5;
    plainHeader.top = plainHeader.bottom = plainHeader.left = plainHeader.right = thinEdge();
    plainHeader.vAlign = VAlign::Top;

    Style blueEdge;
    blueEdge.fill = 0xB7B7B7;
    blueEdge.top = blueEdge.bottom = thinEdge(0x4F81BD);

    Style grey;
    grey.fill = 0xDADADA;

    Style real;
    real.numberFormat = "###,###,###0.00";
    Style percent;
    // The percent sign scales only the display: a stored 0.5 / 3.5 shows as 14.29%.
    percent.numberFormat = "###,###,###0.00%";
    Style whole;
    whole.numberFormat = "###,###,###0";
    Style share;
    share.numberFormat = "0%";

    Style note;
    note.hAlign = HAlign::Justify;
    note.vAlign = VAlign::Top;
    note.wrap = true;
    note.fill = 0xC5D8F0;

    Style green;
    green.fill = 0xC2D59A;
    Style yellow;
    yellow.fill = 0xFFFF00;
    Style orange;
    orange.fill = 0xFFC000;

    book.SetDefaultRowHeight(data, 15);
    book.SetRowHeight(data, 1, 18);
    book.SetRowHeight(data, 2, 38);
    book.SetRowHeight(data, 30, 229);
    book.SetColumnWidth(data, 1, 1, 14);
    book.SetColumnWidth(data, 2, 7, 12);

    // The title style must be in force before both the merge of A1:G1 and its text.
    book.ApplyStyle(book.NewStyle(title));
    book.MergeCells(data, 1, 1, 1, 7);
    book.SetCellText(data, 1, 1, "Relatório de avaliação");

    book.ApplyStyle(book.NewStyle(inputHeader));
    book.SetCellText(data, 2, 2, "Imóvel");
    book.ApplyStyle(book.NewStyle(outputHeader));
    book.SetCellText(data, 2, 3, "Observado");
    book.ApplyStyle(book.NewStyle(neutralHeader));
    book.SetCellText(data, 2, 4, "Estimado");
    book.ApplyStyle(book.NewStyle(plainHeader));
    book.SetCellText(data, 2, 5, "Diferença");
    book.ApplyStyle(book.NewStyle(blueEdge));
    book.SetCellText(data, 2, 6, "Relativa");
    book.ApplyStyle(book.NewStyle(grey));
    book.SetCellText(data, 2, 7, "Padronizada");

    book.ApplyStyle(book.NewStyle(green));
    book.SetCellText(data, 4, 1, "Lote 1");
    book.ApplyStyle(book.NewStyle(yellow));
    book.SetCellText(data, 5, 1, "Lote 2");

    // Registered once, before the loop, so that both data rows and the later cells reuse the same
    // references.
    const auto realRef = book.NewStyle(real);
    const auto percentRef = book.NewStyle(percent);
    const auto wholeRef = book.NewStyle(whole);
    const auto shareRef = book.NewStyle(share);
    // Row 4 is the ordinary case, 3.5 against 3.0; row 5 holds zeros to reach the division by
    // zero.
    for (std::uint32_t row : {4u, 5u}) {
        const std::string r = std::to_string(row);
        book.ApplyStyle(realRef);
        book.SetCellNumber(data, row, 3, row == 4 ? 3.5 : 0.0);
        book.SetCellNumber(data, row, 4, row == 4 ? 3.0 : 0.0);
        book.SetCellFormula(data, row, 5, "=C" + r + "-D" + r, row == 4 ? 0.5 : 0.0);
        book.ApplyStyle(percentRef);
        // Row 4 caches (3.5 - 3) / 3.5. Row 5 would be 0 / 0, which has no numeric result, so it
        // passes nullopt instead of a number.
        book.SetCellFormula(data, row, 6, "=(C" + r + "-D" + r + ")/C" + r,
                            row == 4 ? std::optional<double>(0.5 / 3.5) : std::nullopt);
        book.ApplyStyle(wholeRef);
        // Divides by the 0.5 that is put into Modelo!B23 further down: 0.5 / 0.5 = 1 in row 4 and
        // 0 / 0.5 = 0 in row 5. The cached results are given here by hand, so the divisor may be
        // set later.
        book.SetCellFormula(data, row, 7, "=(C" + r + "-D" + r + ")/(Modelo!B23)",
                            row == 4 ? 1.0 : 0.0);
    }
    // With "0%" the whole number 2 shows as 200%.
    book.ApplyStyle(shareRef);
    const int rest[] = {2, 0, 0, 3, 3};
    for (std::uint32_t i = 0; i < 5; ++i)
        book.SetCellInteger(data, 6 + i, 7, rest[i]);
    book.ApplyStyle(wholeRef);
    // The sum starts at G5, so the 1 in G4 stays out: 0 + 2 + 0 + 0 + 3 + 3 = 8. Changing rest or
    // row 5 means changing this cached 8 too.
    book.SetCellFormula(data, 11, 7, "=SUM(G5:G10)", 8.0);

    book.ApplyStyle(book.NewStyle(note));
    book.MergeCells(data, 30, 2, 30, 7);
    book.SetCellText(data, 30, 2, "Os valores relativos dividem a diferença pelo valor observado.");

    book.ApplyStyle(book.NewStyle(orange));
    book.SetCellText(model, 23, 1, "Escala");
    book.ApplyStyle(realRef);
    book.SetCellNumber(model, 23, 2, 0.5);
    return book;
}

// Corners go row first, then column, counted from 1: (4, 4, 7, 4) is D4:D7.
sheetio::ChartRange Block(const std::string& sheet, std::uint32_t r1, std::uint32_t c1,
                          std::uint32_t r2, std::uint32_t c2)
{
    return sheetio::ChartRange{sheet, r1, c1, r2, c2};
}

ReportWorkbook ChartWorkbook()
{
    ReportWorkbook book;
    const auto residuals = book.AddWorksheet("Residuos");
    const auto fit = book.AddWorksheet("Aderência");
    // The first and last x are also the limits set on the X axis below, so the outer points lie on
    // the ends of the axis.
    const double x[] = {2.94, 5.1, 7.3, 9.18};
    const double y[] = {-0.4, 0.25, 0.1, -0.05};
    for (std::uint32_t i = 0; i < 4; ++i) {
        book.SetCellNumber(residuals, 4 + i, 4, x[i]);
        book.SetCellNumber(residuals, 4 + i, 7, y[i]);
        // x runs 100, 110, 120, 130 and y runs 98, 109, 120, 131, so the points lie exactly on y =
        // 1.1x - 12 and the trend line has a known course.
        book.SetCellNumber(fit, 4 + i, 3, 100.0 + 10 * i);
        book.SetCellNumber(fit, 4 + i, 4, 98.0 + 11 * i);
    }
    // These sizes fall inside the areas the charts cover: columns 5, 8 and 9 and row 20 under the
    // first, columns 6 and 7 under the second. Each chart therefore spans cells of unequal size.
    book.SetColumnWidth(residuals, 5, 5, 14.5);
    book.SetColumnWidth(residuals, 8, 9, 20);
    book.SetRowHeight(residuals, 20, 30);
    book.SetDefaultRowHeight(fit, 15);
    book.SetColumnWidth(fit, 6, 7, 11);

    sheetio::ScatterChart first;
    sheetio::ChartSeries points;
    points.x = Block("Residuos", 4, 4, 7, 4);
    points.y = Block("Residuos", 4, 7, 7, 7);
    first.series.push_back(points);
    first.xAxis.min = 2.94;
    first.xAxis.max = 9.18;
    // Pointers, so that the loop changes the chart's own axes and not copies.
    for (sheetio::ChartAxis* axis : {&first.xAxis, &first.yAxis}) {
        axis->numberFontName = "Calibri";
        axis->numberFontColour = 0x000000;
    }
    first.plotArea.borderColour = 0x808080;
    first.plotArea.fill = 0xFFFFFF;
    first.chartArea.fill = 0xFFFFFF;
    first.legend = false;
    book.AddScatterChart(residuals, 13, 4, 28, 9, first);

    sheetio::ScatterChart second;
    sheetio::ChartSeries fitted;
    fitted.x = Block("Aderência", 4, 3, 7, 3);
    fitted.y = Block("Aderência", 4, 4, 7, 4);
    fitted.linearTrendLine = true;
    second.series.push_back(fitted);
    second.plotArea.borderColour = 0x888888;
    second.legend = false;
    book.AddScatterChart(fit, 4, 5, 19, 11, second);
    return book;
}

std::optional<CheckerRun> RunXlsxChecker(const std::filesystem::path& xlsx,
                                         const std::string& expectedJson)
{
    // The shell also returns nonzero when python3 itself is absent, so that case gives nullopt
    // too.
    if (std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") != 0)
        return std::nullopt;
    // Both helper files go beside the workbook: "a.xlsx" gives "a-expected.json" and
    // "a-checker.txt", so that folder must be writable.
    const auto json = xlsx.parent_path() / (xlsx.stem().string() + "-expected.json");
    const auto report = xlsx.parent_path() / (xlsx.stem().string() + "-checker.txt");
    {
        // The inner block closes the stream, so the JSON is fully on disk before the checker
        // starts.
        std::ofstream out(json, std::ios::binary);
        out << expectedJson;
    }
    // REPORT_LAYER_CHECKER must be a string literal, since it is joined to its neighbours at
    // compile time. The single quotes keep paths with spaces whole, and 2>&1 sends error messages
    // to the same report.
    const std::string command = "/usr/bin/python3 '" REPORT_LAYER_CHECKER "' '" + xlsx.string() +
                                "' '" + json.string() + "' >'" + report.string() + "' 2>&1";
    CheckerRun run;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself; -1 stands for a command that
    // did not exit normally.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(report, std::ios::binary);
    std::ostringstream text;
    // An empty report sets failbit on text, but str() still gives an empty string.
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

}  // namespace exporting::test
