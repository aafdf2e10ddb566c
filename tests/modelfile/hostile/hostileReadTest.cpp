// Crafted files that crashed the legacy reader or asked for gigabytes or made
// data up: each is refused with a message about the file, and the model that
// was open stays exactly as it was.
#include "HostileInputs.h"
#include "ModelFixture.h"

#include "modelfile/ModelFileLayout.h"
#include "modelfile/sheetio/sheetio.h"

#include <cmath>
#include <functional>
#include <limits>

namespace hostile::test {
namespace {

using modelfile::test::Clone;
using modelfile::test::MakeFixture;
using modelfile::test::Model;
using modelfile::test::ModelsEqual;
using modelfile::test::TempDir;
using namespace ModelFileLayout;
using Kind = ModelFileError::Kind;
using Make = std::function<std::filesystem::path(const TempDir&)>;

struct HostileCase {
    const char* name;
    Make make;
    Kind kind;
    // Words the user's message must hold (the sheet and cell, the figure).
    std::vector<std::string> words;
};

Make Committed(const char* file)
{
    return [file](const TempDir&) { return HostileDir() / file; };
}

Make FixtureChanged(std::function<void(sheetio::Workbook&)> change)
{
    return [change](const TempDir& dir) {
        sheetio::Workbook wb = modelfile::test::FixtureWorkbook();
        change(wb);
        sheetio::WriteXlsx(wb, dir / "hostil.ald");
        return dir / "hostil.ald";
    };
}

const std::vector<HostileCase>& Cases()
{
    static const std::vector<HostileCase> cases = {
        // freexl crashes (SIGSEGV) on the first and reads past a buffer on the
        // second; in the helper process both are a damaged file, and the box
        // says what went wrong in the user's words.
        {"XlsFreexlCrash", Committed("xls_freexl_segv_min.xls"), Kind::Damaged,
         {"\"xls_freexl_segv_min.xls\" está incompleto ou danificado: ", "Excel 97-2003"}},
        {"XlsFreexlOverRead", Committed("xls_freexl_iconv_overread.xls"), Kind::Damaged,
         {"\"xls_freexl_iconv_overread.xls\" está incompleto ou danificado: ", "Excel 97-2003"}},
        // Three sheets of 65,536 × 255 declared, no cell held.
        {"XlsDimensionsClaim", Committed("xls_dimensions_bomb.xls"), Kind::TooLarge,
         {"grande demais", "50135040"}},
        // NdProj 1,048,576 × Nv 500 in 15 KB.
        {"ModelNdProjTimesNv", Committed("model_ndproj_x_nv_4GB.ald"), Kind::TooLarge, {"NdProj × Nv"}},
        {"ModelNdProjBeyondProjRows", FixtureChanged([](sheetio::Workbook& wb) {
             wb.sheet(kModel).setInt(kModelNdProj, 2, 5000);
         }),
         Kind::Damaged, {"NdProj", "\"Proj\" tem 2"}},
        // 120.5 in the file used to read as 0 without a word.
        {"ModelTextInNumericCell", Committed("model_text_in_numeric_cell.ald"), Kind::Damaged,
         {"célula", "planilha \"Data\"", "onde deveria haver um número"}},
        {"ModelTextInProjectionCell", FixtureChanged([](sheetio::Workbook& wb) {
             wb.sheet(kProj).setText(2, 1, "cento e vinte");
         }),
         Kind::Damaged, {"a célula A2 da planilha \"Proj\"", "\"cento e vinte\""}},
        // Nd 5000 over the fixture's 6 rows used to invent 4,994 rows of zeros.
        {"ModelNdBeyondDataRows", FixtureChanged([](sheetio::Workbook& wb) {
             wb.sheet(kModel).setInt(kModelNd, 2, 5000);
         }),
         Kind::Damaged, {"5000 linhas de dados", "\"Data\" tem 6"}},
        // One string of 20 MB shown by 1,000 cells: 20 GB as copies.
        {"SharedStringFanOut",
         [](const TempDir& dir) {
             WriteSharedStringFanOut(dir / "leque.ald", 20u << 20, 1000);
             return dir / "leque.ald";
         },
         Kind::TooLarge, {"textos de mais de"}},
        // Just over the budget of settings before the cells.
        {"ElementFloodBeforeCells",
         [](const TempDir& dir) {
             WriteElementFlood(dir / "enxurrada.ald", (16u << 20) + 4);
             return dir / "enxurrada.ald";
         },
         Kind::TooLarge, {"antes das células"}},
        // 4,000 sheets, one part: once read per sheet, hours.
        {"PartNamedByManySheets",
         [](const TempDir& dir) {
             WritePartNamedBySheets(dir / "repetida.ald", 4000);
             return dir / "repetida.ald";
         },
         Kind::Damaged, {"incompleto ou danificado"}},
    };
    return cases;
}

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileModelFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileModelFile, RefusedWithAMessageAndOpenModelKept)
{
    const HostileCase& c = GetParam();
    TempDir dir;
    auto open = MakeFixture();
    auto before = Clone(*open);
    const auto path = c.make(dir);

    ModelFileError error;
    EXPECT_EQ(ReadModelFile(open->dados, path, error), 0);
    EXPECT_EQ(error.kind, c.kind) << error.message << " | " << error.detail;
    EXPECT_EQ(error.message.rfind("O arquivo \"" + path.filename().string() + "\"", 0), 0u) << error.message;
    for (const std::string& word : c.words)
        EXPECT_NE(error.message.find(word), std::string::npos) << word << " | " << error.message;
    EXPECT_TRUE(ModelsEqual(*open, *before));
    EXPECT_EQ(open->dados.m_pModelo, &open->modelo);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileModelFile, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// The spreadsheet layer alone refuses the files it can judge, with its own
// error and nothing else escaping.
TEST(HostileWorkbook, SpreadsheetLayerRefusesTheCommittedFiles)
{
    for (const char* file : {"xls_freexl_segv_min.xls", "xls_freexl_iconv_overread.xls", "xls_dimensions_bomb.xls"}) {
        try {
            sheetio::ReadWorkbook(HostileDir() / file);
            ADD_FAILURE() << file << " was read";
        } catch (const sheetio::Error& e) {
            EXPECT_TRUE(e.kind() == sheetio::Error::Kind::Damaged || e.kind() == sheetio::Error::Kind::TooLarge)
                << file << ": " << e.what();
        }
    }
}

// The writer's own encodings of NaN and infinities stay readable in "Data";
// a text that reads as a number is that number.
TEST(HostileWorkbook, WriterEncodingsAndNumericTextsStillRead)
{
    TempDir dir;
    sheetio::Workbook wb = modelfile::test::FixtureWorkbook();
    wb.sheet(kData).setText(1, kDataFirstValue, "NaN");
    wb.sheet(kData).setText(2, kDataFirstValue, "-Inf");
    wb.sheet(kData).setText(4, kDataFirstValue, "120.5");
    sheetio::WriteXlsx(wb, dir / "codificado.ald");
    Model read;
    ModelFileError error;
    ASSERT_EQ(ReadModelFile(read.dados, dir / "codificado.ald", error), 1) << error.message << " | " << error.detail;
    const auto& rows = read.dados.m_Linhas;
    EXPECT_TRUE(std::isnan(rows[0]->m_Valores(0)));
    EXPECT_EQ(rows[1]->m_Valores(0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(rows[3]->m_Valores(0), 120.5);
}

}  // namespace
}  // namespace hostile::test
