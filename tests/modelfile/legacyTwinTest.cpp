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

// The sheets a reader is told to skip come back empty from either container,
// and the others whole: an in-place save of a legacy file reads it this way.
TEST(ModelFileLegacyTwin, SkippedSheetsReadEmptyFromBothContainers)
{
    sheetio::ReadOptions skipData;
    skipData.skipCells = [](std::size_t position, std::string_view name) {
        return position == ModelFileLayout::kData && name == "Data";
    };
    for (const char* file : {"fixture.ald", "fixture_legacy.ald"}) {
        SCOPED_TRACE(file);
        const sheetio::Workbook whole = sheetio::ReadWorkbook(kFixtures / file);
        const sheetio::Workbook skipped = sheetio::ReadWorkbook(kFixtures / file, skipData);
        ASSERT_EQ(skipped.sheetCount(), whole.sheetCount());
        ASSERT_GT(whole.sheet(ModelFileLayout::kData).cellCount(), 0u);
        EXPECT_EQ(skipped.sheet(ModelFileLayout::kData).cellCount(), 0u);
        for (std::size_t s = 1; s <= whole.sheetCount(); ++s) {
            if (s != static_cast<std::size_t>(ModelFileLayout::kData)) {
                EXPECT_EQ(skipped.sheet(s).cellCount(), whole.sheet(s).cellCount()) << whole.sheet(s).name();
            }
        }
    }
}

}  // namespace
}  // namespace modelfile::test
