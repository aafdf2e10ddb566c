// Model files of the legacy container (BIFF8 .xls under the .ald name) open
// like the xlsx ones; saving one writes xlsx and keeps the cells that say
// which program made it.
#include "ModelFixture.h"

#include "modelfile/ModelFileLayout.h"

namespace modelfile::test {
namespace {

const std::filesystem::path kFixtures = MODELFILE_FIXTURE_DIR;

TEST(ModelFileLegacyTwin, ReadsAsTheXlsxFile)
{
    ModelFileError error;
    Model fromXlsx;
    ASSERT_EQ(ReadModelFile(fromXlsx.dados, kFixtures / "fixture.ald", error), 1) << error.message;
    Model fromLegacy;
    ASSERT_EQ(ReadModelFile(fromLegacy.dados, kFixtures / "fixture_legacy.ald", error), 1) << error.message;
    EXPECT_TRUE(ModelsEqual(fromXlsx, fromLegacy));

    // Both are the test fixture as a save leaves it.
    auto saved = MakeFixture();
    sheetio::Workbook scratch = CreateModelWorkbook();
    WriteModelWorkbook(saved->dados, scratch);
    EXPECT_TRUE(ModelsEqual(*saved, fromLegacy));
}

TEST(ModelFileLegacyTwin, SavingInPlaceWritesXlsxAndKeepsItsOrigin)
{
    TempDir dir;
    const auto path = dir / "antigo.ald";
    std::filesystem::copy_file(kFixtures / "fixture_legacy.ald", path);
    ModelFileError error;
    Model m;
    ASSERT_EQ(ReadModelFile(m.dados, path, error), 1) << error.message;
    m.modelo.m_RL.Calculado = 0;
    ASSERT_EQ(WriteModelFile(m.dados, path, false, error), 1) << error.message;

    EXPECT_EQ(ReadBytes(path).substr(0, 2), "PK");
    const sheetio::Workbook wb = sheetio::ReadWorkbook(path);
    EXPECT_EQ(wb.sheet(ModelFileLayout::kRL).cellCount(), 0u);
    EXPECT_EQ(wb.sheet(ModelFileLayout::kVersion).readText(1, 2), "Ameldo");
    EXPECT_EQ(wb.sheet(ModelFileLayout::kModel).readInt(ModelFileLayout::kModelCalculado, 2), 0);
}

}  // namespace
}  // namespace modelfile::test
