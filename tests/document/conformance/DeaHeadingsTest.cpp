/*
 * Shows the DEA dialog on a generated model and checks that its frozen headings keep the variable
 * names visible at both ends of the scroll range. The model gets fourteen variables and thirty
 * rows, too large a table for the dialog's size. The same cell test is applied to the top, left
 * and corner views before and after scrolling, and the grid colour is compared at the end.
 */
#include "../dea/DeaFixtures.h"

#include "document/dea/CCalcularDEA.h"
#include "kit/FrozenSections.h"
#include "core/model/NumberText.h"
#include "support/document/DocumentTestHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QStyleOption>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

// Whether the view shows the cell's text whole inside its viewport.
bool Readable(const QTableView* view, int row, int column, const QString& text)
{
    // visualRect is in viewport coordinates, so a cell that is cut by an edge or scrolled away is
    // not contained in the viewport rectangle and counts as unreadable, even with the right text.
    const QModelIndex index = view->model()->index(row, column);
    const QRect cell = view->visualRect(index);
    return view->isVisible() && index.data().toString() == text && view->viewport()->rect().contains(cell);
}

} // namespace

// Fourteen variables, the size of the Boston sample: scrolled to the last
// row and column, the names still head the table.
TEST(DeaHeadings, NamesStayInViewWhileTheCorrelationsScroll)
{
    DocumentTestHarness h;
    SetNumberFormat(NumberFormat{});
    const wchar_t* names[] = {L"CRIM", L"ZN",  L"INDUS", L"CHAS",    L"NOX", L"RM",    L"IDADE",
                              L"DIS",  L"RAD", L"TAX",   L"PTRATIO", L"B",   L"LSTAT", L"VALOR"};
    std::vector<deafix::Variable> variables;
    for (const wchar_t* name : names)
        variables.push_back({name, 0, 1});
    std::vector<deafix::Row> rows;
    // The factor v + 3 gives each column its own step and the modulo breaks the straight line. For
    // r = 1 and v = 2 the value is (1 * 5 + 4) % 31 + 1 = 10.
    for (int r = 0; r < 30; ++r) {
        deafix::Row row;
        for (int v = 0; v < 14; ++v)
            row.values.push_back(static_cast<double>((r * (v + 3) + v * v) % 31) + r);
        rows.push_back(row);
    }
    deafix::Build(h.doc->m_Modelo, h.doc->m_Dados, variables, 13, rows);

    CCalcularDEA dialog(*h.doc);
    dialog.resize(700, 420);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget* table = dialog.Table();
    FrozenSections* headings = dialog.Headings();
    ASSERT_NE(headings, nullptr);
    const int last = table->rowCount() - 1;
    // Row 0 holds the headings, so fourteen variables end at row 14. The names start at column 2
    // of that row, which puts variable k at row k and column k + 1, and VALOR at row 14, column
    // 15.
    ASSERT_EQ(last, 14);
    const QString first = QStringLiteral("CRIM");
    const QString lastName = QStringLiteral("VALOR");

    EXPECT_TRUE(Readable(headings->Top(), 0, 2, first));
    EXPECT_TRUE(Readable(headings->Left(), 1, 1, first));

    table->scrollToItem(table->item(last, last + 1));
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    // Lets pending layout and scroll events run before the positions are read.
    QApplication::processEvents();
    // If the whole table fitted the dialog, the checks below would pass without any scrolling, so
    // both bars must have moved.
    ASSERT_GT(table->horizontalScrollBar()->value(), 0);
    ASSERT_GT(table->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Readable(headings->Top(), 0, last + 1, lastName));
    EXPECT_TRUE(Readable(headings->Left(), last, 1, lastName));
    EXPECT_TRUE(Readable(headings->Corner(), 0, 1, QString::fromUtf8("Variável")));
    // The data cell under them is the one the headings name.
    EXPECT_TRUE(table->viewport()->rect().contains(table->visualItemRect(table->item(last, last + 1))));

    // Grid lines in the palette's border colour, not the style's own.
    QStyleOptionViewItem option;
    option.initFrom(table);
    // The style hint returns the colour as an int, and the cast turns it back into its ARGB bits.
    // Comparing through rgb() leaves alpha out.
    const QColor grid = QColor::fromRgba(
        static_cast<QRgb>(table->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, table)));
    EXPECT_EQ(grid.rgb(), table->palette().color(QPalette::Mid).rgb());
}
