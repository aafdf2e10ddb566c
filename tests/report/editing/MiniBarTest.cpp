// The mini toolbar over a fresh mouse selection and, with the context menu,
// on a right click; the main window's bars are stand-ins that record where
// they were asked to show.

#include "EditingFixture.h"

#include "kit/ribbon/MiniToolBar.h"
#include "kit/ribbon/RibbonRegistry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

using namespace reporteditingtest;

namespace {

class MiniBarTest : public EditingTest
{
protected:
    MiniBarTest() : m_bar(502, QStringLiteral("MiniBar"), 120), m_menu(QStringLiteral("Context Menu"))
    {
        m_menu.addAction(QStringLiteral("Copiar"));
        RibbonRegistry::RegisterMiniBar(502, &m_bar);
        RibbonRegistry::RegisterContextMenu(501, &m_menu);
        SetText(QStringLiteral("abc def"));
        m_view->moveCursor(QTextCursor::End);
    }
    ~MiniBarTest() override
    {
        m_menu.close();
        m_bar.hide();
    }

    // The middle of the caret's place before character position.
    QPoint At(int position) const
    {
        QTextCursor cursor(&m_doc->TextDocument());
        cursor.setPosition(position);
        return m_view->cursorRect(cursor).center();
    }
    QPoint Global(const QPoint& local) const { return m_view->viewport()->mapToGlobal(local); }

    void Drag(int from, int to)
    {
        QWidget* port = m_view->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, At(from));
        QMouseEvent move(QEvent::MouseMove, At(to), Global(At(to)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(port, &move);
        QTest::mouseRelease(port, Qt::LeftButton, {}, At(to));
    }

    MiniToolBar m_bar;
    QMenu m_menu;
};

} // namespace

TEST_F(MiniBarTest, AFreshSelectionShowsTheBarAboveTheReleasePoint)
{
    QSignalSpy shown(&m_bar, &MiniToolBar::ShownAt);
    Drag(0, 3);
    ASSERT_EQ(m_view->textCursor().selectedText(), QStringLiteral("abc"));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown[0][0].toPoint(), Global(At(3)) - QPoint(0, 15));
    EXPECT_TRUE(m_bar.isVisible());

    // The same selection again (a shift-click at its end): nothing new, and
    // the bar leaves with the press.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::ShiftModifier, At(3));
    EXPECT_EQ(m_view->textCursor().selectedText(), QStringLiteral("abc"));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_FALSE(m_bar.isVisible());

    // Typing also sends it away.
    Drag(4, 7);
    ASSERT_EQ(shown.count(), 2);
    EXPECT_TRUE(m_bar.isVisible());
    QTest::keyClick(m_view, Qt::Key_End);
    EXPECT_FALSE(m_bar.isVisible());
    EXPECT_EQ(shown.count(), 2);

    // A plain click selects nothing.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, At(5));
    EXPECT_FALSE(m_view->textCursor().hasSelection());
    EXPECT_EQ(shown.count(), 2);
    EXPECT_FALSE(m_bar.isVisible());
}

TEST_F(MiniBarTest, RightClickShowsTheBarAndTheContextMenuNotTheEditors)
{
    QSignalSpy shown(&m_bar, &MiniToolBar::ShownAt);
    QSignalSpy menuShown(&m_menu, &QMenu::aboutToShow);
    const QPoint point = At(5);
    QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, point);
    ASSERT_EQ(shown.count(), 1);
    ASSERT_EQ(menuShown.count(), 1);
    EXPECT_TRUE(m_menu.isVisible());
    EXPECT_EQ(m_menu.pos(), Global(point));
    // The bar stands on the menu's top edge, at the click's x.
    const QPoint barAt = shown[0][0].toPoint();
    EXPECT_EQ(barAt.x(), Global(point).x());
    EXPECT_EQ(barAt.y() + m_bar.sizeHint().height() + 2, Global(point).y());
    EXPECT_EQ(QApplication::activePopupWidget(), &m_menu);
    EXPECT_TRUE(m_bar.isVisible());
    m_menu.close();
    EXPECT_FALSE(m_bar.isVisible());

    // The platform's context-menu request opens no menu of the editor's.
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, Global(point));
    QApplication::sendEvent(m_view->viewport(), &request);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(menuShown.count(), 1);
}

TEST_F(MiniBarTest, WithoutTheMainWindowsBarsNothingShows)
{
    QSignalSpy shown(&m_bar, &MiniToolBar::ShownAt);
    RibbonRegistry::RegisterMiniBar(502, nullptr);
    RibbonRegistry::RegisterContextMenu(501, nullptr);
    Drag(0, 3);
    EXPECT_EQ(m_view->textCursor().selectedText(), QStringLiteral("abc"));
    QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, At(5));
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}
