/*
 * Checks the grid model alone and then the grid control on top of it, both filled with the same 3
 * by 3 sample cells. The model tests go through the usual item model calls while
 * QAbstractItemModelTester watches for breaches of Qt's model rules. The control tests show a real
 * widget, send it key and mouse events, and read back its editing state, its selection and the
 * bounds in m_Planilha. SheetCells and m_Planilha count from 1, the model's indexes from 0.
 */
#include "SpreadsheetFixture.h"

#include "spreadsheet/CXLSGridCtrl.h"
#include "spreadsheet/SheetGridModel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTest>

namespace {

SheetCells SampleCells()
{
    // Positions not set here stay empty; the tests use (1, 3), which is index (0, 2) in the model,
    // as their empty cell.
    SheetCells cells(3, 3);
    cells.Set(1, 1, 1234.5);
    cells.Set(1, 2, std::wstring(L"Bairro"));
    cells.Set(2, 1, std::int32_t{7});
    cells.Set(2, 2, -0.25);
    cells.Set(3, 3, std::numeric_limits<double>::infinity());
    return cells;
}

using SheetGridModelTest = SpreadsheetTest;

TEST_F(SheetGridModelTest, ShowsNumbersWithSixDecimalsOnTheRightAndTextsOnTheLeft)
{
    SheetGridModel model;
    // Attached before SetCells, so that the signals sent while the model is filled are checked
    // too. In Fatal mode a breach ends the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetCells(SampleCells());

    struct Case {
        int row, column;
        QString text;
        Qt::Alignment horizontal;
    };
    // An integer is shown with six decimals like a double. The empty cell is aligned like a text,
    // while infinity shows as Erro but stays on the numbers' side.
    const Case cases[] = {
        {0, 0, QStringLiteral("1.234,500000"), Qt::AlignRight},
        {0, 1, QStringLiteral("Bairro"), Qt::AlignLeft},
        {1, 0, QStringLiteral("7,000000"), Qt::AlignRight},
        {1, 1, QStringLiteral("-0,250000"), Qt::AlignRight},
        {0, 2, QString(), Qt::AlignLeft},
        {2, 2, QStringLiteral("Erro"), Qt::AlignRight},
    };
    for (const Case& c : cases) {
        const QModelIndex at = model.index(c.row, c.column);
        EXPECT_EQ(model.data(at).toString(), c.text) << c.row << "," << c.column;
        // The role combines horizontal and vertical flags, so the horizontal part is masked out
        // before it is compared.
        const auto alignment = model.data(at, Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, c.horizontal) << c.row << "," << c.column;
        EXPECT_TRUE(alignment & Qt::AlignVCenter);
    }
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Col 1"));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Col 3"));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(model.headerData(r, Qt::Vertical).toInt(), r + 1);
}

TEST_F(SheetGridModelTest, EditsKeepNumberCellsNumbersAndMakeOtherCellsText)
{
    SheetGridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetCells(SampleCells());

    // The dot groups thousands and the comma marks decimals, so this text is 1234.5 and not
    // 1.2345.
    EXPECT_TRUE(model.setData(model.index(0, 0), QStringLiteral("1.234,5")));
    EXPECT_EQ(model.Value(0, 0), CellValue(1234.5));
    // A whole number keeps this cell an int32; the fraction typed next turns it into a double
    // instead of being cut off.
    EXPECT_TRUE(model.setData(model.index(1, 0), QStringLiteral("12")));
    EXPECT_EQ(model.Value(1, 0), CellValue(std::int32_t{12}));
    EXPECT_TRUE(model.setData(model.index(1, 0), QStringLiteral("2,5")));
    EXPECT_EQ(model.Value(1, 0), CellValue(2.5));
    // An emptied number keeps its value, as the shared cells do.
    EXPECT_FALSE(model.setData(model.index(1, 1), QString()));
    EXPECT_EQ(model.Value(1, 1), CellValue(-0.25));
    // What the cell holds decides, not what is typed: 3,5 put into a text cell is stored as text.
    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("3,5")));
    EXPECT_EQ(model.Value(0, 1), CellValue(std::wstring(L"3,5")));
    EXPECT_TRUE(model.setData(model.index(0, 2), QStringLiteral("novo")));
    EXPECT_EQ(model.Value(0, 2), CellValue(std::wstring(L"novo")));
    // ClearCell does empty a number cell, which setData with an empty text refused to do above.
    model.ClearCell(0, 0);
    EXPECT_EQ(model.Value(0, 0), CellValue{});
}

TEST_F(SheetGridModelTest, EnterDoesNotBeginEditingButF2Does)
{
    CXLSGridCtrl grid;
    grid.GridModel()->SetCells(SampleCells());
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    grid.setCurrentIndex(grid.GridModel()->index(0, 0));

    // Return is the main key and Enter the keypad's, so both are tried. F2 comes last because it
    // leaves an editor open.
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    QTest::keyClick(&grid, Qt::Key_Enter);
    EXPECT_FALSE(grid.IsEditing());
    QTest::keyClick(&grid, Qt::Key_F2);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_TRUE(grid.verticalHeader()->isVisible());
}

TEST_F(SheetGridModelTest, CtrlClickTogglesACellAndDraggingSelectsARange)
{
    CXLSGridCtrl grid;
    grid.GridModel()->SetCells(SampleCells());
    grid.resize(400, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // visualRect gives viewport coordinates, which is why the mouse events go to the viewport and
    // not to the grid itself.
    auto centre = [&](int r, int c) { return grid.visualRect(grid.GridModel()->index(r, c)).center(); };

    // A drag from index (0, 0) to (1, 1) covers 2 by 2 cells, whose last row and column are 2 when
    // counted from 1.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre(0, 0));
    QTest::mouseMove(grid.viewport(), centre(1, 1));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre(1, 1));
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 4);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.m_Planilha.m_nLinhaFinal, 2);
    EXPECT_EQ(grid.m_Planilha.m_nColunaFinal, 2);

    // The Ctrl click adds a second range and keeps the first. The bounds then follow the newer
    // range: index 2 gives first row 3.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(2, 2));
    EXPECT_TRUE(grid.selectionModel()->isSelected(grid.GridModel()->index(2, 2)));
    EXPECT_EQ(grid.SelectionRangeCount(), 2);
    EXPECT_EQ(grid.m_Planilha.m_nLinhaInicial, 3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(2, 2));
    EXPECT_FALSE(grid.selectionModel()->isSelected(grid.GridModel()->index(2, 2)));
}

} // namespace
