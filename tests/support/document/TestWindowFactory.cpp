/*
 * Makes test windows on demand, counts them by kind and keeps a guarded pointer to each, so that
 * frames closed earlier read as null.
 */
#include "support/document/TestWindowFactory.h"

#include <stdexcept>
#include <string>

TestWindowFactory::~TestWindowFactory()
{
    // Deleting null does nothing, so frames already gone are skipped.
    for (const QPointer<TestFrame>& frame : m_frames)
        delete frame.data();
}

int TestWindowFactory::Created(WindowKind kind) const
{
    const auto found = m_created.find(kind);
    return found == m_created.end() ? 0 : found->second;
}

bool TestWindowFactory::canCreate(WindowKind kind) const
{
    return unavailable.count(kind) == 0;
}

QWidget* TestWindowFactory::create(WindowKind kind, CAmeldoDoc&)
{
    const std::string name = WindowKindName(kind);
    // Throwing is tried first: with throwNext and failNext both 1, the first call throws, the
    // second returns null and the third makes a frame.
    if (throwNext > 0) {
        --throwNext;
        if (m_log)
            m_log->push_back("create " + name + " failed");
        throw std::runtime_error("frame resources missing");
    }
    if (failNext > 0) {
        --failNext;
        if (m_log)
            m_log->push_back("create " + name + " failed");
        return nullptr;
    }
    auto* frame = new TestFrame(kind, m_log);
    m_frames.emplace_back(frame);
    ++m_created[kind];
    if (m_log)
        m_log->push_back("create " + name);
    return frame;
}

void TestWindowFactory::raise(QWidget* window)
{
    // A window of another class is logged as "raise ?".
    auto* frame = dynamic_cast<TestFrame*>(window);
    if (m_log)
        m_log->push_back(std::string("raise ") + (frame ? WindowKindName(frame->Kind()) : "?"));
}
