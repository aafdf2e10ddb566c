/*
 * Opens a model, brings the data pane to the front and measures each leaf row of its tree with the
 * tree's own font, so that a caption cut by its column or its row fails.
 */
#include "WindowFlowFixture.h"

#include "../panes/StacklossModel.h"

#include "app/CMainFrame.h"
#include "kit/PropertyGrid.h"

#include <QDockWidget>
#include <QFontMetrics>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// At the first show of "Dados" every caption ("Dado no.", "Habilitado" and
// the variable names) is whole in its column.
TEST_F(WindowFlowTest, TheDataPaneShowsItsCaptionsWholeAtFirstShow)
{
    QDockWidget* dock = m_app->MainFrame()->Pane(CMainFrame::kPaneDados);
    ASSERT_NE(dock, nullptr);
    Open(WriteModel(QStringLiteral("a"), QStringLiteral("stackloss.ald"), FillRenamedStackloss));
    dock->show();
    dock->raise();
    // Sizes are read only after the pending show and layout events have run.
    DrainProgramEvents();
    PropertyGrid* grid = DataPaneGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    auto* tree = grid->findChild<QTreeWidget*>();
    ASSERT_NE(tree, nullptr);
    const QFontMetrics metrics(tree->font());
    int rows = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem* node = *it;
        if (node->childCount() > 0)
            continue; // categories span the whole row
        // One level for the row itself and one for each ancestor. A row inside one category has
        // depth 2, so with an indentation of 20 px its caption loses 40 px of the column.
        int depth = 1;
        for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            ++depth;
        const QRect cell = tree->visualItemRect(node);
        EXPECT_GE(tree->columnWidth(0) - depth * tree->indentation(), metrics.horizontalAdvance(node->text(0)))
            << node->text(0).toStdString() << " in a column of " << tree->columnWidth(0) << " px";
        EXPECT_GE(cell.height(), metrics.height()) << node->text(0).toStdString();
        ++rows;
    }
    // Categories are not counted. The exact number also fails a tree that is empty or partly
    // filled, which the loop alone would let through.
    EXPECT_EQ(rows, 7);
}
