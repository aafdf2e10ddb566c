#pragma once

#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// Runs one long job on a worker thread while the calling (window) thread
// keeps handling its events, so that a progress window stays responsive and
// its stop button can be pressed. Run returns when the job has ended, with
// the job's result, or rethrows on the calling thread the exception the job
// ended with. The job asks StopRequested (or hands StopFlag to an engine)
// to end early; it shows progress through OnUiThread (waits until the
// window has taken what it needs, for records valid only during the call) or
// PostToUi (does not wait).
class WorkerRun : public QObject {
    Q_OBJECT
public:
    explicit WorkerRun(QObject* parent = nullptr);
    ~WorkerRun() override;

    template <class Job>
    auto Run(Job&& job) -> std::invoke_result_t<Job&>
    {
        using Result = std::invoke_result_t<Job&>;
        if constexpr (std::is_void_v<Result>) {
            RunJob(std::function<void()>(std::forward<Job>(job)));
        } else {
            std::optional<Result> result;
            RunJob([&result, &job] { result.emplace(job()); });
            return std::move(*result);
        }
    }

    // Any thread. The request stays until the next Run starts.
    void RequestStop() { m_stop = true; }
    bool StopRequested() const { return m_stop.load(); }
    const std::atomic<bool>& StopFlag() const { return m_stop; }
    bool Running() const { return m_running; }

    // Worker side: runs `call` on the window's thread and waits for it; an
    // exception it throws comes back here. Called on the window's thread it
    // runs `call` directly.
    void OnUiThread(const std::function<void()>& call);
    // Worker side: queues `call` for the window's thread without waiting.
    void PostToUi(std::function<void()> call);

private slots:
    void RunPendingCall();

private:
    void RunJob(const std::function<void()>& job);

    std::atomic<bool> m_stop{false};
    bool m_running = false;
    // The call waited for by the worker, handed over in a member rather than
    // in a functor, so that nothing of it lives in memory Qt frees on either
    // thread.
    const std::function<void()>* m_pending = nullptr;
    std::exception_ptr m_pendingError;
};
