/*
 * Drives a ResultTabWidget through inserting, selecting by call and by mouse click, and clearing,
 * and checks the order, the selectionChanged signals and who owns the pages afterwards.
 */
#include "kit/grid/ResultTabWidget.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ResultTabWidget, InsertsAtPositionsWithTheTabsBelow)
{
    ResultTabWidget tabs;
    tabs.resize(400, 300);
    QSignalSpy changed(&tabs, &ResultTabWidget::selectionChanged);
    std::vector<QPointer<QLabel>> pages;
    // Inserting at a taken position pushes that tab right: c, d and e all ask for 2, so a,b,c
    // becomes a,b,d,c and then a,b,e,d,c.
    const int positions[] = {0, 1, 2, 2, 2};
    const char* captions[] = {"a", "b", "c", "d", "e"};
    for (int i = 0; i < 5; ++i) {
        pages.emplace_back(new QLabel(captions[i]));
        tabs.InsertItem(positions[i], captions[i], pages.back());
    }
    QStringList order;
    for (int i = 0; i < tabs.count(); ++i)
        order << tabs.tabText(i);
    EXPECT_EQ(order.join(","), "a,b,e,d,c");
    EXPECT_EQ(tabs.GetItemWindow(2), pages[4].data());

    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    EXPECT_GT(tabs.tabBar()->geometry().top(), tabs.currentWidget()->geometry().bottom());

    changed.clear();
    tabs.SetCurSel(3);
    EXPECT_EQ(tabs.GetCurSel(), 3);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 3);
    tabs.SetCurSel(3);  // no change, no signal
    EXPECT_EQ(changed.count(), 1);
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(1).center());
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(changed.count(), 2);

    tabs.DeleteAllItems();
    EXPECT_EQ(tabs.count(), 0);
    // A QPointer turns null when its object dies, so the pages must outlive their tabs; the test
    // then deletes them itself.
    for (const auto& page : pages)
        EXPECT_FALSE(page.isNull());
    for (const auto& page : pages)
        delete page.data();
}

}  // namespace
