/*
 * Drives a list row of the property grid with real mouse and key events and checks when its list
 * opens, what a choice does and what leaves the value alone. The fixture shows a grid with one
 * row; the tests click or press keys, fetch the open list through OpenList() and pick from it.
 * Events are handled after each input, since the editor and its list may appear or go only then.
 */
#include "kit/PropertyGrid.h"
#include "kit/PropertyGridItem.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

// A grid shown on screen with one list row, as the options dialogs and the
// results panes have them.
class PropertyGridList : public ::testing::Test
{
protected:
    PropertyGridList()
    {
        m_grid.resize(400, 300);
        m_item = m_grid.AddChild(nullptr, std::make_unique<PropertyGridItem>(QStringLiteral("Tipo"),
                                                                            QStringLiteral("Linear")));
        for (const char* text : {"Linear", "Exponencial", "Potência"})
            m_item->AddConstraint(QString::fromUtf8(text));
        m_item->SetListOnly(listOnly);
        m_grid.show();
        // Googletest's ASSERT macros return from the function and cannot be used in a constructor,
        // hence EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_grid));
    }

    QPoint ValueCell(bool arrow) const
    {
        // Takes the value column's edges from the header, in viewport coordinates. If the column
        // starts at 150 and is 240 wide, the arrow is hit at 384 and the body at 160.
        QTreeWidget* tree = m_grid.Tree();
        const QRect row = tree->visualItemRect(tree->topLevelItem(0));
        const int left = tree->header()->sectionViewportPosition(1);
        const int right = left + tree->header()->sectionSize(1);
        return {arrow ? right - 6 : left + 10, row.center().y()};
    }

    // Clicks as a person does, then lets the click's after-effects run.
    void ClickValue(bool arrow)
    {
        QTest::mouseClick(m_grid.Tree()->viewport(), Qt::LeftButton, {}, ValueCell(arrow));
        // Handling one event may post another, so a single round might stop before the list is
        // open.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Null unless an edit is active, its editor has a combo box and the list is actually showing,
    // so the tests can use the result as proof that the list is open.
    QAbstractItemView* OpenList() const
    {
        PropertyEditor* editor = m_grid.ActiveEditor();
        if (!editor || !editor->ComboBox())
            return nullptr;
        QAbstractItemView* view = editor->ComboBox()->view();
        return view->isVisible() ? view : nullptr;
    }

    void ChooseSecondEntry(QAbstractItemView* list)
    {
        // Row 1 is "Exponencial", as the constraints were added in the constructor; the list must
        // be visible for its rectangle to be usable.
        const QModelIndex second = list->model()->index(1, 0);
        const QPoint at = list->visualRect(second).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    bool listOnly = true;
    PropertyGrid m_grid;
    PropertyGridItem* m_item = nullptr;
};

} // namespace

TEST_F(PropertyGridList, ClickOnTheArrowOpensTheListAndAClickOnAnEntryChoosesIt)
{
    for (bool arrow : {true, false}) {
        SCOPED_TRACE(arrow ? "arrow" : "body");
        // Puts the first round's choice back, so that picking "Exponencial" is a change again. The
        // spy is created afterwards and so does not count this reset.
        m_item->SetValue(QStringLiteral("Linear"));
        QSignalSpy changed(&m_grid, &PropertyGrid::ValueChanged);
        ClickValue(arrow);
        QAbstractItemView* list = OpenList();
        ASSERT_NE(list, nullptr);
        ChooseSecondEntry(list);
        EXPECT_EQ(m_item->GetValue(), QStringLiteral("Exponencial"));
        // Exactly one signal: neither opening the list nor ending the edit may report a change of
        // its own.
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST_F(PropertyGridList, KeysOpenTheListAndEscapeLeavesTheValue)
{
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Key k : {Key{Qt::Key_F4, Qt::NoModifier}, Key{Qt::Key_Down, Qt::AltModifier}}) {
        // The row is selected and the tree given the focus first, because the key goes to the tree
        // and has to find a current row there.
        m_grid.SetSelectedItem(m_item);
        m_grid.Tree()->setFocus();
        QTest::keyClick(m_grid.Tree(), k.key, k.modifiers);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        QAbstractItemView* list = OpenList();
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(m_item->GetValue(), QStringLiteral("Linear"));
        // The first Escape went to the list and may leave the editor open; this one ends the edit,
        // so the second key starts from a closed row.
        if (PropertyEditor* editor = m_grid.ActiveEditor())
            QTest::keyClick(editor->ComboBox(), Qt::Key_Escape);
        QApplication::processEvents();
    }
}

// The focus leaving for the list's own window must not end the edit, whatever
// reason the window system gives for it.
TEST_F(PropertyGridList, ListWindowTakingTheFocusKeepsTheEditor)
{
    ClickValue(true);
    QAbstractItemView* list = OpenList();
    ASSERT_NE(list, nullptr);
    PropertyEditor* editor = m_grid.ActiveEditor();
    // Not the popup reason, which would already announce a list window; the editor has to
    // recognise the case without that hint.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(editor->ComboBox(), &out);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // The same editor object must still be active, and the choice below shows that its list still
    // works too.
    EXPECT_EQ(m_grid.ActiveEditor(), editor);
    ChooseSecondEntry(list);
    EXPECT_EQ(m_item->GetValue(), QStringLiteral("Exponencial"));
}
