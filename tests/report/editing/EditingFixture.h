#pragma once

// The report view active in its frame inside a main window, commands
// reaching it through the router, as the ribbon sends them.

#include "../view/ReportViewFixture.h"

#include "app/CDocChildFrame.h"
#include "shell/CommandRouter.h"
#include "support/FakeShell.h"

#include <QTextCharFormat>
#include <QTextTable>

#include <vector>

namespace reporteditingtest {

class EditingTest : public reportviewtest::ReportViewTest
{
protected:
    EditingTest();
    ~EditingTest() override;

    // The format of the character at position (0-based).
    QTextCharFormat FormatAt(int position) const;
    // Every table of the report, outermost first.
    std::vector<QTextTable*> Tables() const;
    // The action after a refresh of every command's state.
    QAction* Updated(quint16 id);

    CallLog m_log;
    CommandRouter m_router;
    FakeApplication m_app;
    FakeMainFrame m_main;
    CDocChildFrame* m_frame = nullptr;
};

} // namespace reporteditingtest
