/*
 * Drives the complete grid widget with simulated clicks and resizes, in a window that must be on
 * screen. SetUp fills four rows whose order by residual differs from their order of entry, so that
 * a mix-up between the two shows. ClickRow counts rows as they are shown, while FirstItem gives
 * the number a record got on entry, and the tests compare one with the other.
 */
#include "../KitTestSupport.h"

#include "kit/grid/GridNumberItems.h"
#include "kit/grid/MessageRecords.h"
#include "kit/grid/ResultGrid.h"
#include "kit/grid/ResultGridSortProxy.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A residual table: data row, residual, relative residual.
class ResultGridWidget : public PinnedSeparators
{
protected:
    void SetUp() override
    {
        // The override replaces the base version, whose work is done only through this call.
        PinnedSeparators::SetUp();
        grid = std::make_unique<ResultGrid>();
        grid->AddColumn(new GridColumn(0, "Dado", 20));
        grid->AddColumn(new GridColumn(1, "Resíduo", 50));
        grid->AddColumn(new GridColumn(2, "Relativo", 30));
        const double residuals[] = {-2.0, 0.5, 1.5, -3.0};
        const double relative[] = {std::numeric_limits<double>::quiet_NaN(), 4.0, 12.0, -1.0};
        for (int i = 0; i < 4; ++i) {
            auto* record = new CMessageRecord_Res;
            record->AddItemInt(i + 1);
            record->AddItemDouble(residuals[i], 2, false, false);
            record->AddItemDouble(relative[i], 2, true, false);
            grid->GetRecords().Add(record);
        }
        grid->Populate();
        grid->SetMultipleSelection(true);
        grid->resize(600, 300);
        grid->show();
        // The clicks need a window that is exposed and laid out, or the positions worked out below
        // would mean nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }

    QTableView* View() const { return grid->View(); }
    void ClickHeading(int section)
    {
        QHeaderView* header = View()->horizontalHeader();
        // Both points are in viewport coordinates, so the click goes to the viewport and not to
        // the header. It lands 5 pixels inside the section's left edge.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    }
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect cell = View()->visualRect(View()->model()->index(row, 0));
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    int FirstItem(const GridRecord* record) const
    {
        // The cast is not checked; it holds because SetUp and the tests start the records passed
        // here with AddItemInt.
        return static_cast<const CXTPGridRecordItemInt*>(record->GetItem(0))->m_nValue;
    }

    std::unique_ptr<ResultGrid> grid;
};

TEST_F(ResultGridWidget, SelectedRowsAndCopyFollowTheOrderShown)
{
    ClickHeading(1);
    ClickHeading(1);  // the second click sorts descending
    EXPECT_EQ(View()->model()->data(View()->model()->index(0, 0)).toString(), "3");
    // Descending residuals 1.5, 0.5, −2, −3 show the records as 3, 2, 1, 4, so rows 0 and 2 are
    // records 3 and 1.
    ClickRow(0);
    ClickRow(2, Qt::ControlModifier);
    const std::vector<GridRecord*> rows = grid->GetSelectedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(FirstItem(rows[0]), 3);
    EXPECT_EQ(FirstItem(rows[1]), 1);

    grid->Copy();
    // Tabs separate the cells and a newline ends each row, the last included. Captions are copied,
    // so the NaN arrives as "Erro".
    EXPECT_EQ(QApplication::clipboard()->text(), "3\t1,50\t12,00%\n1\t-2,00\tErro\n");

    // The plain click drops the earlier selection and sets the anchor from which Shift extends to
    // row 3.
    ClickRow(0);
    ClickRow(3, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetSelectedRows().size(), 4u);
}

TEST_F(ResultGridWidget, CopyWithoutSelectionLeavesTheClipboard)
{
    QApplication::clipboard()->setText("antes");
    View()->clearSelection();
    grid->Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "antes");
}

TEST_F(ResultGridWidget, ColumnsShareTheWidthInProportion)
{
    grid->SetAutoColumnSizing(true);
    // What the grid needs beside its viewport. Added to the new widths, it makes the viewport
    // exactly 800 and then 400 pixels wide.
    const int border = grid->width() - View()->viewport()->width();
    grid->resize(800 + border, 300);
    QCoreApplication::processEvents();
    ASSERT_EQ(View()->viewport()->width(), 800);
    QHeaderView* header = View()->horizontalHeader();
    // The widths 20, 50 and 30 add up to 100, so the first column gets 800 × 20 / 100 = 160.
    EXPECT_EQ(header->sectionSize(0), 160);
    EXPECT_EQ(header->sectionSize(1), 400);
    EXPECT_EQ(header->sectionSize(2), 240);
    grid->resize(400 + border, 300);
    QCoreApplication::processEvents();
    ASSERT_EQ(View()->viewport()->width(), 400);
    EXPECT_EQ(header->sectionSize(0), 80);
    EXPECT_EQ(header->sectionSize(1), 200);
    EXPECT_EQ(header->sectionSize(2), 120);
}

TEST_F(ResultGridWidget, FooterRecordsAreKeptNotShown)
{
    grid->GetFooterRecords().Add(new CMessageRecord_Res);
    grid->Populate();
    EXPECT_EQ(grid->GetFooterRecords().GetCount(), 1);
    EXPECT_EQ(View()->model()->rowCount(), 4);
    EXPECT_EQ(grid->GetColumns().GetCount(), 3);
    EXPECT_EQ(grid->GetColumns().GetAt(1)->GetCaption(), "Resíduo");
    EXPECT_TRUE(grid->GetPaintManager().printPageFrame);
}

TEST_F(ResultGridWidget, RefilledGridKeepsTheUsersSort)
{
    ClickHeading(1);  // ascending residuals: rows 4, 1, 2, 3
    // Drops the records but not the columns, which are not added again below.
    grid->ResetContent();
    for (int i = 0; i < 3; ++i) {
        auto* record = new CMessageRecord_Res;
        record->AddItemInt(i + 1);
        // The residuals 10, 9, 8 fall as the row number rises, so a kept ascending sort gives
        // 3,2,1, while a lost one would leave 1,2,3.
        record->AddItemDouble(10.0 - i, 2, false, false);
        record->AddItemDouble(0, 2, true, false);
        grid->GetRecords().Add(record);
    }
    grid->Populate();
    QStringList order;
    for (int r = 0; r < View()->model()->rowCount(); ++r)
        order << View()->model()->data(View()->model()->index(r, 0)).toString();
    EXPECT_EQ(order.join(","), "3,2,1");
}

}  // namespace
