// Workbooks that hold no model, or less of one than they claim, are refused
// as damaged files and leave the open model as it was: read as zeros they
// would open as an empty model, which a save in place writes over the file.
#include "ModelFixture.h"

#include "modelfile/ModelFileLayout.h"
#include "modelfile/sheetio/sheetio.h"

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace modelfile::test {
namespace {

using namespace ModelFileLayout;
using Change = std::function<void(sheetio::Workbook&)>;

void EmptySheet(sheetio::Workbook& wb, int pos)
{
    sheetio::Sheet& sheet = wb.sheet(static_cast<std::size_t>(pos));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places;
    for (const sheetio::Cell* cell : sheet.cells())
        places.emplace_back(cell->row, cell->col);
    for (const auto& [row, col] : places)
        sheet.clear(row, col);
}

struct DamagedCase {
    const char* name;
    Change change;  // applied to the fixture's workbook
    const char* where;  // what the message names
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

const std::vector<DamagedCase>& Cases()
{
    static const std::vector<DamagedCase> cases = {
        // Another program's workbook of thirteen sheets, renamed.
        {"ForeignWorkbook",
         [](sheetio::Workbook& wb) {
             sheetio::Workbook foreign;
             for (int s = 1; s <= kSheetCount; ++s)
                 foreign.addSheet("Planilha" + std::to_string(s));
             foreign.sheet(1).setText(1, 1, "Orçamento");
             foreign.sheet(1).setReal(2, 1, 1250.5);
             wb = std::move(foreign);
         },
         "a contagem Nd (célula B2 da planilha \"Model\") está vazia"},
        {"ModelSheetEmptied", [](sheetio::Workbook& wb) { EmptySheet(wb, kModel); },
         "a contagem Nd (célula B2 da planilha \"Model\") está vazia"},
        // A legacy model whose later sheets the xls library could not read
        // arrives with the first sheets only.
        {"LaterSheetsUnread",
         [](sheetio::Workbook& wb) {
             for (int s = kVar; s <= kSheetCount; ++s)
                 EmptySheet(wb, s);
         },
         "a contagem Nd (célula B2 da planilha \"Model\") está vazia"},
        {"NvCountEmpty", [](sheetio::Workbook& wb) { wb.sheet(kModel).clear(kModelNv, kValueCol); },
         "a contagem Nv (célula B6 da planilha \"Model\") está vazia"},
        {"NvBelowTheLeast",
         [](sheetio::Workbook& wb) {
             for (const Row row : {kModelNv, kModelNvConsid, kModelNvNum})
                 wb.sheet(kModel).setInt(row, kValueCol, 0);
         },
         "Nv (célula B6 da planilha \"Model\") é 0, e um modelo tem ao menos 2 variáveis"},
        // Rows the sheet does not hold behind one stray cell past them.
        {"StrayCellPastTheDataRows",
         [](sheetio::Workbook& wb) {
             wb.sheet(kModel).setInt(kModelNd, kValueCol, 5000);
             wb.sheet(kData).setInt(5001, kDataConsidered, 1);
         },
         "a linha 7 da planilha \"Data\" está vazia, e Nd (célula B2 da planilha \"Model\") indica 5000 linhas "
         "de dados"},
        {"StrayCellPastTheRowsToProject",
         [](sheetio::Workbook& wb) {
             wb.sheet(kModel).setInt(kModelNdProj, kValueCol, 300);
             wb.sheet(kProj).setReal(301, kProjFirstValue, 1.0);
         },
         "a célula A3 da planilha \"Proj\" está vazia, e NdProj (célula B4 da planilha \"Model\") indica 300 "
         "linhas a projetar"},
    };
    return cases;
}

class DamagedModel : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedModel, RefusedAsDamagedAndOpenModelUntouched)
{
    const DamagedCase& c = GetParam();
    TempDir dir;
    Model open;
    ASSERT_TRUE(OpenSentinel(dir, open));
    auto before = Clone(open);
    ModelFileError error;

    sheetio::Workbook wb = FixtureWorkbook();
    c.change(wb);
    sheetio::WriteXlsx(wb, dir / "ruim.ald");
    EXPECT_EQ(ReadModelFile(open.dados, dir / "ruim.ald", error), 0);
    EXPECT_EQ(error.kind, ModelFileError::Kind::Damaged);
    EXPECT_EQ(error.message, "O arquivo \"ruim.ald\" está incompleto ou danificado: " + std::string(c.where) + ".");
    EXPECT_EQ(error.detail, c.where);
    EXPECT_TRUE(ModelsEqual(open, *before));
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedModel, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace modelfile::test

namespace modelfile::test {
namespace {

// A name of 256 bytes and a path of 5,045 bytes cannot even be looked up:
// the user learns that the name is too long, not that it is no model.
TEST(ModelOpenName, ANameTooLongToLookUpSaysSo)
{
    TempDir dir;
    std::filesystem::path deep = dir.path();
    while (deep.string().size() < 5045 - 10)
        deep /= std::string(std::min<std::size_t>(200, 5045 - 10 - deep.string().size()), 'p');
    const std::filesystem::path longPath = deep / "modelo.ald";
    for (const std::filesystem::path& path : {dir / (std::string(252, 'n') + ".ald"), longPath}) {
        SCOPED_TRACE(path.string().size());
        Model open;
        ModelFileError error;
        EXPECT_EQ(ReadModelFile(open.dados, path, error), 0);
        EXPECT_EQ(error.message, "O nome do arquivo é longo demais.");
    }
}

}  // namespace
}  // namespace modelfile::test
