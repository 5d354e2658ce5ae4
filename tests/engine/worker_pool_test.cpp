// The pool's threads run every task posted, as many at once as are posted at once, also
// after waiting for a while.
#include "engine/worker_pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Tasks that each wait for all of them to have started: with fewer threads than tasks,
// the wait would time out.
TEST(WorkerPool, TasksPostedAtOnceRunAtOnce)
{
    constexpr int Tasks = 6;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::mutex mutex;
        std::condition_variable arrived;
        int started = 0;
        std::vector<std::future<bool>> sawAll;
        for (int i = 0; i < Tasks; ++i)
            sawAll.push_back(WorkerPool::Shared().Run([&] {
                std::unique_lock<std::mutex> lock(mutex);
                ++started;
                arrived.notify_all();
                return arrived.wait_for(lock, std::chrono::seconds(20), [&] { return started == Tasks; });
            }));
        for (std::future<bool>& saw : sawAll)
            EXPECT_TRUE(saw.get());
    }
}

TEST(WorkerPool, ThreadsWaitingTakeTheNextTasks)
{
    EXPECT_EQ(WorkerPool::Shared().Run([] { return 1; }).get(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::future<int> two = WorkerPool::Shared().Run([] { return 2; });
    std::future<int> three = WorkerPool::Shared().Run([] { return 3; });
    EXPECT_EQ(two.get(), 2);
    EXPECT_EQ(three.get(), 3);
}

TEST(WorkerPool, AnExceptionComesBackThroughTheFuture)
{
    std::future<int> failed = WorkerPool::Shared().Run([]() -> int { throw std::runtime_error("no"); });
    EXPECT_THROW(failed.get(), std::runtime_error);
    EXPECT_EQ(WorkerPool::Shared().Run([] { return 4; }).get(), 4) << "the thread goes on";
}

// A wait with something to run while asleep runs it until the other thread is done, and
// returns once it is.
TEST(WaitTurning, RunsWhileWaitingUntilDone)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    int turns = 0;
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
        changed.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        WaitTurning(lock, changed, [&] { return done; }, [&] { ++turns; });
        EXPECT_TRUE(done);
    }
    other.join();
    EXPECT_GE(turns, 1);
}

}  // namespace
