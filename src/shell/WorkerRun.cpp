#include "shell/WorkerRun.h"

#include <QEventLoop>
#include <QThread>

#include <thread>

namespace {

// The blocking hand-over is ordered by a semaphore inside Qt, which
// ThreadSanitizer cannot see unless Qt itself was built for it. Under that
// sanitizer the same order is stated here, so that a real race in the
// hand-over would still be reported and the ordered one is not.
#if defined(__SANITIZE_THREAD__)
#define AMELDO_TSAN_HANDOVER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define AMELDO_TSAN_HANDOVER 1
#endif
#endif

#ifdef AMELDO_TSAN_HANDOVER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
void HandOverRelease(void* at) { __tsan_release(at); }
void HandOverAcquire(void* at) { __tsan_acquire(at); }
#else
void HandOverRelease(void*) {}
void HandOverAcquire(void*) {}
#endif

}  // namespace

WorkerRun::WorkerRun(QObject* parent) : QObject(parent) {}

WorkerRun::~WorkerRun() = default;

void WorkerRun::RunJob(const std::function<void()>& job)
{
    m_stop = false;
    m_running = true;
    std::exception_ptr error;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            job();
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    m_running = false;
    if (error)
        std::rethrow_exception(error);
}

void WorkerRun::OnUiThread(const std::function<void()>& call)
{
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    m_pending = &call;
    m_pendingError = nullptr;
    HandOverRelease(&m_pending);
    QMetaObject::invokeMethod(this, "RunPendingCall", Qt::BlockingQueuedConnection);
    HandOverAcquire(&m_pending);
    m_pending = nullptr;
    if (m_pendingError) {
        std::exception_ptr error = std::exchange(m_pendingError, nullptr);
        std::rethrow_exception(error);
    }
}

void WorkerRun::RunPendingCall()
{
    HandOverAcquire(&m_pending);
    try {
        (*m_pending)();
    } catch (...) {
        // Thrown into the event loop it would end the program.
        m_pendingError = std::current_exception();
    }
    HandOverRelease(&m_pending);
}

void WorkerRun::PostToUi(std::function<void()> call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}
