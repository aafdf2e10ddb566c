// A save over an earlier, larger model leaves nothing of it in the file:
// deleted observations, dropped equations and rows to project, reset fits.
// Read back at the sheet level, where nothing hides a stale cell.
#include "ModelFixture.h"

#include "modelfile/ModelFileLayout.h"

namespace modelfile::test {
namespace {

using namespace ModelFileLayout;

std::uint32_t LastRow(const sheetio::Sheet& sheet)
{
    const auto range = sheet.usedRange();
    return range ? range->lastRow : 0;
}

TEST(FileSafetyModelWriter, DeletedObservationLeavesNoRowInData)
{
    TempDir dir;
    const auto path = dir / "m.ald";
    auto m = MakeFixture();
    SetDataRows(*m, 22);
    ModelFileError error;
    ASSERT_EQ(WriteModelFile(m->dados, path, true, error), 1) << error.message;
    ASSERT_EQ(LastRow(sheetio::ReadWorkbook(path).sheet(kData)), 22u);

    // The appraiser deletes the 22nd comparable and saves: the document
    // updates its existing file.
    m->dados.m_Linhas.resize(21);
    m->modelo.m_RL.Nd = m->modelo.m_RL.NdConsid = 21;
    ASSERT_EQ(WriteModelFile(m->dados, path, false, error), 1) << error.message;

    const sheetio::Workbook wb = sheetio::ReadWorkbook(path);
    const sheetio::Sheet& data = wb.sheet(kData);
    EXPECT_EQ(LastRow(data), 21u);
    for (const sheetio::Cell* cell : data.cells())
        EXPECT_LE(cell->row, 21u) << "column " << cell->col;
    EXPECT_EQ(data.readReal(21, kDataFirstValue), 120.0);
    EXPECT_EQ(wb.sheet(kModel).readInt(kModelFirstKeyRow, kValueCol), 21);

    Model read;
    ASSERT_EQ(ReadModelFile(read.dados, path, error), 1) << error.message;
    EXPECT_EQ(read.dados.m_Linhas.size(), 21u);
}

TEST(FileSafetyModelWriter, FewerEquationsAndRowsToProjectLeaveNoStaleCells)
{
    TempDir dir;
    const auto path = dir / "m.ald";
    auto m = MakeFixture();  // three equations, two rows to project, every fit
    ModelFileError error;
    ASSERT_EQ(WriteModelFile(m->dados, path, true, error), 1) << error.message;
    {
        const sheetio::Workbook before = sheetio::ReadWorkbook(path);
        ASSERT_EQ(LastRow(before.sheet(kRL)), RLRowsNeeded(3));
        ASSERT_EQ(LastRow(before.sheet(kProj)), 2u);
        ASSERT_GT(before.sheet(kWHeight).cellCount(), 0u);
    }

    ShrinkFits(*m, 1, 1);
    ASSERT_EQ(WriteModelFile(m->dados, path, false, error), 1) << error.message;

    const sheetio::Workbook wb = sheetio::ReadWorkbook(path);
    EXPECT_EQ(LastRow(wb.sheet(kRL)), RLRowsNeeded(1));
    EXPECT_EQ(LastRow(wb.sheet(kProj)), 1u);
    // The network was reset: its sheets are back to the skeleton's keys.
    const sheetio::Workbook skeleton = CreateModelWorkbook();
    for (const int s : {kRNA, kWHeight, kWBagging}) {
        const sheetio::Sheet& sheet = wb.sheet(static_cast<std::size_t>(s));
        EXPECT_EQ(sheet.cellCount(), skeleton.sheet(static_cast<std::size_t>(s)).cellCount()) << sheet.name();
        for (const sheetio::Cell* cell : sheet.cells())
            EXPECT_EQ(cell->col, kKeyCol) << sheet.name() << " row " << cell->row;
    }

    Model read;
    ASSERT_EQ(ReadModelFile(read.dados, path, error), 1) << error.message;
    EXPECT_EQ(read.modelo.m_RL.Ne, 1);
    EXPECT_EQ(read.modelo.m_RNA.Calculado, 0);
}

TEST(FileSafetyModelWriter, UpdateKeepsTheOriginOfTheFile)
{
    // Rows 1 to 5 of "Version" say which program made the file; an update
    // is no new file and leaves them as they were.
    TempDir dir;
    const auto path = dir / "m.ald";
    sheetio::Workbook old = FixtureWorkbook();
    old.sheet(kVersion).setText(kVersionApplicationRow + 1, kValueCol, "Edição Escritório");
    sheetio::WriteXlsx(old, path);

    auto m = MakeFixture();
    ModelFileError error;
    ASSERT_EQ(WriteModelFile(m->dados, path, false, error), 1) << error.message;
    EXPECT_EQ(sheetio::ReadWorkbook(path).sheet(kVersion).readText(kVersionApplicationRow + 1, kValueCol),
              "Edição Escritório");
}

}  // namespace
}  // namespace modelfile::test
