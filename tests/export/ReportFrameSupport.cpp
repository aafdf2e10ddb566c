/*
 * Builds the whole report in memory for a test and reads cells back by A1 reference. SetUp writes
 * the catalogue and fills the model first, so a test can still change the model before Build. The
 * readers go through ctx, so it must be set before any of them is called.
 */
#include "ReportFrameSupport.h"

#include <cctype>

namespace exporting::test {

std::pair<std::uint32_t, std::uint32_t> Cell(const std::string& a1)
{
    std::uint32_t col = 0;
    std::size_t i = 0;
    // Base 26 with A as 1: "AB17" gives 1, then 1 * 26 + 2 = 28, and the remaining digits give row
    // 17. Letters must be capitals, and std::stoul throws when no digits follow.
    while (i < a1.size() && std::isalpha(static_cast<unsigned char>(a1[i])))
        col = col * 26 + static_cast<std::uint32_t>(a1[i++] - 'A' + 1);
    return {static_cast<std::uint32_t>(std::stoul(a1.substr(i))), col};
}

const sheetio::Style& Look(const std::string& name)
{
    for (const ReportStyleEntry& entry : MainPalette())
        if (name == entry.name)
            return entry.look;
    ADD_FAILURE() << "estilo desconhecido " << name;
    // ADD_FAILURE lets the test go on, so a reference that outlives the call is still needed.
    static const sheetio::Style none;
    return none;
}

void ReportFrameTest::SetUp()
{
    catalogue = dir / "ListaVar.dat";
    WriteTestCatalogue(catalogue);
    FillReportModel(modelo, dados);
}

ReportContext& ReportFrameTest::Build()
{
    CheckReportable(dados);
    // A second call destroys the earlier context, and with it the references Build returned
    // before.
    ctx = std::make_unique<ReportContext>(dados, modelo);
    BuildReport(*ctx, catalogue);
    return *ctx;
}

const sheetio::Sheet& ReportFrameTest::Sheet(ReportWorkbook::SheetRef sheet) const
{
    return ctx->book.Workbook().sheet(sheet);
}

const sheetio::Cell* ReportFrameTest::At(ReportWorkbook::SheetRef sheet, const std::string& a1) const
{
    const auto [row, col] = Cell(a1);
    return Sheet(sheet).find(row, col);
}

const sheetio::Style& ReportFrameTest::StyleAt(ReportWorkbook::SheetRef sheet, const std::string& a1) const
{
    const sheetio::Cell* cell = At(sheet, a1);
    return ctx->book.Workbook().style(cell ? cell->style : 0);
}

std::string ReportFrameTest::Text(ReportWorkbook::SheetRef sheet, const std::string& a1) const
{
    const sheetio::Cell* cell = At(sheet, a1);
    // An empty text leaves a styled cell without a value.
    EXPECT_TRUE(cell && (cell->type == sheetio::Cell::Type::Text || cell->type == sheetio::Cell::Type::Empty))
        << a1;
    return cell ? cell->text : std::string();
}

double ReportFrameTest::Number(ReportWorkbook::SheetRef sheet, const std::string& a1) const
{
    const sheetio::Cell* cell = At(sheet, a1);
    EXPECT_TRUE(cell && (cell->type == sheetio::Cell::Type::Real || cell->type == sheetio::Cell::Type::Int))
        << a1;
    return cell ? cell->number : 0.0;
}

}  // namespace exporting::test
