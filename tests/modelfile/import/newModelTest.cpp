/*
 * Follows a worksheet range on its way to a model: CheckSelection accepts or refuses the range,
 * BuildModelFromRange fills a dadoModelo record and its CDados_Ameldo rows, and the result is
 * written as a model file and read back. ReadVariables and ReadDataRows are also tested alone, as
 * is RebuildWithVariableMap, which lays an existing model out again for a changed table of
 * variables. A record has to be initialized and attached with SetModelo before rows are read into
 * it, because its counts decide how many rows and values there are. Conversions between text and
 * number depend on the separators in force, which FormatScope sets for a test and then restores.
 */
#include "core/model/CDados_Ameldo.h"
#include "core/model/NumberText.h"
#include "core/model/dadoModelo.h"
#include "modelfile/ModelFile.h"
#include "modelfile/import/LoadWorksheet.h"
#include "modelfile/import/ModelFromRange.h"
#include "modelfile/import/SelectionCheck.h"
#include "modelfile/import/SheetModelReaders.h"
#include "modelfile/sheetio/sheetio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

NumberFormat Format(const wchar_t* decimal, const wchar_t* thousands)
{
    NumberFormat f;
    f.decimal = decimal;
    f.thousands = thousands;
    return f;
}

// Puts the program-wide separators in place for one test and back after it.
class FormatScope {
public:
    // The old format is saved in the initializer list, which runs before the body installs the new
    // one; saving it in the body after the call would lose it.
    explicit FormatScope(const NumberFormat& f) : m_old(CurrentNumberFormat()) { SetNumberFormat(f); }
    ~FormatScope() { SetNumberFormat(m_old); }

private:
    // Held by value, so that installing another format cannot alter what the destructor puts back.
    NumberFormat m_old;
};

// Builds a type table from one {numeric, text} pair per worksheet column, the first pair being
// column 1. Reset has to size the table before At can be written through.
TypeCounts Counts(const std::vector<std::pair<int, int>>& perColumn)
{
    TypeCounts counts;
    counts.Reset(static_cast<int>(perColumn.size()));
    for (std::size_t c = 0; c < perColumn.size(); ++c) {
        counts.At(TypeCounts::kNumeric, static_cast<int>(c)) = perColumn[c].first;
        counts.At(TypeCounts::kText, static_cast<int>(c)) = perColumn[c].second;
    }
    return counts;
}

// Sets just the sheet's extents, which the selection tests compare the range with; the other
// members keep their defaults.
infoPlanilha Sheet(int columns, int rows)
{
    infoPlanilha info;
    info.m_nColunas = columns;
    info.m_nLinhas = rows;
    return info;
}

// ---------------------------------------------------------------- selection

struct SelectionCase {
    const char* what;
    Selection selection;
    int sheetColumns, sheetRows;
    // False passes an empty type table, which is what LoadWorksheet gives for a sheet with fewer
    // than two used rows.
    bool typeTable;
    SelectionCheck::Result expected;
    // Expected variable and data row counts. They are checked for refused selections too, so
    // CheckSelection has to work them out whatever its verdict.
    int nv, nd;
};

TEST(SelectionCheckTest, CountsAndRefusals)
{
    // A selection reads first column, last column, first row, last row, names row. {2, 4, 2, 11,
    // true} has 4 - 2 + 1 = 3 variables and 11 - 2 + 1 = 10 rows, of which the names row takes
    // one, leaving 9. In the last case the counts 3 and 1 would be enough, as "one row, names off"
    // shows, so the refusal comes from the empty type table alone.
    const SelectionCase cases[] = {
        {"names on", {2, 4, 2, 11, true}, 5, 30, true, SelectionCheck::Ok, 3, 9},
        {"names off", {2, 4, 2, 11, false}, 5, 30, true, SelectionCheck::Ok, 3, 10},
        {"one column", {3, 3, 2, 11, true}, 5, 30, true, SelectionCheck::TooSmall, 1, 9},
        {"one row, names on", {2, 4, 5, 5, true}, 5, 30, true, SelectionCheck::TooSmall, 3, 0},
        {"one row, names off", {2, 4, 5, 5, false}, 5, 30, true, SelectionCheck::Ok, 3, 1},
        {"last column beyond", {2, 9, 2, 11, true}, 4, 30, true, SelectionCheck::OutsideSheet, 8, 9},
        {"last row beyond", {1, 3, 2, 40, true}, 4, 30, true, SelectionCheck::OutsideSheet, 3, 38},
        {"first row 0", {1, 3, 0, 11, true}, 4, 30, true, SelectionCheck::OutsideSheet, 3, 11},
        {"first column 0", {0, 3, 1, 11, true}, 4, 30, true, SelectionCheck::OutsideSheet, 4, 10},
        {"whole sheet", {1, 4, 1, 30, true}, 4, 30, true, SelectionCheck::Ok, 4, 29},
        {"one-row worksheet", {1, 3, 1, 1, false}, 3, 1, false, SelectionCheck::NoTypeTable, 3, 1},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TypeCounts counts = c.typeTable ? Counts(std::vector<std::pair<int, int>>(
                                                    static_cast<std::size_t>(c.sheetColumns), {1, 0}))
                                              : TypeCounts{};
        const SelectionCheck check = CheckSelection(c.selection, Sheet(c.sheetColumns, c.sheetRows), counts);
        EXPECT_EQ(check.result, c.expected);
        EXPECT_EQ(check.nv, c.nv);
        EXPECT_EQ(check.nd, c.nd);
    }
}

TEST(SelectionCheckTest, Messages)
{
    const infoPlanilha sheet = Sheet(4, 30);
    const Selection outside{2, 9, 2, 11, true};
    // The numbers in the text come from the selection and the sheet, not from the counts 8 and 9
    // in the check.
    EXPECT_EQ(SelectionMessage({SelectionCheck::OutsideSheet, 8, 9}, outside, sheet),
              L"A seleção (colunas 2 a 9, linhas 2 a 11) está fora da área da planilha (4 colunas, 30 linhas).");
    EXPECT_EQ(SelectionMessage({SelectionCheck::TooSmall, 1, 9}, outside, sheet),
              L"Número insuficiente de dados e/ou variáveis!");
    // A missing type table is reported to the user with the same words as a selection that is too
    // small.
    EXPECT_EQ(SelectionMessage({SelectionCheck::NoTypeTable, 3, 1}, outside, sheet),
              L"Número insuficiente de dados e/ou variáveis!");
    EXPECT_EQ(SelectionMessage({SelectionCheck::Ok, 3, 9}, outside, sheet), L"");
}

// A grid whose cell (r, c) holds the number 100 r + c: every value read
// tells where it came from.
SheetCells Numbered(int rows, int columns)
{
    // The values are distinct up to 100 columns; beyond that, (1, 101) and (2, 1) would both be
    // 201.
    SheetCells cells(rows, columns);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            cells.Set(r, c, static_cast<std::int32_t>(100 * r + c));
    return cells;
}

TEST(BuildModelFromRangeTest, NamesRowDecidesNamesAndFirstDataRow)
{
    const FormatScope scope(Format(L",", L"."));
    const SheetCells cells = Numbered(11, 5);
    const TypeCounts counts = Counts({{11, 0}, {11, 0}, {11, 0}, {11, 0}, {11, 0}});
    {
        dadoModelo record;
        CDados_Ameldo data;
        // Row 2 supplies the names, so the data start in row 3. The first value is therefore 302
        // (row 3, column 2) and the last 1104 (row 11, column 4), with 9 rows between them
        // inclusive. Numeric headings become names through their text, as in "202".
        ASSERT_TRUE(BuildModelFromRange(record, data, cells, counts, {2, 4, 2, 11, true}, 1, 1, CurrentNumberFormat()));
        EXPECT_EQ(record.m_RL.Nv, 3);
        EXPECT_EQ(record.m_RL.Nd, 9);
        EXPECT_EQ(record.m_Variaveis.Nome, (std::vector<std::wstring>{L"202", L"203", L"204"}));
        ASSERT_EQ(data.m_Linhas.size(), 9U);
        EXPECT_EQ(data.m_Linhas.front()->m_Valores(0), 302.0);
        EXPECT_EQ(data.m_Linhas.back()->m_Valores(2), 1104.0);
    }
    {
        dadoModelo record;
        CDados_Ameldo data;
        ASSERT_TRUE(BuildModelFromRange(record, data, cells, counts, {2, 4, 2, 11, false}, 1, 1, CurrentNumberFormat()));
        EXPECT_EQ(record.m_RL.Nd, 10);
        // Without a names row, the names are made from the worksheet column number, not from the
        // variable's position: the first variable is "Col 2". Row 2 now counts as data, which
        // gives ten rows starting at 202.
        EXPECT_EQ(record.m_Variaveis.Nome, (std::vector<std::wstring>{L"Col 2", L"Col 3", L"Col 4"}));
        ASSERT_EQ(data.m_Linhas.size(), 10U);
        EXPECT_EQ(data.m_Linhas.front()->m_Valores(0), 202.0);
        EXPECT_EQ(data.m_Linhas.back()->m_Valores(2), 1104.0);
        EXPECT_EQ(data.m_pModelo, &record);
    }
}

TEST(BuildModelFromRangeTest, RangeOutsideTheCellsChangesNothing)
{
    const SheetCells cells = Numbered(5, 3);
    const TypeCounts counts = Counts({{5, 0}, {5, 0}, {5, 0}});
    dadoModelo record;
    // A model of two variables and one row already in place; the checks at the end must find it as
    // it was.
    record.Initialize(2, 2, 1, 1, 1);
    CDados_Ameldo data;
    ASSERT_EQ(data.SetModelo(&record, true, true), 1);
    // Column 4 lies beyond the three columns of the grid; the second call goes one row past its
    // five rows instead.
    EXPECT_FALSE(BuildModelFromRange(record, data, cells, counts, {1, 4, 1, 5, true}, 1, 1, NumberFormat{}));
    EXPECT_FALSE(BuildModelFromRange(record, data, cells, counts, {1, 3, 1, 6, true}, 1, 1, NumberFormat{}));
    EXPECT_EQ(record.m_RL.Nv, 2);
    EXPECT_EQ(data.m_Linhas.size(), 1U);
}

// ------------------------------------------------------------------ readers

TEST(ReadVariablesTest, AttributesOfFreshNumericAndTextVariables)
{
    const FormatScope scope(Format(L",", L"."));
    SheetCells cells(3, 3);
    // A number serves as the heading of column 2 and is expected back as the text "2020".
    cells.Set(1, 2, static_cast<std::int32_t>(2020));  // column 3 keeps an empty heading
    dadoModelo record;
    // The range starts at column 2, so variable 0 is worksheet column 2 and variable 1 is column
    // 3. The type counts stay indexed by worksheet column, which is why the table passed below
    // begins with a {0, 0} entry for the unread column 1.
    record.Initialize(2, 1, 2, 1, 100);
    // Column 2 has 2 numbers against 1 text; column 3 is text by 1 to 2.
    ReadVariables(record, cells, Counts({{0, 0}, {2, 1}, {1, 2}}), true, 1, 2, CurrentNumberFormat());

    const dadoVariaveis& v = record.m_Variaveis;
    EXPECT_EQ(v.Nome, (std::vector<std::wstring>{L"2020", L""}));
    EXPECT_EQ(v.Descricao, (std::vector<std::wstring>{L"", L""}));
    struct Row {
        const char* name;
        // Refers to the array inside the record, which outlives this table.
        const Eigen::VectorXi& values;
        // Expected entries for variable 0, the numeric one, and variable 1, the text one.
        int numeric, text;
    };
    const Row rows[] = {
        {"Tipo", v.Tipo, 1, 2},
        {"Crescimento", v.Crescimento, 0, 1},
        {"Classificacao", v.Classificacao, 1, 8},
        {"Continua", v.Continua, 1, 1},
        {"Decimais", v.Decimais, 2, 2},
        {"Reserva", v.Reserva, 120, -1},
        {"Habilitada", v.Habilitada, 1, 1},
        {"VarVinculada", v.VarVinculada, 0, 0},
        {"Unitario", v.Unitario, 0, 0},
        {"LarguraColuna", v.LarguraColuna, 120, -1},
        {"TransformacaoRL", v.TransformacaoRL, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Stops the test before an array of the wrong length is indexed.
        ASSERT_EQ(r.values.size(), 2);
        EXPECT_EQ(r.values(0), r.numeric);
        EXPECT_EQ(r.values(1), r.text);
    }
}

// One cell value with what it must become in a text variable and in a numeric one.
struct DataCase {
    CellValue cell;
    std::wstring asText;
    double asNumber;
};

// Columns text, numeric, text, numeric: every cell is read once as a text
// variable and once as a numeric one, so each value must land at its kind's
// own position.
void CheckDataRows(const NumberFormat& format, const std::vector<DataCase>& cases)
{
    const FormatScope scope(format);
    const int n = static_cast<int>(cases.size());
    SheetCells cells(n, 4);
    for (int r = 1; r <= n; ++r) {
        const CellValue& cell = cases[static_cast<std::size_t>(r - 1)].cell;
        for (int c = 1; c <= 4; ++c)
            cells.Set(r, c, cell);
    }
    dadoModelo record;
    record.Initialize(4, 2, n, 1, 100);
    // Tipo 1 marks a numeric variable and 2 a text one. Values and texts are stored apart in a
    // row, so worksheet columns 1 and 3 land in m_Textos[0] and [1], and columns 2 and 4 in
    // m_Valores(0) and (1). A reader that used the column number as the index would fail here.
    record.m_Variaveis.Tipo << 2, 1, 2, 1;
    CDados_Ameldo data;
    ASSERT_EQ(data.SetModelo(&record, true, true), 1);
    // No names row, starting at row 1 and column 1, so each of the n cases becomes a data row and
    // n is returned.
    EXPECT_EQ(ReadDataRows(data, cells, false, 1, 1, format), n);
    for (int r = 0; r < n; ++r) {
        const DataCase& c = cases[static_cast<std::size_t>(r)];
        SCOPED_TRACE(r);
        const dadoLinha& row = *data.m_Linhas[static_cast<std::size_t>(r)];
        EXPECT_EQ(row.m_Textos[0], c.asText);
        EXPECT_EQ(row.m_Textos[1], c.asText);
        EXPECT_DOUBLE_EQ(row.m_Valores(0), c.asNumber);
        EXPECT_DOUBLE_EQ(row.m_Valores(1), c.asNumber);
    }
}

TEST(ReadDataRowsTest, CommaDecimalSeparator)
{
    // Numbers turn into text with the decimal comma, while texts are kept as typed, thousands
    // point included. Read as numbers, "1.234,5" drops the point and gives 1234.5, "12,5kg" yields
    // its leading 12.5, and a text with no leading number or an empty cell gives 0.
    CheckDataRows(Format(L",", L"."), {
                                           {12.5, L"12,5", 12.5},
                                           {static_cast<std::int32_t>(7), L"7", 7.0},
                                           {2.5, L"2,5", 2.5},
                                           {std::wstring(L"x"), L"x", 0.0},
                                           {std::wstring(L"1.234,5"), L"1.234,5", 1234.5},
                                           {std::wstring(L"12,5kg"), L"12,5kg", 12.5},
                                           {std::wstring(L"abc"), L"abc", 0.0},
                                           {CellValue{}, L"", 0.0},
                                       });
}

TEST(ReadDataRowsTest, PointDecimalSeparator)
{
    // The same text "12,5" that reads as 12.5 under a decimal comma gives 125 here: the comma is
    // now the thousands separator and is dropped, wherever it stands.
    CheckDataRows(Format(L".", L","), {
                                           {12.5, L"12.5", 12.5},
                                           {std::wstring(L"1,234.5"), L"1,234.5", 1234.5},
                                           {std::wstring(L"12,5"), L"12,5", 125.0},
                                       });
}

TEST(ReadDataRowsTest, NamesRowOnStartsAfterTheFirstRow)
{
    const FormatScope scope(Format(L",", L"."));
    const SheetCells cells = Numbered(6, 3);
    dadoModelo record;
    record.Initialize(2, 2, 3, 1, 100);
    CDados_Ameldo data;
    ASSERT_EQ(data.SetModelo(&record, true, true), 1);
    // Row 2 is the names row, so the three rows of the record are filled from worksheet rows 3 to
    // 5 and columns 2 and 3. The first value is 302 and the last 503; row 6 is not reached,
    // because the record has room for three rows.
    ReadDataRows(data, cells, true, 2, 2, CurrentNumberFormat());
    EXPECT_EQ(data.m_Linhas[0]->m_Valores(0), 302.0);
    EXPECT_EQ(data.m_Linhas[2]->m_Valores(1), 503.0);
}

// ------------------------------------------------------------------ rebuild

// "Área" numeric, "Bairro" text, "Valor" numeric, 4 rows; row 1 (0-based 0)
// not considered, row 2 marked.
struct RebuildFixture {
    dadoModelo record;
    CDados_Ameldo data;

    RebuildFixture()
    {
        record.Initialize(3, 2, 4, 1, 100);
        record.m_Variaveis.Nome = {L"Área", L"Bairro", L"Valor"};
        record.m_Variaveis.Tipo << 1, 2, 1;
        // Creates the four rows from the record's counts; the loop below writes into them, so it
        // cannot come first.
        data.SetModelo(&record, true, true);
        for (int r = 0; r < 4; ++r) {
            dadoLinha& row = *data.m_Linhas[static_cast<std::size_t>(r)];
            // Two values for three variables: position 0 is "Área" and position 1 is "Valor",
            // because the text variable between them takes no place among the values. Row index 3
            // holds 40, 4000 and "B4".
            row.m_Valores << 10.0 * (r + 1), 1000.0 * (r + 1);
            row.m_Textos[0] = L"B" + std::to_wstring(r + 1);
        }
        data.m_Linhas[0]->m_bNaoConsiderado = true;
        data.m_Linhas[1]->m_bMarcado = true;
        // Agrees with the flags above: four rows less the one not considered.
        record.m_RL.NdConsid = 3;
        // Non-zero in all four parts, so that a rebuild that forgets to reset one of them shows
        // up.
        record.m_RL.Calculado = 1;
        record.m_RNA.Calculado = 2;
        record.m_DEA.Calculado = 1;
        record.m_RNL.Calculado = 1;
    }
};

// Makes a variable table of the given names and kinds. Initialize sizes the per-variable arrays
// and gives the other attributes their starting values; the scratch model's own counts are
// discarded. tipos needs an entry for each name.
dadoVariaveis Table(const std::vector<std::wstring>& names, const std::vector<int>& tipos)
{
    dadoModelo scratch;
    const int n = static_cast<int>(names.size());
    scratch.Initialize(n, n, 1, 1, 1);
    scratch.m_Variaveis.Nome = names;
    for (int i = 0; i < n; ++i)
        scratch.m_Variaveis.Tipo(i) = tipos[static_cast<std::size_t>(i)];
    return scratch.m_Variaveis;
}

TEST(RebuildWithVariableMapTest, CarriesMappedColumnsAndRowFlags)
{
    RebuildFixture f;
    dadoIdent ident;
    ident.m_Nome = L"Reconstruído";
    dadoSenha password;
    password.m_Texto = L"segredo";
    password.m_bProtegido = true;
    // The map passed below has one pair per variable of this table. A first number of 2 takes the
    // old variable whose 0-based index follows; 1 makes a new variable, with -1 for no source.
    // "Valor" thus comes from old index 2 and "Bairro" from 1. "Cod" also points at 1, but it is
    // numeric and its source is text, so it must end up as zeros.
    const dadoVariaveis table = Table({L"Valor", L"Nova", L"Bairro", L"Cod"}, {1, 1, 2, 1});
    std::string error;
    ASSERT_TRUE(RebuildWithVariableMap(f.record, f.data, ident, table, password, {{2, 2}, {1, -1}, {2, 1}, {2, 1}},
                                       500, error))
        << error;

    EXPECT_EQ(f.record.m_RL.Nv, 4);
    EXPECT_EQ(f.record.m_RL.NvNum, 3);
    // The 500 given to the call replaces the fixture's 100 and also becomes the length of
    // m_ValoresEq in each row.
    EXPECT_EQ(f.record.m_RL.Ne, 500);
    EXPECT_EQ(f.record.m_RL.Nd, 4);
    // The considered count survives the rebuild because the row flags do; the calculation states
    // go back to 0, since their results belonged to the old set of variables.
    EXPECT_EQ(f.record.m_RL.NdConsid, 3);
    EXPECT_EQ(f.record.m_RL.Calculado, 0);
    EXPECT_EQ(f.record.m_RNA.Calculado, 0);
    EXPECT_EQ(f.record.m_DEA.Calculado, 0);
    EXPECT_EQ(f.record.m_RNL.Calculado, 0);
    EXPECT_EQ(f.record.m_Ident.m_Nome, L"Reconstruído");
    EXPECT_EQ(f.record.m_Senha.m_Texto, L"segredo");
    EXPECT_TRUE(f.record.m_Senha.m_bProtegido);
    EXPECT_EQ(f.record.m_Variaveis.Nome, (std::vector<std::wstring>{L"Valor", L"Nova", L"Bairro", L"Cod"}));
    ASSERT_EQ(f.data.m_Linhas.size(), 4U);
    ASSERT_EQ(f.data.m_LinhasProj.size(), 1U);
    EXPECT_EQ(f.data.m_pModelo, &f.record);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        const dadoLinha& row = *f.data.m_Linhas[static_cast<std::size_t>(r)];
        ASSERT_EQ(row.m_Valores.size(), 3);
        ASSERT_EQ(row.m_ValoresEq.size(), 500);
        EXPECT_EQ(row.m_Valores(0), 1000.0 * (r + 1));  // Valor
        EXPECT_EQ(row.m_Valores(1), 0.0);               // Nova
        EXPECT_EQ(row.m_Valores(2), 0.0);               // Cod: its source is text
        EXPECT_EQ(row.m_Textos, (std::vector<std::wstring>{L"B" + std::to_wstring(r + 1)}));
        EXPECT_EQ(row.m_bNaoConsiderado, r == 0);
        EXPECT_EQ(row.m_bMarcado, r == 1);
    }
}

TEST(RebuildWithVariableMapTest, EmptyMapWithUnchangedLayoutTakesTheSheetsParts)
{
    RebuildFixture f;
    // Starts from the model's own table and changes a description, which leaves the names and
    // kinds, and so the layout of the rows, as they were.
    dadoVariaveis table = f.record.m_Variaveis;
    table.Descricao[0] = L"Área privativa";
    dadoIdent ident;
    ident.m_Autor = L"Fulano";
    std::string error;
    ASSERT_TRUE(RebuildWithVariableMap(f.record, f.data, ident, table, dadoSenha{}, {}, 500, error));
    EXPECT_EQ(f.record.m_Variaveis.Descricao[0], L"Área privativa");
    EXPECT_EQ(f.record.m_Ident.m_Autor, L"Fulano");
    // The 500 passed in is ignored on this path: the table and identification are replaced, but
    // the rows and Ne stay.
    EXPECT_EQ(f.record.m_RL.Ne, 100);  // nothing rebuilt
    EXPECT_EQ(f.data.m_Linhas[2]->m_Textos[0], L"B3");
}

TEST(RebuildWithVariableMapTest, EmptyMapWithChangedKindRebuildsByPosition)
{
    RebuildFixture f;
    // Same names and order, but "Bairro" turns from text to numeric. With no map to follow, each
    // variable takes its data from the same position in the old model.
    const dadoVariaveis table = Table({L"Área", L"Bairro", L"Valor"}, {1, 1, 1});
    std::string error;
    ASSERT_TRUE(RebuildWithVariableMap(f.record, f.data, dadoIdent{}, table, dadoSenha{}, {}, 500, error)) << error;
    EXPECT_EQ(f.record.m_RL.NvNum, 3);
    for (int r = 0; r < 4; ++r) {
        const dadoLinha& row = *f.data.m_Linhas[static_cast<std::size_t>(r)];
        EXPECT_EQ(row.m_Valores(0), 10.0 * (r + 1));
        // "B1" to "B4" are not carried into a numeric variable, so its values are 0, and with no
        // text variable left the rows have no texts at all.
        EXPECT_EQ(row.m_Valores(1), 0.0);
        EXPECT_EQ(row.m_Valores(2), 1000.0 * (r + 1));
        EXPECT_TRUE(row.m_Textos.empty());
    }
}

TEST(RebuildWithVariableMapTest, MapsThatCannotBeFollowedChangeNothing)
{
    const std::string message = "A lista de variáveis do modelo é inconsistente; nada foi alterado.";
    const dadoVariaveis table = Table({L"Valor", L"Nova"}, {1, 1});
    // The fixture has three variables, so valid sources are 0 to 2, and the table has two, so a
    // map needs exactly two pairs. Each entry breaks one of these rules.
    const std::vector<std::vector<std::pair<int, int>>> maps = {
        {{2, 9}, {1, -1}},          // source beyond the selection's variables
        {{2, -1}, {1, -1}},         // negative source
        {{2, 2}},                   // shorter than the sheet's table
        {{2, 2}, {1, -1}, {1, -1}}, // longer
    };
    for (const auto& map : maps) {
        // A fresh model for each map, so that damage done by one refused call cannot hide in or
        // spoil the next.
        RebuildFixture f;
        std::string error;
        EXPECT_FALSE(RebuildWithVariableMap(f.record, f.data, dadoIdent{}, table, dadoSenha{}, map, 500, error));
        EXPECT_EQ(error, message);
        // Counts, calculation state, names and row contents are all looked at: the map has to be
        // judged as a whole before the first change is made.
        EXPECT_EQ(f.record.m_RL.Nv, 3);
        EXPECT_EQ(f.record.m_RL.Ne, 100);
        EXPECT_EQ(f.record.m_RL.Calculado, 1);
        EXPECT_EQ(f.record.m_Variaveis.Nome[1], L"Bairro");
        EXPECT_EQ(f.data.m_Linhas[3]->m_Valores(1), 4000.0);
        EXPECT_EQ(f.data.m_Linhas[3]->m_Textos[0], L"B4");
    }
}

// ------------------------------------------------------------ proposed name

TEST(ProposeModelPathTest, ReplacesTheFileNamesOwnExtension)
{
    // The extension is matched without regard to case, and a name that already ends in .ALD is
    // left as it is. Only the last extension of the file name counts: "x.y.xls" becomes "x.y.ald",
    // and the dot in the directory "a.b" is not taken for one.
    const std::pair<const char*, const char*> cases[] = {
        {"/d/pesquisa.xlsx", "/d/pesquisa.ald"}, {"/d/p.XLS", "/d/p.ald"},
        {"/d/m.ALD", "/d/m.ALD"},                {"/d/sem_extensao", "/d/sem_extensao"},
        {"/d/a.b/planilha", "/d/a.b/planilha"},  {"/d/x.y.xls", "/d/x.y.ald"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ProposeModelPath(in), fs::path(out)) << in;
}

// --------------------------------------------------------------- end to end

std::string Bytes(const fs::path& path)
{
    // Binary mode keeps the bytes exact; text mode would translate line ends on Windows.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ModelFromWorkbookTest, SurveyBecomesAModelFileThatReadsBack)
{
    const FormatScope scope(Format(L",", L"."));
    static std::atomic<int> counter{0};
    const fs::path dir = fs::temp_directory_path()
                         / ("ameldo_newmodel_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed())
                            + "_" + std::to_string(counter++));
    fs::create_directories(dir);

    sheetio::Workbook book;
    sheetio::Sheet& s = book.addSheet("Pesquisa");
    s.setText(1, 1, "Área");
    s.setText(1, 2, "Bairro");
    s.setText(1, 3, "Valor");
    // Twelve data rows under the names row. Some of the areas are whole, such as 50.25 * 4 = 201
    // in row 4, so this column reaches the reader as a mix of integers and reals.
    for (std::uint32_t r = 2; r <= 13; ++r) {
        s.setReal(r, 1, 50.25 * r);
        s.setText(r, 2, r % 2 ? "Centro" : "Norte");
        s.setInt(r, 3, static_cast<std::int32_t>(1000 * r));
    }
    // A text within a numeric column: with the heading it makes 2 texts against 11 numbers, so the
    // column stays numeric and the text must be read as 1234.5.
    s.setText(6, 3, "1.234,5");
    // The reverse case: one number against 12 texts leaves "Bairro" a text variable, in which the
    // number appears as "7".
    s.setInt(9, 2, 7);
    const fs::path survey = dir / "pesquisa.xlsx";
    sheetio::WriteXlsx(book, survey);
    // Taken before the import, to show later that writing the model next to the survey left the
    // survey itself untouched.
    const std::string surveyBytes = Bytes(survey);

    const sheetio::Workbook read = sheetio::ReadWorkbook(survey);
    const LoadedSheet loaded = LoadWorksheet(read.sheet(1), 1);
    const Selection selection{1, 3, 1, 13, true};
    ASSERT_EQ(CheckSelection(selection, loaded.info, loaded.counts).result, SelectionCheck::Ok);

    dadoModelo record;
    CDados_Ameldo data;
    // The arguments 1 and 10 are expected back from the file as m_AreaConcentracao and
    // m_Tipologia.
    ASSERT_TRUE(BuildModelFromRange(record, data, loaded.cells, loaded.counts, selection, 1, 10, CurrentNumberFormat()));
    record.m_Ident.m_Autor = L"Fulano";
    record.m_Ident.m_Nome = L"Modelo teste";
    const fs::path target = ProposeModelPath(survey);
    ModelFileError error;
    ASSERT_EQ(WriteModelFile(data, target, true, error), 1) << error.message;
    EXPECT_EQ(Bytes(survey), surveyBytes);

    dadoModelo back;
    CDados_Ameldo backData;
    // The reader fills the record through this pointer, so it has to be set before the call.
    backData.m_pModelo = &back;
    ASSERT_EQ(ReadModelFile(backData, target, error), 1) << error.message;
    EXPECT_EQ(back.m_RL.Nv, 3);
    EXPECT_EQ(back.m_RL.NvNum, 2);
    EXPECT_EQ(back.m_RL.Nd, 12);
    EXPECT_EQ(back.m_RL.NdConsid, 12);
    EXPECT_EQ(back.m_RL.Ne, 100);
    EXPECT_EQ(back.m_Variaveis.Nome, (std::vector<std::wstring>{L"Área", L"Bairro", L"Valor"}));
    EXPECT_EQ(back.m_Variaveis.Tipo, Eigen::Vector3i(1, 2, 1));
    EXPECT_EQ(back.m_Variaveis.Classificacao, Eigen::Vector3i(1, 8, 1));
    EXPECT_EQ(back.m_Variaveis.LarguraColuna, Eigen::Vector3i(120, -1, 120));
    EXPECT_EQ(back.m_Ident.m_AreaConcentracao, 1);
    EXPECT_EQ(back.m_Ident.m_Tipologia, 10);
    EXPECT_EQ(back.m_Ident.m_Autor, L"Fulano");
    EXPECT_EQ(back.m_Ident.m_Nome, L"Modelo teste");
    EXPECT_EQ(back.m_RL.Calculado + back.m_RNA.Calculado + back.m_DEA.Calculado + back.m_RNL.Calculado, 0);
    ASSERT_EQ(backData.m_Linhas.size(), 12U);
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE(r);
        // Data row 0 came from worksheet row 2, so the expected values can use the same formulas
        // as the loop that wrote the sheet, apart from the two replaced cells in rows 6 and 9.
        const int w = r + 2;  // worksheet row
        const dadoLinha& row = *backData.m_Linhas[static_cast<std::size_t>(r)];
        EXPECT_DOUBLE_EQ(row.m_Valores(0), 50.25 * w);
        EXPECT_DOUBLE_EQ(row.m_Valores(1), w == 6 ? 1234.5 : 1000.0 * w);
        EXPECT_EQ(row.m_Textos[0], w == 9 ? L"7" : (w % 2 ? L"Centro" : L"Norte"));
    }
    fs::remove_all(dir);
}

}  // namespace
