// The search's thread pool: every index once per job, the threads started
// once for all the jobs of a search, and a worker's failure reported.
#include "core/qdlCalcular/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// Runs three jobs on each pool and records, per index, how often it was called and on which
// thread. The calls only write to their own slot, so the plain vector of ids needs no lock; it is
// read after Run returns.
TEST(WorkerPool, EveryIndexOncePerJobOnThreadsStartedOnce)
{
    // With size 1 there is no index besides 0, so the whole job runs on the calling thread.
    for (int size : {1, 3, 8}) {
        WorkerPool pool(size);
        ASSERT_EQ(pool.Size(), size);
        std::vector<std::thread::id> firstRun(static_cast<size_t>(size));
        for (int run = 0; run < 3; ++run) {
            std::vector<std::atomic<int>> calls(static_cast<size_t>(size));
            std::vector<std::thread::id> ids(static_cast<size_t>(size));
            pool.Run([&](int index) {
                calls[static_cast<size_t>(index)].fetch_add(1);
                ids[static_cast<size_t>(index)] = std::this_thread::get_id();
            });
            for (int i = 0; i < size; ++i) {
                EXPECT_EQ(calls[static_cast<size_t>(i)].load(), 1) << size << " " << i;
            }
            EXPECT_EQ(ids[0], std::this_thread::get_id());
            if (run == 0) {
                firstRun = ids;
            } else {
                // Compared position by position: each index must stay on the thread it had in the
                // first job, not just somewhere in the same set.
                EXPECT_EQ(ids, firstRun) << "a job ran on a thread started for it";
            }
        }
    }
}

TEST(WorkerPool, WorkersShareClaimedWork)
{
    WorkerPool pool(4);
    std::atomic<int> next{0};
    std::vector<std::atomic<int>> done(1000);
    pool.Run([&](int) {
        // fetch_add hands out each number once; a worker stops at its first number from 1000 up,
        // so four workers leave next at 1004.
        for (int i = next.fetch_add(1); i < 1000; i = next.fetch_add(1)) {
            done[static_cast<size_t>(i)].fetch_add(1);
        }
    });
    for (const auto& d : done) {
        ASSERT_EQ(d.load(), 1);
    }
}

TEST(WorkerPool, FailureOfAWorkerIsRethrownAndThePoolGoesOn)
{
    WorkerPool pool(4);
    EXPECT_THROW(pool.Run([](int index) {
        if (index == 2) {
            throw std::runtime_error("worker");
        }
    }),
                 std::runtime_error);
    // Index 0 runs on the calling thread, index 2 above on another. The different exception type
    // shows that the first job's error is not thrown again here.
    EXPECT_THROW(pool.Run([](int index) {
        if (index == 0) {
            throw std::logic_error("caller");
        }
    }),
                 std::logic_error);
    std::atomic<int> calls{0};
    pool.Run([&](int) { calls.fetch_add(1); });
    EXPECT_EQ(calls.load(), 4);
}
