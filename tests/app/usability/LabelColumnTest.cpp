#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QTreeWidget>

// The results panes' longest captions are read whole at first show, and the
// divider between captions and values can be dragged.
TEST(LabelColumn, CaptionsFitAtFirstShowAndTheDividerDrags)
{
    PropertyGrid grid;
    grid.resize(420, 400);
    PropertyGridItem* category = grid.AddCategory(QStringLiteral("Regressão Linear"));
    const char* captions[] = {"Dados/Considerados", "Significância Modelo", "-1 e +1 desvios padrão",
                              "Coeficiente de Determinação Ajustado"};
    for (const char* caption : captions)
        grid.AddChild(category, std::make_unique<PropertyGridItem>(QString::fromUtf8(caption), QStringLiteral("1")));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QTreeWidget* tree = grid.Tree();
    tree->expandAll();
    QApplication::processEvents();

    const QFontMetrics metrics(tree->font());
    for (const char* caption : captions) {
        const int text = metrics.horizontalAdvance(QString::fromUtf8(caption));
        // Caption, tree indentation of a child row and the cell's margins.
        EXPECT_LE(text + 2 * tree->indentation(), tree->columnWidth(0)) << caption;
    }

    const int before = tree->columnWidth(0);
    const int y = tree->visualItemRect(tree->topLevelItem(0)->child(0)).center().y();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, QPoint(before, y));
    QMouseEvent drag(QEvent::MouseMove, QPointF(before - 50, y), tree->viewport()->mapToGlobal(QPointF(before - 50, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drag);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, QPoint(before - 50, y));
    EXPECT_EQ(tree->columnWidth(0), before - 50);
    // A user's width is kept when the grid is laid out again.
    grid.resize(500, 400);
    QApplication::processEvents();
    EXPECT_EQ(tree->columnWidth(0), before - 50);
}
