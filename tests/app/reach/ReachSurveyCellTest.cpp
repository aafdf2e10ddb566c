// The spreadsheet window's grid: a text typed into a number cell is refused
// and the cell keeps its value, as the data grid does.
#include "core/model/NumberText.h"
#include "spreadsheet/CXLSGridCtrl.h"
#include "spreadsheet/SheetGridModel.h"
#include "support/TestApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ReachSurveyCell : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureTestApplication();
        m_saved = CurrentNumberFormat();
        NumberFormat format;
        format.decimal = L",";
        format.thousands = L".";
        SetNumberFormat(format);
    }
    void TearDown() override { SetNumberFormat(m_saved); }

    NumberFormat m_saved;
};

TEST_F(ReachSurveyCell, TypingTextIntoANumberCellKeepsTheOldValue)
{
    SheetCells cells(2, 2);
    cells.Set(1, 1, 1234.5);
    cells.Set(1, 2, std::wstring(L"Bairro"));
    cells.Set(2, 1, std::int32_t{7});
    CXLSGridCtrl grid;
    grid.GridModel()->SetCells(cells);
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.activateWindow();
    grid.setFocus();

    struct Case {
        int row, column;
        const char* typed;
        CellValue expected;
    };
    const Case cases[] = {
        {0, 0, "abc", CellValue(1234.5)},
        {1, 0, "abc", CellValue(std::int32_t{7})},
        {1, 0, "12,5", CellValue(12.5)},          // a number is still taken
        {0, 1, "Centro", CellValue(std::wstring(L"Centro"))},
    };
    for (const Case& c : cases) {
        grid.setCurrentIndex(grid.GridModel()->index(c.row, c.column));
        // F2 opens the cell's editor; the typed text replaces its value.
        const QString typed = QString::fromUtf8(c.typed);
        QTest::keyClick(&grid, Qt::Key_F2);
        ASSERT_TRUE(grid.IsEditing()) << c.typed;
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        EXPECT_EQ(editor->text(), typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view commits on a queued call
        EXPECT_FALSE(grid.IsEditing()) << c.typed;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(grid.GridModel()->Value(c.row, c.column), c.expected) << c.row << "," << c.column;
    }
    EXPECT_EQ(grid.GridModel()->DisplayText(0, 0), QStringLiteral("1.234,500000"));
}

}  // namespace
