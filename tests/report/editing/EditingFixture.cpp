/*
 * Builds the window around the report view and clears the shared ribbon registry before and after
 * each test, so that one test's bars and item sets never reach the next. The router learns its
 * application and main frame before the child frame takes the view and becomes the active
 * subwindow. Helpers then read formats, tables and command states back.
 */
#include "EditingFixture.h"

#include "kit/ribbon/RibbonRegistry.h"

#include <QAction>
#include <QMdiArea>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace reporteditingtest {

namespace {

void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& out)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            out.push_back(table);
        // Recursing right after the push puts an outer table before those nested in it.
        CollectTables(child, out);
    }
}

void ForgetMainWindowBars()
{
    RibbonRegistry::RegisterMiniBar(502, nullptr);
    RibbonRegistry::RegisterContextMenu(501, nullptr);
    for (int id : {499, 500, 2016, 2020, 2022})
        RibbonRegistry::RegisterItems(id, nullptr);
}

} // namespace

EditingTest::EditingTest() : m_app("app", &m_log), m_main("main", &m_log)
{
    ForgetMainWindowBars();
    m_router.SetApplication(&m_app);
    m_router.SetMainFrame(&m_main);
    m_frame = new CDocChildFrame(m_doc.get());
    m_frame->SetView(m_view);
    m_main.Area()->addSubWindow(m_frame);
    m_main.resize(900, 700);
    m_main.show();
    m_frame->show();
    m_main.Area()->setActiveSubWindow(m_frame);
}

EditingTest::~EditingTest()
{
    ForgetMainWindowBars();
}

QTextCharFormat EditingTest::FormatAt(int position) const
{
    QTextCursor cursor(&m_doc->TextDocument());
    // charFormat describes the character before the cursor, so character 0 is read from position
    // 1.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

std::vector<QTextTable*> EditingTest::Tables() const
{
    std::vector<QTextTable*> out;
    CollectTables(m_doc->TextDocument().rootFrame(), out);
    return out;
}

QAction* EditingTest::Updated(quint16 id)
{
    QAction* action = m_router.Action(id);
    m_router.UpdateAll();
    return action;
}

} // namespace reporteditingtest
