// The fixture's cells at the addresses the model workbook format lays down,
// worked out by hand from the fixture's values, checked in the workbook
// built in memory, in the written file read back, and by openpyxl.
#include "ModelFixture.h"

#include "modelfile/sheetio/textCodec.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace modelfile::test {
namespace {

// A fixed path, so the probe and the check run the same interpreter whatever PATH holds.
constexpr const char* kPython = "/usr/bin/python3";

// Int and Real are told apart only in the in-memory check.
enum class K { Text, Int, Real, Empty };

// One expected cell. `number` counts for Int and Real and `text` for Text; Empty uses neither.
struct Golden {
    const char* sheet;
    const char* ref;
    K kind;
    double number = 0.0;
    const char* text = "";
};

const std::vector<Golden>& Table()
{
    // The fields are positional, so a Text row passes 0 for `number` before its text. Name each
    // cell once: the references become JSON keys, where a repeated key would hide one of the two
    // values.
    static const std::vector<Golden> table = {
        {"Version", "A2", K::Text, 0, "Packge"},
        {"Version", "B3", K::Int, 1},
        {"Version", "B4", K::Real, 0.1},
        {"Version", "B5", K::Text, 0, "Korlan Duzivode Vizavurere Ltda"},
        {"Version", "B8", K::Text, 0, "segredo1"},
        {"Version", "B9", K::Int, 1},
        {"Page", "A1", K::Text, 0, "Cabeçalho"},
        {"Var", "L1", K::Text, 0, "Transformacao RL"},
        {"Var", "A3", K::Text, 0, "Bairro"},
        {"Var", "C3", K::Int, 2},
        {"Var", "H6", K::Int, 0},
        {"Model", "B1", K::Text, 0, "RL"},
        {"Model", "C1", K::Text, 0, "FE"},
        {"Model", "B3", K::Int, 5},
        {"Model", "B7", K::Int, 4},
        {"Model", "B8", K::Int, 5},
        {"Model", "B9", K::Int, 3},
        {"Model", "B11", K::Int, 1},
        {"Model", "C11", K::Int, 1},
        {"Model", "D11", K::Int, 1},
        {"Model", "E11", K::Int, 2},
        {"Model", "F11", K::Int, 1},
        {"Model", "B12", K::Int, 5},
        {"Model", "B13", K::Int, -1},
        {"Model", "B14", K::Int, 0},
        {"Options", "A10", K::Text, 0, "1/x2"},
        {"Options", "B10", K::Int, 1},
        {"Options", "A11", K::Text, 0, "x(1/2)"},
        {"Options", "B11", K::Int, 0},
        // "RL" with Ne 3 and NvConsid 4.
        {"RL", "A1", K::Text, 0, "EQ"},
        {"RL", "A4", K::Text, 0, "t"},
        {"RL", "A7", K::Text, 0, "b"},
        {"RL", "A22", K::Text, 0, "crescEst"},
        {"RL", "A25", K::Text, 0, "transf"},
        {"RL", "A26", K::Text, 0, "nClasses"},
        {"RL", "A27", K::Text, 0, "dis_cont"},
        {"RL", "A28", K::Empty},
        {"RL", "B28", K::Empty},
        {"RL", "C9", K::Real, 201.5},      // b of entry 1 in equation 2: 100.5·2 + 0.25·2
        {"RL", "B22", K::Real, -0.02},     // crescEst of equation 0
        {"RL", "C22", K::Real, -0.04},
        {"RL", "D22", K::Real, -0.06},
        {"RL", "E22", K::Empty},           // no last entry
        {"RL", "E30", K::Real, 20.625},    // FCalc of equation 1: 20 + 5/8
        {"RL", "I30", K::Real, 21.125},    // ProbF: 20 + 9/8
        {"RL", "R30", K::Real, 69.25},
        {"RL", "S30", K::Real, 91.5},
        {"RL", "T30", K::Real, 96.75},
        {"RL", "U30", K::Int, 1},
        {"RL", "E31", K::Text, 0, "NaN"},
        {"RNA", "A30", K::Text, 0, "lInf(Nv)"},
        {"RNA", "B30", K::Real, 50},
        {"RNA", "C30", K::Real, 8},
        {"RNA", "D30", K::Real, 1},
        {"RNA", "E30", K::Real, 150000},
        {"RNA", "F30", K::Empty},
        {"RNA", "B32", K::Real, 1},
        {"RNA", "B33", K::Real, 300},
        {"DEA", "A1", K::Text, 0, "Opção"},
        {"DEA", "B1", K::Text, 0, "R2"},
        {"DEA", "C1", K::Int, 1},
        {"DEA", "C2", K::Int, 0},
        {"DEA", "C3", K::Int, 1},
        {"DEA", "C4", K::Int, 2},
        {"DEA", "C5", K::Empty},
        {"DEA", "D1", K::Real, 0.5},
        {"DEA", "D3", K::Real, 0.7},
        {"DEA", "D5", K::Real, 0.9},
        {"DEA", "E1", K::Real, 1.0 / 3},
        {"DEA", "E4", K::Real, 1.0 / 6},
        {"DEA", "E5", K::Real, 1.0 / 7},
        {"DEA", "D6", K::Empty},
        {"WHeight", "A1", K::Real, 0.1},
        {"WHeight", "D1", K::Real, -0.4},
        {"WHeight", "D2", K::Real, 1.0 / 3},
        {"WHeight", "E1", K::Empty},
        {"WHeight", "A3", K::Real, 1.5},
        {"WHeight", "C3", K::Real, 0.75},
        {"WHeight", "D3", K::Empty},
        {"WBagging", "A1", K::Real, -0.625},   // (1 − 1 − 5)·0.125 + 0
        {"WBagging", "C11", K::Real, 2.625},   // (11 − 1 − 5)·0.125 + 2
        {"WBagging", "D1", K::Empty},
        {"WBagging", "A12", K::Empty},
        {"Data", "A3", K::Int, 0},
        {"Data", "A5", K::Int, 1},
        {"Data", "B5", K::Int, 1},
        {"Data", "C1", K::Real, 120.5},
        {"Data", "D1", K::Text, 0, "Centro"},
        {"Data", "E2", K::Real, 11},
        {"Proj", "A1", K::Real, 110},
        {"Proj", "B1", K::Text, 0, "Centro"},
    };
    return table;
}

// Position of the named sheet, counted from 1, which leaves 0 free to mean that no sheet has the
// name.
std::size_t SheetPos(const sheetio::Workbook& wb, const std::string& name)
{
    for (std::size_t s = 1; s <= wb.sheetCount(); ++s)
        if (wb.sheet(s).name() == name)
            return s;
    return 0;
}

// Looks up the golden cells one by one. A failed ASSERT leaves only this function, so the
// remaining cells go unchecked while the calling test carries on; a failed EXPECT lets the loop
// continue.
void CheckTable(const sheetio::Workbook& wb, bool strictKinds)
{
    using T = sheetio::Cell::Type;
    for (const Golden& g : Table()) {
        // Puts the address, such as RL!C9, into each failure below; the source line alone would
        // not tell which table row failed.
        SCOPED_TRACE(std::string(g.sheet) + "!" + g.ref);
        const std::size_t pos = SheetPos(wb, g.sheet);
        ASSERT_NE(pos, 0u);
        // "C9" gives row 9, column 3.
        const auto ref = sheetio::codec::parseCellRef(g.ref).value();
        const sheetio::Cell* cell = wb.sheet(pos).find(ref.row, ref.col);
        // Comes before the null check because an absent cell passes here, just like a stored cell
        // of type Empty.
        if (g.kind == K::Empty) {
            EXPECT_TRUE(cell == nullptr || cell->type == T::Empty);
            continue;
        }
        ASSERT_NE(cell, nullptr);
        if (g.kind == K::Text) {
            EXPECT_EQ(cell->type, T::Text);
            EXPECT_EQ(cell->text, g.text);
            continue;
        }
        // xlsx has one kind of number; the in-memory workbook keeps which
        // cells were written as whole numbers.
        if (strictKinds)
            EXPECT_EQ(cell->type, g.kind == K::Int ? T::Int : T::Real);
        else
            EXPECT_TRUE(cell->type == T::Int || cell->type == T::Real);
        // The tolerance is relative, a few units in the last place of a double: about 1e-13 for
        // 201.5. For an expected 0 it is 0, so the cell must hold exactly 0, and a NaN fails every
        // comparison.
        EXPECT_LE(std::fabs(cell->number - g.number), 5e-16 * std::fabs(g.number)) << cell->number;
    }
}

// Names in workbook order: sheet s, counted from 1, must be kNames[s - 1]. A new sheet needs its
// name here and the count of 13 changed in both tests.
const std::vector<std::string> kNames = {"Version", "Page", "Var", "Model", "Options", "RL", "RNA", "RNL", "DEA",
                                         "WHeight", "WBagging", "Data", "Proj"};

// Quotes a text for JSON. Only quotes and backslashes are escaped, so a\b becomes "a\\b". UTF-8
// bytes such as those of "Cabeçalho" pass unchanged, and control characters, which JSON forbids
// inside strings, must stay out of the table.
std::string JsonText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The expectations for openpyxl; reals with 17 significant digits, which
// read back as the very double: model files keep every bit of a number.
std::string ExpectationsJson()
{
    // Groups the cells by sheet, so the table may list them in any order. A sheet without golden
    // cells gets no entry here: RNL appears only in the list of names.
    std::map<std::string, std::vector<std::string>> perSheet;
    for (const Golden& g : Table()) {
        std::string value;
        if (g.kind == K::Text) {
            value = JsonText(g.text);
        } else if (g.kind == K::Empty) {
            value = "null";
        } else {
            // Room to spare: the longest double at this precision, such as
            // -1.7976931348623157e+308, takes 24 characters and the terminator.
            char buffer[40];
            // 0.1 comes out as 0.10000000000000001 and 5 as plain 5. The table has to keep NaN as
            // text, as in RL!E31, because JSON has no number for it.
            std::snprintf(buffer, sizeof buffer, "%.17g", g.number);
            value = buffer;
        }
        perSheet[g.sheet].push_back(JsonText(g.ref) + ": " + value);
    }
    std::ostringstream json;
    // The result has the shape {"sheets": ["Version", …], "per_sheet": {"DEA": {"cells": {"A1":
    // "Opção", …}, "defaultRowHeight": 15}, …}}. DEA leads because the map sorts by byte value,
    // capitals before small letters.
    json << "{\"sheets\": [";
    for (std::size_t k = 0; k < kNames.size(); ++k)
        json << (k ? ", " : "") << JsonText(kNames[k]);
    json << "], \"per_sheet\": {";
    // Walking the map gives no index, so a flag decides whether a comma goes before the entry.
    bool first = true;
    for (const auto& [sheet, cells] : perSheet) {
        json << (first ? "" : ", ") << JsonText(sheet) << ": {\"cells\": {";
        for (std::size_t k = 0; k < cells.size(); ++k)
            json << (k ? ", " : "") << cells[k];
        json << "}, \"defaultRowHeight\": 15}";
        first = false;
    }
    json << "}}";
    return json.str();
}

TEST(ModelFileGoldenCells, InMemoryWorkbook)
{
    const sheetio::Workbook wb = FixtureWorkbook();
    // Must stop the test on failure: the loop below indexes kNames by sheet number without a
    // bounds check.
    ASSERT_EQ(wb.sheetCount(), 13u);
    for (std::size_t s = 1; s <= 13; ++s) {
        EXPECT_EQ(wb.sheet(s).name(), kNames[s - 1]);
        EXPECT_EQ(wb.sheet(s).defaultRowHeight(), 15.0);
    }
    // Strict, since no file format has yet merged the two kinds of number.
    CheckTable(wb, true);
}

// Checks the same table twice on one written file: first through this program's own xlsx reader,
// then through an independent one, which would expose an error that the writer and reader here
// share.
TEST(ModelFileGoldenCells, WrittenFileReadBackAndByOpenpyxl)
{
    TempDir dir;
    auto model = MakeFixture();
    ModelFileError error;
    const auto file = dir / "modelo.ald";
    ASSERT_EQ(WriteModelFile(model->dados, file, true, error), 1) << error.message;

    // Reads plain cells rather than a model through ReadModelFile, so a wrong address used alike
    // for writing and reading models still shows.
    const sheetio::Workbook wb = sheetio::ReadWorkbook(file);
    ASSERT_EQ(wb.sheetCount(), 13u);
    for (std::size_t s = 1; s <= 13; ++s)
        EXPECT_EQ(wb.sheet(s).name(), kNames[s - 1]);
    CheckTable(wb, false);

    // A nonzero status covers both a missing interpreter and a missing module. The skip ends the
    // test here, after the read-back checks have run, so those do not depend on Python.
    const std::string probe = std::string(kPython) + " -c 'import openpyxl' >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0)
        GTEST_SKIP() << "python3-openpyxl não instalado (scripts/setup o instala): verificação independente do xlsx ignorada";
    // openpyxl goes by the extension; the bytes are the model file's.
    const auto copy = dir / "modelo.xlsx";
    std::filesystem::copy_file(file, copy);
    const auto expected = dir / "expected.json";
    WriteBytes(expected, ExpectationsJson());
    const auto report = dir / "verify.txt";
    // Single quotes let the paths contain spaces, though not single quotes. Sending standard error
    // after standard output puts both into the report, which is read only if the command fails.
    const std::string command = std::string(kPython) + " '" MODELFILE_TEST_DIR "/sheetio/verify_xlsx.py' '"
                                + copy.string() + "' '" + expected.string() + "' >'" + report.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadBytes(report);
}

}  // namespace
}  // namespace modelfile::test
