/*
 * Exercises GridControl and CGridCtrlEx from outside: printing, sorting by heading, cell editors,
 * copying and the painting of fixed cells. Printed pages are read back as text from a PDF, and
 * painted cells are compared as images. Two ways of counting meet here: the grid's own methods
 * include the fixed rows and columns, while the Qt model leaves them out, so with one of each,
 * grid cell (1, 1) is model index (0, 0). Tests that click or type show the widget first and wait
 * until it is exposed.
 */
#include "../KitTestSupport.h"
#include "../PdfTools.h"

#include "kit/grid/CGridCellLimText.h"
#include "kit/grid/CGridCtrlEx.h"
#include "shell/DocumentBase.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

using GridControlTest = PinnedSeparators;

// The margins passed here belong to the printer and act as its unprintable border, separate from
// the grid's own margin fields. Paper size and resolution are fixed so that callers can expect
// exact numbers.
std::unique_ptr<QPrinter> PdfPrinter(const QString& path, const QMarginsF& marginsInch)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(marginsInch, QPageLayout::Inch);
    return printer;
}

// 100 rows × 10 columns below a heading row and beside a row-number column.
void FillNumberedGrid(GridControl& grid)
{
    grid.SetRowCount(101);
    grid.SetColumnCount(11);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    // Each body cell's text spells its own position, such as "r45c7", so searching a page's text
    // shows exactly where the page breaks fell.
    for (int r = 0; r <= 100; ++r) {
        grid.SetRowHeight(r, 20);
        for (int c = 0; c <= 10; ++c) {
            if (r == 0)
                grid.SetItemText(r, c, c == 0 ? QString() : QString("C%1").arg(c));
            else if (c == 0)
                grid.SetItemText(r, c, QString::number(r));
            else
                grid.SetItemText(r, c, QString("r%1c%2").arg(r).arg(c));
        }
    }
    for (int c = 1; c <= 10; ++c)
        grid.SetColumnWidth(c, 80);
    grid.SetColumnWidth(0, 40);
}

TEST_F(GridControlTest, PrintsAcrossAndDownWithoutHeaderOrFooter)
{
    QTemporaryDir dir;
    CGridCtrlEx grid(0, 0, 0, 0);
    FillNumberedGrid(grid);
    // A short heading row keeps 45 rows on a page whatever the print
    // font's height (the page leaves 920 pixels less the font's line).
    grid.SetRowHeight(0, 10);
    grid.SetWYSIWYGPrinting(true);
    // Margins are in twips, 1440 to the inch, which makes 96 pixels on the logical page. A width
    // of 793 less two margins leaves 601: the 40 of the row numbers and seven columns of 80 take
    // 600, so column 8 goes to the next page. In height, the heading's 10 and 45 rows of 20 take
    // 910, and a 46th row would need 930.
    grid.m_nLeftMargin = grid.m_nRightMargin = grid.m_nTopMargin = grid.m_nBottomMargin = 1440;
    const QString pdf = dir.filePath("grade.pdf");
    auto printer = PdfPrinter(pdf, {});
    ASSERT_TRUE(grid.Print(*printer));
    // Destroying the printer ensures that the PDF is finished and closed before it is read back.
    printer.reset();

    const GridPrintLayout& layout = grid.GetPrintLayout();
    // A4 is 210 by 297 mm, which at 96 pixels per inch is 793.7 by 1122.5, cut to whole pixels.
    // The 100 rows split into 45, 45 and 10, giving three pages down and two across.
    EXPECT_EQ(layout.logicalPage, QSize(793, 1122));
    EXPECT_EQ(layout.pagesDown, 3);
    EXPECT_EQ(layout.pagesAcross, 2);
    ASSERT_EQ(PdfPageCount(pdf), layout.pageCount);
    EXPECT_EQ(layout.pageCount, 6);
    EXPECT_EQ(grid.m_sizeDpiImpressora, QSize(600, 600));
    EXPECT_EQ(grid.m_rectMargens, QMargins(96, 96, 96, 96));

    const QString page1 = PdfPageText(pdf, 1);
    EXPECT_TRUE(page1.contains("r1c1"));
    EXPECT_TRUE(page1.contains("r45c7"));
    EXPECT_FALSE(page1.contains("r46c1"));
    EXPECT_FALSE(page1.contains("r1c8"));
    // Pages go across before they go down: page 2 holds the remaining columns of the same rows,
    // and row 46 starts on page 3.
    const QString page2 = PdfPageText(pdf, 2);
    EXPECT_TRUE(page2.contains("r1c8"));
    EXPECT_TRUE(page2.contains("r45c10"));
    EXPECT_FALSE(page2.contains("r1c7"));
    // The row-number column must be repeated on the right-hand page. The number has to stand
    // between spaces or at a line start, because a plain search for 1 would also match "r1c8".
    for (int row : {1, 23, 45})
        EXPECT_TRUE(QRegularExpression(QString(R"((^|\s)%1\s)").arg(row), QRegularExpression::MultilineOption)
                        .match(page2)
                        .hasMatch())
            << row;
    EXPECT_TRUE(PdfPageText(pdf, 3).contains("r46c1"));
    EXPECT_TRUE(PdfPageText(pdf, 6).contains("r100c10"));
    // Nothing but headings, row numbers and cells: no page header or footer.
    const QRegularExpression cellWord(R"(^(r\d+c\d+|C\d+|\d+)$)");
    for (int page = 1; page <= 6; ++page)
        for (const QString& word : PdfPageText(pdf, page).split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts))
            EXPECT_TRUE(cellWord.match(word).hasMatch()) << page << " " << word.toStdString();
}

TEST_F(GridControlTest, PrintingLeavesTheLeftAndTopMarginsReduced)
{
    QTemporaryDir dir;
    CGridCtrlEx grid(0, 0, 0, 0);
    FillNumberedGrid(grid);
    grid.m_nLeftMargin = grid.m_nRightMargin = grid.m_nTopMargin = grid.m_nBottomMargin = 1440;
    // An unprintable border of 1/6 inch: 100 pixels at 600 dpi, 240 twips.
    auto printer = PdfPrinter(dir.filePath("margens.pdf"), QMarginsF(1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6));
    ASSERT_TRUE(grid.Print(*printer));
    // Print takes the border off the left and top margins only: 1440 - 240 = 1200 twips, or 80
    // pixels, while right and bottom stay at 1440, or 96 pixels. The reduced values stay in the
    // grid's fields after Print returns.
    EXPECT_EQ(grid.m_sizeOffsetFisico, QSize(240, 240));
    EXPECT_EQ(grid.m_nLeftMargin, 1200);
    EXPECT_EQ(grid.m_nTopMargin, 1200);
    EXPECT_EQ(grid.m_nRightMargin, 1440);
    EXPECT_EQ(grid.m_nBottomMargin, 1440);
    EXPECT_EQ(grid.m_rectMargens, QMargins(80, 80, 96, 96));
}

// Reads one column from the first row below the headings downwards, so the list shows the row
// order after a sort.
QStringList Column(const GridControl& grid, int column)
{
    QStringList texts;
    for (int r = grid.GetFixedRowCount(); r < grid.GetRowCount(); ++r)
        texts << grid.GetItemText(r, column);
    return texts;
}

// Gives each test a visible grid of three data rows under one heading row, sorted by real mouse
// clicks. There is no fixed column, so a header section number is also the grid column.
class HeadingClick : public PinnedSeparators
{
protected:
    void SetUp() override
    {
        PinnedSeparators::SetUp();
        grid = std::make_unique<CGridCtrlEx>(4, 2, 1, 0);
        grid->SetItemText(0, 0, "Valor");
        grid->SetItemText(0, 1, "Nome");
        // Compared as text, "1.234,5" would come before "12,0" and "999,0"; compared as numbers it
        // comes last. The order after a click therefore shows which comparison was used.
        const char* values[] = {"999,0", "1.234,5", "12,0"};
        const char* names[] = {"b", "c", "a"};
        for (int r = 0; r < 3; ++r) {
            grid->SetItemText(r + 1, 0, values[r]);
            grid->SetItemText(r + 1, 1, names[r]);
        }
        grid->resize(400, 200);
        grid->show();
        // The click position comes from the header's geometry, so the window has to be on screen
        // first. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    void ClickHeading(int section)
    {
        QHeaderView* header = grid->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(section) + 5, header->height() / 2);
        // The click goes to the header's viewport, the child widget that receives its mouse events
        // and whose coordinates the section position uses.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<CGridCtrlEx> grid;
};

TEST_F(HeadingClick, SortsNumbersByValueAndMarksTheDocument)
{
    DocumentBase document;
    bool changed = false;
    // The grid is given the document, the flag and the switch for marking; the tests below leave
    // some of these out or turn sorting off.
    grid->m_pDocumento = &document;
    grid->m_pbAlterado = &changed;
    grid->m_bMarcarDocumento = true;
    grid->SetHeaderSort(true);
    ClickHeading(0);
    EXPECT_EQ(Column(*grid, 0), QStringList({"12,0", "999,0", "1.234,5"}));
    EXPECT_EQ(Column(*grid, 1), QStringList({"a", "b", "c"}));  // whole rows move
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(changed);
    // A second click on the same heading reverses the order.
    ClickHeading(0);
    EXPECT_EQ(Column(*grid, 0), QStringList({"1.234,5", "999,0", "12,0"}));
}

TEST_F(HeadingClick, WithoutADocumentSortsAndMarksNothing)
{
    bool changed = false;
    // Only the flag is connected, with neither a document nor the marking switch. The rows are
    // still sorted, but the flag must stay false.
    grid->m_pbAlterado = &changed;
    grid->SetHeaderSort(true);
    ClickHeading(1);
    EXPECT_EQ(Column(*grid, 1), QStringList({"a", "b", "c"}));
    EXPECT_FALSE(changed);
}

TEST_F(HeadingClick, SortOffMovesNothing)
{
    DocumentBase document;
    bool changed = false;
    grid->m_pDocumento = &document;
    grid->m_pbAlterado = &changed;
    grid->m_bMarcarDocumento = true;
    // Everything needed for marking is connected, so the untouched document and flag can only be
    // due to sorting being off.
    grid->SetHeaderSort(false);
    ClickHeading(0);
    EXPECT_EQ(Column(*grid, 0), QStringList({"999,0", "1.234,5", "12,0"}));
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(changed);
}

TEST_F(GridControlTest, SortIsStableAndPutsTextsAfterNumbers)
{
    GridControl grid(6, 2, 1, 0);
    const char* values[] = {"2", "x", "1", "2", "", "-1"};
    for (int r = 0; r < 5; ++r) {
        grid.SetItemText(r + 1, 0, values[r]);
        // The second column records each row's starting position, which makes the order of equal
        // values visible after the sort.
        grid.SetItemText(r + 1, 1, QString::number(r));
    }
    grid.SortItems(0, true);
    // The 1 from row 2 comes first, then the two equal 2s from rows 0 and 3 in their old order.
    // The texts follow, the empty one from row 4 before "x" from row 1.
    EXPECT_EQ(Column(grid, 1), QStringList({"2", "0", "3", "4", "1"}));
}

TEST_F(GridControlTest, LimitedTextCellClampsItsLength)
{
    struct Case { int start, clamped; };
    for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{80, 50}, Case{50, 50}, Case{7, 7}}) {
        CGridCellLimText cell;
        cell.m_nMaxLength = c.start;
        // CreateEditor brings the length into the range 1 to 50 and stores it back in the cell as
        // well as in the editor. With no parent given, the test owns the editor and must delete
        // it.
        std::unique_ptr<QWidget> editor(cell.CreateEditor(nullptr));
        EXPECT_EQ(cell.m_nMaxLength, c.clamped) << c.start;
        EXPECT_EQ(static_cast<QLineEdit*>(editor.get())->maxLength(), c.clamped);
    }
    EXPECT_EQ(CGridCellLimText().m_nMaxLength, 50);

    CGridCellLimText right;
    // The cell's horizontal format flag must carry over to the editor, so that text does not jump
    // sideways when editing begins.
    right.format = DT_RIGHT | DT_VCENTER;
    std::unique_ptr<QWidget> editor(right.CreateEditor(nullptr));
    EXPECT_TRUE(static_cast<QLineEdit*>(editor.get())->alignment() & Qt::AlignRight);
    CGridCellLimText centre;
    centre.format = DT_CENTER;
    std::unique_ptr<QWidget> centred(centre.CreateEditor(nullptr));
    EXPECT_TRUE(static_cast<QLineEdit*>(centred.get())->alignment() & Qt::AlignHCenter);
}

TEST_F(GridControlTest, EditingALimitedTextCellKeepsFiftyCharacters)
{
    CGridCtrlEx grid;
    // The cell type is chosen before the counts are set, so the cells those calls create are
    // already of the limited type; the check below confirms it.
    grid.SetDefaultCellType<CGridCellLimText>();
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    ASSERT_NE(dynamic_cast<CGridCellLimText*>(grid.GetCell(1, 1)), nullptr);
    grid.SetEditable(true);
    grid.resize(300, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QModelIndex cell = grid.model()->index(0, 0);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    // The view creates its editor as a child of the viewport, so it can be found there once edit
    // has been called.
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, QString(60, u'x'));
    EXPECT_EQ(editor->text().size(), 50);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits through a queued call
    EXPECT_EQ(grid.GetItemText(1, 1), QString(50, u'x'));
}

TEST_F(GridControlTest, CopyPutsTheSelectedRangeOnTheClipboard)
{
    GridControl grid(3, 3, 1, 1);
    grid.SetItemText(1, 1, "a");
    grid.SetItemText(1, 2, "b");
    grid.SetItemText(2, 1, "c");
    grid.SetItemText(2, 2, "d");
    // This heading lies outside the selected range and must not turn up in the copied text. Values
    // are joined by tabs and rows by a line feed, with none after the last row.
    grid.SetItemText(0, 1, "A");
    grid.SetSelectedRange(1, 1, 2, 2);
    grid.Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "a\tb\nc\td");
    grid.SetSelectedRange(2, 2, 2, 2);
    grid.Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "d");
}

TEST_F(GridControlTest, FixedCellsAreHeadingsNotCells)
{
    GridControl grid(3, 3, 1, 1);
    grid.SetItemText(0, 1, "Col");
    grid.SetItemText(2, 0, "2");
    // One fixed row and one fixed column out of three leave a 2 by 2 model. Header sections are
    // counted the same way, so vertical section 1 is grid row 2.
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->columnCount(), 2);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Col");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Vertical).toString(), "2");
    grid.SetSelectedRange(0, 0, 0, 2);  // the fixed row cannot be selected
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 0);
    grid.SetEditable(true);
    EXPECT_TRUE(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsEditable);
}

// The region of fixed cell (row, column) in a picture of the whole grid,
// two pixels inside its borders.
QImage FixedCellImage(const GridControl& grid, const QImage& shot, int row, int column)
{
    int left = grid.verticalHeader()->x();
    for (int c = 0; c < column; ++c)
        left += grid.GetColumnWidth(c);
    int top = grid.horizontalHeader()->y();
    // Heights are added up only across the fixed rows. For a body row this sum is replaced below
    // by the vertical header's own section position, which is counted without the fixed rows.
    for (int r = 0; r < std::min(row, grid.GetFixedRowCount()); ++r)
        top += grid.GetRowHeight(r);
    if (row >= grid.GetFixedRowCount())
        top = grid.verticalHeader()->y()
              + grid.verticalHeader()->sectionViewportPosition(row - grid.GetFixedRowCount());
    const QRect rect(left, top, grid.GetColumnWidth(column), grid.GetRowHeight(row));
    return shot.copy(rect.adjusted(2, 2, -2, -2));
}

// Each fixed cell, the headings of the corner as well, shows its own text
// in its own place: emptying one cell changes that cell's picture and no
// other's.
TEST_F(GridControlTest, EachFixedCellDrawsItsOwnText)
{
    GridControl grid(3, 5, 1, 3);
    // The three fixed columns have different widths, so a text drawn at another column's offset
    // would show up in the comparison.
    grid.SetColumnWidth(0, 40);
    grid.SetColumnWidth(1, 70);
    grid.SetColumnWidth(2, 90);
    const struct {
        int row, column;
        const char* text;
    } cells[] = {{0, 1, "Forma"}, {0, 2, "Variável"}, {1, 0, "1"}, {1, 1, "x"}, {1, 2, "x1"}, {2, 2, "y"}};
    auto fill = [&] {
        for (const auto& cell : cells)
            grid.SetItemText(cell.row, cell.column, QString::fromUtf8(cell.text));
    };
    fill();
    grid.resize(420, 160);
    grid.show();
    const QImage full = grid.grab().toImage();
    for (const auto& emptied : cells) {
        // Refilling first restores the cell emptied in the previous round, so each picture differs
        // from the full one by a single text.
        fill();
        grid.SetItemText(emptied.row, emptied.column, QString());
        const QImage shot = grid.grab().toImage();
        for (const auto& cell : cells) {
            const bool same = FixedCellImage(grid, shot, cell.row, cell.column)
                              == FixedCellImage(grid, full, cell.row, cell.column);
            // Both references point into the same array, so equal addresses mean the same entry.
            // Only the emptied cell's picture may differ, and each round checks all six cells.
            EXPECT_EQ(same, &cell != &emptied)
                << "emptied " << emptied.text << ", looked at " << cell.text;
        }
    }
}

}  // namespace
