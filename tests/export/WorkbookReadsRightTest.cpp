// The report workbook as another program reads it (openpyxl): the residual
// chart hides no data cell and its axes label with a number format, and
// every number of "Resultados" and "Modelo" carries a format that shows its
// significant digits, a coefficient of -0.001475 included.
#include "ReportFrameSupport.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace exporting::test {
namespace {

struct SheetCell {
    std::uint32_t row = 0, col = 0;
    std::string kind, format, value;
};

struct ChartPlace {
    std::uint32_t firstCol = 0, firstRow = 0, lastCol = 0, lastRow = 0;
};

struct Facts {
    std::map<std::string, std::vector<SheetCell>> cells;
    std::map<std::string, std::vector<ChartPlace>> charts;
    std::map<std::string, std::string> axes;  // "Residuos x" -> format
};

// What openpyxl finds in the file; nullopt without it.
std::optional<Facts> ReadWithOpenpyxl(const std::filesystem::path& xlsx, const std::string& sheets)
{
    if (std::system("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") != 0)
        return std::nullopt;
    const auto out = xlsx.parent_path() / "facts.txt";
    const std::string command = "/usr/bin/python3 '" REPORT_TRUST_FACTS "' '" + xlsx.string() +
                                "' " + sheets + " >'" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Facts facts;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string what, sheet;
        words >> what >> sheet;
        if (what == "chart") {
            ChartPlace c;
            words >> c.firstCol >> c.firstRow >> c.lastCol >> c.lastRow;
            facts.charts[sheet].push_back(c);
        } else if (what == "axis") {
            std::string letter, format;
            words >> letter;
            std::getline(words >> std::ws, format);
            facts.axes[sheet + " " + letter] = format;
        } else if (what == "cell") {
            SheetCell c;
            words >> c.row >> c.col >> c.kind;
            std::string rest;
            std::getline(words >> std::ws, rest);
            const auto tab = rest.find('\t');
            c.format = rest.substr(0, tab);
            c.value = tab == std::string::npos ? std::string() : rest.substr(tab + 1);
            facts.cells[sheet].push_back(c);
        } else {
            ADD_FAILURE() << line;
        }
    }
    return facts;
}

// The decimals a number format shows ("###,###,###0.000000" six); -1 for a
// scientific one.
int FormatDecimals(const std::string& format)
{
    if (format.find('E') != std::string::npos)
        return -1;
    const auto point = format.find('.');
    int decimals = 0;
    if (point != std::string::npos)
        for (std::size_t i = point + 1; i < format.size() && (format[i] == '0' || format[i] == '#');
             ++i)
            ++decimals;
    return decimals;
}

// Rounded to the format's decimals the number keeps three significant
// digits: it moves by at most half a unit of its third digit.
bool ShowsThreeDigits(double value, const std::string& format)
{
    const int decimals = FormatDecimals(format);
    if (decimals < 0 || value == 0.0)
        return true;
    const double scale = std::pow(10.0, decimals);
    const double shown = std::round(value * scale) / scale;
    return std::abs(shown - value) <= 0.005 * std::abs(value);
}

using WorkbookReadsRight = ReportFrameTest;

TEST_F(WorkbookReadsRight, ChartClearOfTheDataAndEveryNumberWithItsDigits)
{
    // Coefficients of the size of boston's zn and black on a log scale
    // (-0.001475, 0.000349), with the fixture's 30 rows under "Residuos".
    modelo.m_RL.b(0, 1) = -0.001475;
    modelo.m_RL.b(1, 1) = 0.000349;
    const auto file = dir / "relatorio.xlsx";
    ASSERT_EQ(ExportToExcel(dados, file, {catalogue, {}, {}}), 1);
    // For a person to open in a spreadsheet program.
    if (const char* pictures = std::getenv("AMELDO_SCREENSHOT_DIR")) {
        std::filesystem::create_directories(pictures);
        std::filesystem::copy_file(file, std::filesystem::path(pictures) / "relatorio.xlsx",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const auto facts = ReadWithOpenpyxl(file, "Residuos Resultados Modelo");
    if (!facts)
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala)";

    const auto& charts = facts->charts.at("Residuos");
    ASSERT_EQ(charts.size(), 1u);
    const ChartPlace& chart = charts[0];
    const auto& residuos = facts->cells.at("Residuos");
    ASSERT_GE(residuos.size(), 6u * 31u);  // the header and 30 rows of B:G
    for (const SheetCell& c : residuos) {
        const bool under = c.row >= chart.firstRow && c.row <= chart.lastRow &&
                           c.col >= chart.firstCol && c.col <= chart.lastCol;
        EXPECT_FALSE(under) << "row " << c.row << ", column " << c.col << " under the chart";
    }
    for (const char* axis : {"Residuos x", "Residuos y"}) {
        ASSERT_TRUE(facts->axes.count(axis)) << axis;
        EXPECT_NE(facts->axes.at(axis), "(linked)") << axis;
        EXPECT_NE(facts->axes.at(axis), "General") << axis;
    }

    bool smallest = false;
    for (const char* sheet : {"Resultados", "Modelo"}) {
        int numbers = 0;
        for (const SheetCell& c : facts->cells.at(sheet)) {
            if (c.kind != "number")
                continue;
            ++numbers;
            const double value = std::stod(c.value);
            SCOPED_TRACE(std::string(sheet) + " row " + std::to_string(c.row) + ", column " +
                         std::to_string(c.col) + ": " + c.value + " as " + c.format);
            EXPECT_NE(c.format, "General");
            EXPECT_TRUE(ShowsThreeDigits(value, c.format));
            smallest = smallest || value == 0.000349;
        }
        EXPECT_GE(numbers, 10) << sheet;
    }
    EXPECT_TRUE(smallest) << "the coefficient 0.000349 was not read back";
}

}  // namespace
}  // namespace exporting::test
