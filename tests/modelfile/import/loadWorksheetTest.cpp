/*
 * Exercises LoadWorksheet, which turns one worksheet into a LoadedSheet: a grid of typed cells,
 * counts of numeric and text cells per column, a record of the used range and a result of 1 or 0.
 * The fixture's tests build a workbook in memory and, except for the far-corner case, pass it
 * through an xlsx file before loading; the last test loads a stored xls file instead. Grid rows
 * and columns count from 1 at cell A1, whereas the type counts number their columns from 0, so
 * worksheet column 4 is At(r, 4) in the cells but index 3 in the counts.
 */
#include "modelfile/import/LoadWorksheet.h"
#include "modelfile/sheetio/sheetio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Writes the workbook to a file and reads it back, so that cells arrive as
// the program meets them in a user's file.
class LoadWorksheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, so that it keeps rising across the fixture objects gtest creates for each test
        // and no two tests of one process share a directory.
        static std::atomic<int> counter{0};
        m_dir = fs::temp_directory_path()
                / ("ameldo_sheetimport_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_"
                   + std::to_string(counter++) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    // gtest calls this even when a failed ASSERT has left the test body early, so the files go in
    // that case too.
    void TearDown() override { fs::remove_all(m_dir); }

    sheetio::Workbook RoundTrip(const sheetio::Workbook& book)
    {
        // The name is fixed: a second call within one test would write to the same path.
        const fs::path path = m_dir / "pesquisa.xlsx";
        sheetio::WriteXlsx(book, path);
        return sheetio::ReadWorkbook(path);
    }

    fs::path m_dir;
};

TEST_F(LoadWorksheetTest, UsedRangeSetsTheRecordAndTheGridStartsAtRowOneColumnOne)
{
    sheetio::Workbook book;
    sheetio::Sheet& s = book.addSheet("Custos");
    // B3:D10: a heading row and eight data rows.
    s.setText(3, 2, "Área");
    s.setText(3, 3, "Bairro");
    s.setText(3, 4, "Preço");
    for (std::uint32_t r = 4; r <= 10; ++r) {
        s.setInt(r, 2, static_cast<std::int32_t>(r * 10));
        s.setText(r, 3, r % 2 ? "Centro" : "Norte");
        s.setReal(r, 4, 1000.5 * r);
    }
    // Replaces the text "Norte" the loop put in C10, which leaves column C with a single number
    // among its texts.
    s.setReal(10, 3, 9.0);
    book.addSheet("Outra");

    const sheetio::Workbook read = RoundTrip(book);
    // Sheets are numbered from 1 here; the 2 is the workbook's sheet count and comes back as
    // m_nPlanilhas.
    const LoadedSheet loaded = LoadWorksheet(read.sheet(1), 2);

    EXPECT_EQ(loaded.result, 1);
    const infoPlanilha& info = loaded.info;
    EXPECT_EQ(info.m_nLinhaInicial, 3);
    EXPECT_EQ(info.m_nLinhaFinal, 10);
    EXPECT_EQ(info.m_nColunaInicial, 2);
    EXPECT_EQ(info.m_nColunaFinal, 4);
    // Extents are measured from row 1 and column 1, not from the first used cell: B3:D10 spans 8
    // rows and 3 columns but gives 10 and 4.
    EXPECT_EQ(info.m_nLinhas, 10);
    EXPECT_EQ(info.m_nColunas, 4);
    EXPECT_EQ(info.m_nPlanilhas, 2);
    EXPECT_EQ(info.m_nPlanilhaSel, 0);
    EXPECT_EQ(info.m_NomePlanilha, L"Custos");
    EXPECT_EQ(info.m_bPrimeiraLinha, 1);

    ASSERT_EQ(loaded.cells.Rows(), 10);
    ASSERT_EQ(loaded.cells.Columns(), 4);
    // Cells in front of the used range exist in the grid as empty values, so worksheet addresses
    // need no offset.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(loaded.cells.At(1, 1)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(loaded.cells.At(3, 1)));
    EXPECT_EQ(std::get<std::wstring>(loaded.cells.At(3, 2)), L"Área");
    EXPECT_EQ(std::get<std::int32_t>(loaded.cells.At(4, 2)), 40);
    EXPECT_DOUBLE_EQ(std::get<double>(loaded.cells.At(5, 4)), 5002.5);

    // Column B: a text heading and seven numbers; C: the heading, six texts
    // and one number; D: heading and seven numbers; A: nothing.
    ASSERT_EQ(loaded.counts.Columns(), 4);
    // Index 0 is worksheet column A, which has no cells and so counts nothing of either kind.
    EXPECT_EQ(loaded.counts.At(TypeCounts::kNumeric, 0), 0);
    EXPECT_EQ(loaded.counts.At(TypeCounts::kText, 0), 0);
    EXPECT_EQ(loaded.counts.At(TypeCounts::kNumeric, 1), 7);
    EXPECT_EQ(loaded.counts.At(TypeCounts::kText, 1), 1);
    EXPECT_EQ(loaded.counts.At(TypeCounts::kNumeric, 2), 1);
    EXPECT_EQ(loaded.counts.At(TypeCounts::kText, 2), 7);
    EXPECT_FALSE(loaded.counts.IsNumeric(2));
}

TEST_F(LoadWorksheetTest, CountsIncludeTheNamesRowAndTiesGoNumeric)
{
    sheetio::Workbook book;
    sheetio::Sheet& s = book.addSheet("Plan");
    s.setText(1, 1, "Valor");
    for (std::uint32_t r = 2; r <= 10; ++r)
        s.setReal(r, 1, r + 0.5);
    // Column 2 gets five texts in rows 1 to 5 and five numbers in rows 6 to 10, an exact tie.
    for (std::uint32_t r = 1; r <= 10; ++r) {
        if (r <= 5)
            s.setText(r, 2, "t" + std::to_string(r));
        else
            s.setInt(r, 2, static_cast<std::int32_t>(r));
    }
    // The workbook returned by RoundTrip is a temporary that ends with this statement; the checks
    // below read the loaded sheet after it is gone.
    const LoadedSheet loaded = LoadWorksheet(RoundTrip(book).sheet(1), 1);
    EXPECT_EQ(loaded.counts.At(TypeCounts::kNumeric, 0), 9);
    EXPECT_EQ(loaded.counts.At(TypeCounts::kText, 0), 1);
    EXPECT_TRUE(loaded.counts.IsNumeric(0));
    EXPECT_EQ(loaded.counts.At(TypeCounts::kNumeric, 1), 5);
    EXPECT_EQ(loaded.counts.At(TypeCounts::kText, 1), 5);
    EXPECT_TRUE(loaded.counts.IsNumeric(1));
}

TEST_F(LoadWorksheetTest, CellKindsBecomeTypedValues)
{
    sheetio::Workbook book;
    sheetio::Sheet& s = book.addSheet("Tipos");
    s.setInt(1, 1, 42);
    s.setReal(1, 2, 2.5);
    s.setText(1, 3, "abc");
    s.setFormula(1, 4, "3+4", 7.0);
    s.setFormula(2, 1, "\"x\"&\"y\"", std::string_view("xy"));
    s.setReal(2, 2, 3.0);    // a whole real reads as a whole number
    s.setReal(2, 3, 5e9);    // whole but beyond 32 bits: a real
    const LoadedSheet loaded = LoadWorksheet(RoundTrip(book).sheet(1), 1);
    ASSERT_EQ(loaded.result, 1);
    EXPECT_EQ(loaded.cells.At(1, 1), CellValue(std::int32_t{42}));
    EXPECT_EQ(loaded.cells.At(1, 2), CellValue(2.5));
    EXPECT_EQ(loaded.cells.At(1, 3), CellValue(std::wstring(L"abc")));
    // A formula cell gives its stored result, and that result follows the whole-number rule as
    // well: 7.0 arrives as the integer 7.
    EXPECT_EQ(loaded.cells.At(1, 4), CellValue(std::int32_t{7}));
    EXPECT_EQ(loaded.cells.At(2, 1), CellValue(std::wstring(L"xy")));
    EXPECT_EQ(loaded.cells.At(2, 2), CellValue(std::int32_t{3}));
    EXPECT_EQ(loaded.cells.At(2, 3), CellValue(5e9));
    // D2 was never written, but D1 stretches the grid to four columns, so the address is valid and
    // holds an empty value.
    EXPECT_EQ(loaded.cells.At(2, 4), CellValue{});
}

TEST_F(LoadWorksheetTest, FewerThanTwoUsedRowsGiveColumnsOnly)
{
    sheetio::Workbook book;
    sheetio::Sheet& one = book.addSheet("Uma");
    one.setText(1, 1, "a");
    one.setInt(1, 3, 1);
    book.addSheet("Vazia");
    const sheetio::Workbook read = RoundTrip(book);

    const LoadedSheet loaded = LoadWorksheet(read.sheet(1), 2);
    EXPECT_EQ(loaded.result, 0);
    EXPECT_EQ(loaded.cells.Rows(), 0);
    // The cell in C1 still sets the width to 3, although a sheet with a single used row gets no
    // grid rows and no type counts.
    EXPECT_EQ(loaded.cells.Columns(), 3);
    EXPECT_TRUE(loaded.counts.Empty());
    EXPECT_EQ(loaded.info.m_nLinhas, 1);
    EXPECT_EQ(loaded.info.m_nColunas, 3);

    // A sheet without cells is no error: the result is 0, the extents are zero and the name is
    // still filled in.
    const LoadedSheet empty = LoadWorksheet(read.sheet(2), 2);
    EXPECT_EQ(empty.result, 0);
    EXPECT_EQ(empty.cells.Columns(), 0);
    EXPECT_EQ(empty.info.m_nLinhas, 0);
    EXPECT_EQ(empty.info.m_NomePlanilha, L"Vazia");
}

TEST_F(LoadWorksheetTest, ALoneCellFarRightSetsTheColumnCount)
{
    sheetio::Workbook book;
    sheetio::Sheet& s = book.addSheet("Larga");
    s.setReal(1, 30, 1.5);
    s.setReal(2, 30, 2.5);
    const LoadedSheet loaded = LoadWorksheet(RoundTrip(book).sheet(1), 1);
    EXPECT_EQ(loaded.cells.Columns(), 30);
    EXPECT_EQ(loaded.counts.Columns(), 30);
    EXPECT_EQ(loaded.info.m_nColunaInicial, 30);
    // Worksheet column 30 is index 29 in the counts; both of its cells are numbers.
    EXPECT_EQ(loaded.counts.At(TypeCounts::kNumeric, 29), 2);
}

TEST_F(LoadWorksheetTest, ACellAtTheSheetsFarCornerIsRefusedNotAllocated)
{
    sheetio::Workbook book;
    sheetio::Sheet& s = book.addSheet("Canto");
    s.setInt(1, 1, 1);
    // Together with A1 this spans 1048576 x 16384, about 17 billion cells, for just two that are
    // filled. A dense grid of that size has to be refused before memory is requested. The workbook
    // is passed straight from memory, without a file.
    s.setInt(1048576, 16384, 2);
    EXPECT_THROW(LoadWorksheet(book.sheet(1), 1), std::length_error);
}

TEST(SheetCells, EditsStayInsideTheGrid)
{
    SheetCells cells(2, 3);
    cells.Set(2, 3, std::wstring(L"x"));
    EXPECT_EQ(cells.At(2, 3), CellValue(std::wstring(L"x")));
    // The grid has 2 rows and 3 columns, so row 3 and column 4 are one past the end, while 0 fails
    // because both indexes start at 1.
    EXPECT_THROW(cells.Set(3, 1, 1.0), std::out_of_range);
    EXPECT_THROW(cells.At(1, 0), std::out_of_range);
    EXPECT_THROW(cells.At(0, 1), std::out_of_range);
    EXPECT_THROW(cells.At(1, 4), std::out_of_range);
}

TEST(LegacyWorkbook, LoadsTheSheetsOfAnXlsFile)
{
    const fs::path path = fs::path(AMELDO_SOURCE_ROOT_FOR_TESTS) / "tests/modelfile/sheetio/fixtures/legacy/three_sheets.xls";
    const sheetio::Workbook book = sheetio::ReadWorkbook(path);
    ASSERT_EQ(book.sheetCount(), 3u);
    const LoadedSheet dados = LoadWorksheet(book.sheet(1), 3);
    EXPECT_EQ(dados.result, 1);
    EXPECT_EQ(dados.info.m_NomePlanilha, L"Dados");
    EXPECT_EQ(dados.info.m_nLinhas, 5);
    EXPECT_EQ(dados.info.m_nColunas, 3);
    EXPECT_EQ(dados.cells.At(1, 1), CellValue(std::wstring(L"Área")));
    EXPECT_EQ(dados.cells.At(2, 1), CellValue(std::int32_t{120}));
    EXPECT_EQ(dados.cells.At(2, 2), CellValue(350000.5));
    EXPECT_EQ(dados.cells.At(3, 1), CellValue(std::int32_t{-7}));
    EXPECT_EQ(dados.cells.At(5, 3), CellValue(std::wstring(L"São João")));
    // Two numbers and one text over five rows: the remaining two rows add to neither count.
    EXPECT_EQ(dados.counts.At(TypeCounts::kNumeric, 0), 2);
    EXPECT_EQ(dados.counts.At(TypeCounts::kText, 0), 1);

    const LoadedSheet resumo = LoadWorksheet(book.sheet(2), 3);
    EXPECT_EQ(resumo.info.m_NomePlanilha, L"Resumo Índices");
    // The largest 32-bit value must still arrive as an integer; 1e300 below stays a real.
    EXPECT_EQ(resumo.cells.At(1, 1), CellValue(std::int32_t{2147483647}));
    EXPECT_EQ(resumo.cells.At(4, 4), CellValue(1e300));
    EXPECT_EQ(LoadWorksheet(book.sheet(3), 3).result, 0);
}

} // namespace
