#pragma once

#include "core/qdlCalcular/SearchUi.h"

#include <condition_variable>
#include <mutex>

// The user's side of a run without any window: run() only waits for the
// worker, a failure goes to standard error.
class HeadlessSearchUi : public SearchUi {
public:
    void start(std::int64_t) override {}
    void position(int) override {}
    void bestScore(double) override {}
    void run() override;
    void finished() override;
    void failure(const std::string& text) override;

private:
    std::mutex m_Mutex;
    std::condition_variable m_Finished;
    bool m_Done = false;
};
