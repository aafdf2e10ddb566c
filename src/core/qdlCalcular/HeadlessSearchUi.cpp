/*
 * Blocks run() on a condition variable until finished() sets a flag under the same mutex.
 */
#include "core/qdlCalcular/HeadlessSearchUi.h"

#include <cstdio>

void HeadlessSearchUi::run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Finished.wait(lock, [this] { return m_Done; });
    // Cleared so that the next run() waits for a finished() of its own.
    m_Done = false;
}

void HeadlessSearchUi::finished()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Done = true;
    }
    m_Finished.notify_all();
}

void HeadlessSearchUi::failure(const std::string& text)
{
    std::fprintf(stderr, "Ameldo Windows: %s\n", text.c_str());
}
