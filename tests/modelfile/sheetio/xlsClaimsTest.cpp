// A legacy workbook whose DIMENSIONS records can be read two ways: a record
// of 12 bytes (short for BIFF8, long for BIFF5) that freexl takes as a grid
// of 983,296 x 10, beside a sheet of 31 x 21 (651 cells). The helper used to
// let freexl size and walk the large reading (seconds and hundreds of
// megabytes for a file of a few kilobytes); the file's own claims now bound
// it, and the file is refused before freexl opens it.
#include "legacyWorkbookBytes.h"
#include "sheetioTestSupport.h"

#include "modelfile/sheetio/biffClaims.h"
#include "modelfile/sheetio/error.h"

#include <gtest/gtest.h>

#include <string>

namespace sheetio::test {
namespace {

TEST(XlsClaims, AmbiguousDimensionsAreRefusedBeforeFreexlSizesThem)
{
    const std::string bytes = LegacyWorkbook(Dimensions(983296, 10, 12));
    const auto claims = ReadBiffClaims(bytes);
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->sheets, 2u);
    // BIFF5's reading of the short record: rows 0 (the high half of the
    // first row); BIFF8's: 983,296 x 10.
    EXPECT_EQ(claims->gridCells, 31u * 21u);
    EXPECT_EQ(claims->largestCells, 31u * 21u + 983296u * 10u);

    TempDir dir;
    writeFileBytes(dir / "duas_leituras.xls", bytes);
    try {
        ReadWorkbook(dir / "duas_leituras.xls");
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Damaged) << e.what();
    }
}

TEST(XlsClaims, TheSameWorkbookWithPlainDimensionsIsRead)
{
    const std::string bytes = LegacyWorkbook(Dimensions(3, 2, 14));
    const auto claims = ReadBiffClaims(bytes);
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->gridCells, 3u * 2u + 31u * 21u);
    EXPECT_EQ(claims->largestCells, claims->gridCells);
    TempDir dir;
    writeFileBytes(dir / "simples.xls", bytes);
    const Workbook wb = ReadWorkbook(dir / "simples.xls");
    EXPECT_EQ(wb.sheetCount(), 2u);
}

}  // namespace
}  // namespace sheetio::test
