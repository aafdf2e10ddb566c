#pragma once

#include "document/WindowFactory.h"
#include "support/FakeShell.h"

#include <QWidget>

// A plain window standing for a result, analysis or editing frame: deleted
// when closed, and able to refuse closing as a frame with unsaved edits
// would. Logs "close <kind> accepted" or "close <kind> refused".
class TestFrame : public QWidget
{
public:
    TestFrame(WindowKind kind, CallLog* log);

    WindowKind Kind() const { return m_kind; }
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowKind m_kind;
    CallLog* m_log;
};

// The name of a kind in logs: "Equacao", "Dados", ...
const char* WindowKindName(WindowKind kind);
