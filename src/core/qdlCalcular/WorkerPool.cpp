#include "core/qdlCalcular/WorkerPool.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr size_t kStackBytes = size_t{4} << 20;

}  // namespace

WorkerPool::WorkerPool(int size) : m_Size(std::max(1, size))
{
    m_Starts.resize(static_cast<size_t>(m_Size - 1));
    m_Threads.reserve(static_cast<size_t>(m_Size - 1));
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
        m_Generation.fetch_add(1);  // ends a spinning thread's wait at once
    }
    m_Wake.notify_all();
    for (pthread_t t : m_Threads) {
        pthread_join(t, nullptr);
    }
}

void* WorkerPool::Enter(void* start)
{
    const Start* s = static_cast<const Start*>(start);
    s->pool->Loop(s->index);
    return nullptr;
}

void WorkerPool::Run(const std::function<void(int)>& job)
{
    const int workers = m_Started ? static_cast<int>(m_Threads.size()) : m_Size - 1;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Job = &job;
        m_Pending = workers;
        m_Error = nullptr;
        m_Generation.fetch_add(1);
    }
    if (m_Started) {
        m_Wake.notify_all();
    } else {
        m_Started = true;
        pthread_attr_t attributes;
        const bool made = pthread_attr_init(&attributes) == 0;
        const bool sized = made && pthread_attr_setstacksize(&attributes, kStackBytes) == 0;
        for (int i = 1; i <= workers; ++i) {
            Start& start = m_Starts[static_cast<size_t>(i - 1)];
            start = Start{this, i};
            pthread_t thread;
            if (pthread_create(&thread, sized ? &attributes : nullptr, &Enter, &start) != 0) {
                break;
            }
            m_Threads.push_back(thread);  // capacity reserved: cannot throw
        }
        if (made) {
            pthread_attr_destroy(&attributes);
        }
        if (static_cast<int>(m_Threads.size()) < workers) {
            // Indices without a thread run here after index 0.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Pending -= workers - static_cast<int>(m_Threads.size());
        }
    }
    std::exception_ptr own;
    try {
        job(0);
        for (int i = static_cast<int>(m_Threads.size()) + 1; i < m_Size; ++i) {
            job(i);
        }
    } catch (...) {
        own = std::current_exception();
    }
    std::unique_lock<std::mutex> lock(m_Mutex);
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
    // A thread is started with its first job already given.
    unsigned long seen = 0;
    for (;;) {
        // Jobs of one search follow each other within a millisecond or so
        // (the merge's tail); waking a sleeping thread can take longer than
        // that on a virtual machine, so a thread yields in a loop for a
        // while before it sleeps. The pool's destructor ends the loop at once.
        const auto spinUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        while (m_Generation.load() == seen && std::chrono::steady_clock::now() < spinUntil) {
            std::this_thread::yield();
        }
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Wake.wait(lock, [&] { return m_Stop || m_Generation.load() != seen; });
            if (m_Stop) {
                return;
            }
            seen = m_Generation.load();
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
            if (error && !m_Error) {
                m_Error = error;
            }
            if (--m_Pending == 0) {
                m_Done.notify_one();
            }
        }
    }
}
