#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// A fixed set of threads that run one job at a time: Run(job) calls
// job(index) once for every index 0 .. size - 1, index 0 on the calling
// thread, and returns when all are done. The first exception of a job is
// rethrown by Run.
//
// Threads are started by the first Run with its job already given, so they
// begin work as soon as they exist while the caller goes on starting the
// others; a search runs several jobs on one pool and pays for the threads
// once. An index whose thread could not be started runs on the calling
// thread after index 0, so jobs must share their work by claiming it.
//
// The threads are POSIX threads with a 4 MiB stack rather than std::thread's
// 8 MiB: the C library keeps the stacks of finished threads for reuse only up
// to 40 MiB in all, so with the default size a search on eight threads maps
// fresh stacks every time, which costs about a millisecond on a virtual
// machine - a tenth of a whole search.
class WorkerPool {
public:
    explicit WorkerPool(int size);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int Size() const { return m_Size; }
    void Run(const std::function<void(int)>& job);

private:
    struct Start {
        WorkerPool* pool;
        int index;
    };
    static void* Enter(void* start);
    void Loop(int index);

    int m_Size;
    bool m_Started = false;
    std::vector<Start> m_Starts;        // index i + 1: what thread i is started with
    std::vector<pthread_t> m_Threads;  // thread of index i + 1
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    const std::function<void(int)>* m_Job = nullptr;
    std::atomic<unsigned long> m_Generation{0};
    int m_Pending = 0;
    bool m_Stop = false;
    std::exception_ptr m_Error;
};
