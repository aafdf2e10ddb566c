// The one add-or-update routine of the residual and Cook's distance rows:
// a row is added when the grid is built and rewritten in place on a
// refresh, so that the user's selection stays on it.
#include "views/fit/base/ResultGridRow.h"
#include "kit/grid/GridNumberItems.h"
#include "kit/grid/ResultGrid.h"
#include "support/TestApplication.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <array>

namespace {

// One format for each value column, the row number not counted: the first field is the number of
// decimals, the two flags cover percent and absolute comparison. The first column has both flags
// off and the second both on, so a mix-up of the columns shows.
constexpr ResultItemFormat kFormats[] = {{2, false, false}, {1, true, true}};

// Gives null when the cell holds another item type, which is why the first test asserts both
// pointers before it reads them.
CXTPGridRecordItemDouble* Number(GridRecord* record, int item)
{
    return dynamic_cast<CXTPGridRecordItemDouble*>(record->GetItem(item));
}

// Reads the model's row number from cell 0. The result -1 means the cell is not an integer item,
// and it cannot match the rows 1, 3, 4 and 5 used here.
int RowNumber(GridRecord* record)
{
    auto* item = dynamic_cast<CXTPGridRecordItemInt*>(record->GetItem(0));
    return item ? item->m_nValue : -1;
}

class ResultGridRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        for (int c = 0; c < 3; ++c)
            grid.AddColumn(new GridColumn(c, QString::number(c), 40));
        // Data rows 1 and 3 of a model whose row 2 is not considered.
        AddOrUpdateResultRow(grid.GetRecords(), true, 0, 1, std::array{10.0, -0.5}, kFormats);
        // Grid position 1 carries data row 3, so a test can tell the position in the grid from the
        // row number shown.
        AddOrUpdateResultRow(grid.GetRecords(), true, 1, 3, std::array{12.0, 0.25}, kFormats);
        grid.Populate();
    }

    ResultGrid grid;
};

TEST_F(ResultGridRowTest, AddingAppendsTheRowNumberAndTheFormattedValues)
{
    GridRecords& records = grid.GetRecords();
    ASSERT_EQ(records.GetCount(), 2);
    GridRecord* second = records.GetAt(1);
    ASSERT_EQ(second->GetItemCount(), 3);
    EXPECT_EQ(RowNumber(second), 3);
    const CXTPGridRecordItemDouble* a = Number(second, 1);
    const CXTPGridRecordItemDouble* b = Number(second, 2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->m_dValue, 12.0);
    EXPECT_EQ(a->m_nDecimals, 2);
    EXPECT_FALSE(a->m_bPercent);
    EXPECT_FALSE(a->m_bCompareAbs);
    EXPECT_EQ(b->m_dValue, 0.25);
    EXPECT_EQ(b->m_nDecimals, 1);
    EXPECT_TRUE(b->m_bPercent);
    EXPECT_TRUE(b->m_bCompareAbs);
}

TEST_F(ResultGridRowTest, UpdatingRewritesTheSelectedRowInPlace)
{
    grid.View()->selectRow(1);
    // Kept as a pointer: comparing it later proves that the same record was rewritten, not
    // replaced by an equal one.
    GridRecord* selected = grid.GetRecords().GetAt(1);
    ASSERT_EQ(grid.GetSelectedRows(), std::vector<GridRecord*>({selected}));

    // The scale changes: other values, decimals and "%"; the comparison
    // stays as created.
    constexpr ResultItemFormat kOther[] = {{8, true, true}, {4, false, false}};
    AddOrUpdateResultRow(grid.GetRecords(), false, 1, 4, std::array{7.5, 3.0}, kOther);
    grid.RedrawControl();

    EXPECT_EQ(grid.GetRecords().GetCount(), 2);
    EXPECT_EQ(grid.GetRecords().GetAt(1), selected);
    EXPECT_EQ(grid.GetSelectedRows(), std::vector<GridRecord*>({selected}));
    EXPECT_EQ(RowNumber(selected), 4);
    EXPECT_EQ(Number(selected, 1)->m_dValue, 7.5);
    EXPECT_EQ(Number(selected, 1)->m_nDecimals, 8);
    EXPECT_TRUE(Number(selected, 1)->m_bPercent);
    // The first value was created without absolute comparison and the new format asks for it, yet
    // it stays off. The second goes the other way: created with it, asked to drop it, and it stays
    // on.
    EXPECT_FALSE(Number(selected, 1)->m_bCompareAbs);
    EXPECT_EQ(Number(selected, 2)->m_dValue, 3.0);
    EXPECT_FALSE(Number(selected, 2)->m_bPercent);
    EXPECT_TRUE(Number(selected, 2)->m_bCompareAbs);
    // The other row is untouched.
    EXPECT_EQ(RowNumber(grid.GetRecords().GetAt(0)), 1);
    EXPECT_EQ(Number(grid.GetRecords().GetAt(0), 1)->m_dValue, 10.0);
}

TEST_F(ResultGridRowTest, UpdatingAMissingRowAddsNothing)
{
    // With two rows, position 2 is one past the end and -1 lies before the start. Both calls must
    // leave the count at 2 and the last row at number 3, not 5.
    AddOrUpdateResultRow(grid.GetRecords(), false, 2, 5, std::array{1.0, 2.0}, kFormats);
    AddOrUpdateResultRow(grid.GetRecords(), false, -1, 5, std::array{1.0, 2.0}, kFormats);
    EXPECT_EQ(grid.GetRecords().GetCount(), 2);
    EXPECT_EQ(RowNumber(grid.GetRecords().GetAt(1)), 3);
}

}  // namespace
