#pragma once

#include "document/WindowFactory.h"
#include "support/FakeShell.h"
#include "support/document/TestFrame.h"

#include <QPointer>

#include <map>
#include <set>
#include <vector>

// Makes TestFrames and logs "create <kind>", "create <kind> failed" and
// "raise <kind>". Kinds can be made unavailable, and the next creations can
// be told to return null or to throw. Frames still alive when the factory
// goes are deleted with it.
class TestWindowFactory : public WindowFactory
{
public:
    explicit TestWindowFactory(CallLog* log = nullptr) : m_log(log) {}
    ~TestWindowFactory() override;

    std::set<WindowKind> unavailable;
    int failNext = 0;  // creations that return null
    int throwNext = 0; // creations that throw

    int Created(WindowKind kind) const;
    // The frames made so far (null once deleted), oldest first.
    const std::vector<QPointer<TestFrame>>& Frames() const { return m_frames; }

    bool canCreate(WindowKind kind) const override;
    QWidget* create(WindowKind kind, CAmeldoDoc& document) override;
    void raise(QWidget* window) override;

private:
    CallLog* m_log;
    std::map<WindowKind, int> m_created;
    std::vector<QPointer<TestFrame>> m_frames;
};
