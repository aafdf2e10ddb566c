/*
 * Runs one job on several threads at once, the caller included, and returns when all have
 * finished. Run publishes the job under the mutex and wakes the workers, which call it with their
 * own index and count themselves off. There is room for a single job, so Run must not be called
 * concurrently or from inside a job.
 */
#include "qdlCalcular/WorkerPool.h"

#include <algorithm>

WorkerPool::WorkerPool(int size) : m_Size(std::max(1, size))
{
    m_Threads.reserve(static_cast<size_t>(m_Size - 1));
    try {
        // Workers start at 1 because index 0 is the thread that calls Run.
        for (int i = 1; i < m_Size; ++i) {
            m_Threads.emplace_back([this, i] { Loop(i); });
        }
    } catch (...) {
        // Fewer threads than asked for still do the whole job.
        m_Size = static_cast<int>(m_Threads.size()) + 1;
    }
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    for (std::thread& t : m_Threads) {
        t.join();
    }
}

void WorkerPool::Run(const std::function<void(int)>& job)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Job = &job;
        m_Pending = m_Size - 1;
        m_Error = nullptr;
        ++m_Generation;
    }
    m_Wake.notify_all();
    std::exception_ptr own;
    try {
        job(0);
    } catch (...) {
        own = std::current_exception();
    }
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The wait comes before any rethrow: workers still use the caller's job through m_Job, so
    // leaving early would let it die under them.
    m_Done.wait(lock, [this] { return m_Pending == 0; });
    m_Job = nullptr;
    if (own) {
        std::rethrow_exception(own);
    }
    if (m_Error) {
        std::rethrow_exception(m_Error);
    }
}

void WorkerPool::Loop(int index)
{
    unsigned long seen = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            // Comparing generations lets a worker that was not yet waiting still find the job, and
            // stops a spurious wake from running it twice.
            m_Wake.wait(lock, [&] { return m_Stop || m_Generation != seen; });
            if (m_Stop) {
                return;
            }
            seen = m_Generation;
            job = m_Job;
        }
        std::exception_ptr error;
        try {
            (*job)(index);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Only the first worker error is kept; one from the caller's own share takes
            // precedence in Run.
            if (error && !m_Error) {
                m_Error = error;
            }
            if (--m_Pending == 0) {
                m_Done.notify_one();
            }
        }
    }
}
