// A legacy workbook of a few kilobytes whose DIMENSIONS claim a grid of
// millions of cells that its records do not hold. freexl allocates and clears
// a slot for every claimed cell as it opens the file, so the helper used to
// spend seconds and hundreds of megabytes before it read a cell (and then
// read the empty grid). The claims are now weighed against the cells the
// records hold before freexl runs.
#include "legacyWorkbookBytes.h"
#include "sheetioTestSupport.h"

#include "modelfile/sheetio/biffClaims.h"
#include "modelfile/sheetio/error.h"

#include <gtest/gtest.h>

#include <string>

namespace sheetio::test {
namespace {

// Plan1 claims 65,536 rows x 256 columns (the old format's whole sheet),
// Plan2 31 x 21: 16,777,867 cells, under the reader's budget of 20,000,000.
const std::string kWholeSheetClaim = Dimensions(65536, 256, 14);

TEST(LegacySparseClaims, TheRecordsCellsAreCounted)
{
    // One NUMBER, a MULBLANK of four cells: five cells held.
    const std::string bytes = LegacyWorkbook(Dimensions(3, 5, 14), NumberCell(0, 0, 1.5) + BlankCells(2, 1, 4));
    const auto claims = ReadBiffClaims(bytes);
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->heldCells, 5u);
    EXPECT_EQ(claims->gridCells, 3u * 5u + 31u * 21u);
    const auto empty = ReadBiffClaims(LegacyWorkbook(kWholeSheetClaim));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->heldCells, 0u);
    EXPECT_EQ(empty->gridCells, 65536u * 256u + 31u * 21u);
}

TEST(LegacySparseClaims, AWholeSheetClaimedAndNothingHeldIsRefusedBeforeFreexlOpensIt)
{
    TempDir dir;
    writeFileBytes(dir / "dimensoes.xls", LegacyWorkbook(kWholeSheetClaim, NumberCell(0, 0, 7.0)));
    try {
        ReadWorkbook(dir / "dimensoes.xls");
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Damaged) << e.what();
        // The helper's check of the claims, which runs before freexl_open;
        // freexl itself reads such a sheet as a grid of empty cells.
        EXPECT_EQ(e.figure(), "as dimensões das planilhas declaram 16777867 células, mas o arquivo guarda só 1");
    }
}

TEST(LegacySparseClaims, ASparseSheetUnderTheFloorIsRead)
{
    // 1,000 x 200 claimed (200,651 with Plan2), one cell held.
    TempDir dir;
    writeFileBytes(dir / "esparsa.xls", LegacyWorkbook(Dimensions(1000, 200, 14), NumberCell(999, 199, 42.0)));
    const Workbook wb = ReadWorkbook(dir / "esparsa.xls");
    ASSERT_EQ(wb.sheetCount(), 2u);
    EXPECT_EQ(wb.sheet(1).readReal(1000, 200), 42.0);  // sheets and cells count from 1
}

}  // namespace
}  // namespace sheetio::test
