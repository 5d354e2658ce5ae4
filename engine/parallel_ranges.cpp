// Splitting work into ranges and running them on threads.
#include "engine/parallel_ranges.h"

#include "engine/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

Parallelism setting;
std::size_t allowedCpus = std::max(1u, std::thread::hardware_concurrency());
std::atomic<std::size_t> mostThreadsRun{0};

void NoteThreadsRun(std::size_t threads)
{
    std::size_t most = mostThreadsRun.load();
    while (threads > most && !mostThreadsRun.compare_exchange_weak(most, threads)) {
    }
}

// How many ranges the pool still runs for one RunRanges call.
struct Running {
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t left = 0;

    void EndOne()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        --left;
        ended.notify_all();
    }
    // Runs whileWaiting, when given, every 20 ms until none is left.
    void WaitForAll(const std::function<void()>& whileWaiting)
    {
        std::unique_lock<std::mutex> lock(mutex);
        WaitTurning(lock, ended, [this] { return left == 0; }, whileWaiting);
    }
};

void RunCatching(const std::function<void(std::size_t, ItemRange)>& work, std::size_t index, ItemRange range,
                 std::exception_ptr& error)
{
    try {
        work(index, range);
    } catch (...) {
        error = std::current_exception();
    }
}

}  // namespace

std::size_t MinItemsPerRange(std::size_t stepMinimum)
{
    return std::max<std::size_t>(1, setting.MinItemsPerRange > 0 ? setting.MinItemsPerRange : stepMinimum);
}

std::vector<ItemRange> SplitIntoRanges(std::size_t items, std::size_t minItemsPerRange, std::size_t mostRanges)
{
    const std::size_t minimum = MinItemsPerRange(minItemsPerRange);
    const std::size_t count =
        std::clamp<std::size_t>(items / minimum, 1, std::max<std::size_t>(1, std::min(ThreadsAllowed(), mostRanges)));
    std::vector<ItemRange> ranges(count);
    for (std::size_t i = 0; i < count; ++i)
        ranges[i] = {items * i / count, items * (i + 1) / count};
    return ranges;
}

void RunRanges(const std::vector<ItemRange>& ranges, const std::function<void(std::size_t, ItemRange)>& work,
               const std::function<void()>& whileWaiting)
{
    NoteThreadsRun(ranges.size());
    std::vector<std::exception_ptr> errors(ranges.size());
    // Shared with the ranges run by the pool, each of which may still hold it a moment
    // after the calling thread has seen it end.
    const auto running = std::make_shared<Running>();
    // A thread that cannot be started ends the starting, but range 0 still runs before
    // the error is given: a range may wait for the ones before it, which all run.
    std::exception_ptr notStarted;
    try {
        for (std::size_t i = 1; i < ranges.size(); ++i) {
            {
                const std::lock_guard<std::mutex> lock(running->mutex);
                ++running->left;
            }
            try {
                WorkerPool::Shared().Post([running, &work, i, range = ranges[i], &error = errors[i]] {
                    RunCatching(work, i, range, error);
                    running->EndOne();
                });
            } catch (...) {
                running->EndOne();
                throw;
            }
        }
    } catch (...) {
        notStarted = std::current_exception();
    }
    if (!ranges.empty())
        RunCatching(work, 0, ranges[0], errors[0]);
    running->WaitForAll(whileWaiting);
    if (notStarted)
        std::rethrow_exception(notStarted);
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

void SetAllowedCpus(std::size_t count)
{
    allowedCpus = std::max<std::size_t>(count, 1);
}

std::size_t ThreadsAllowed()
{
    return setting.Threads > 0 ? setting.Threads : allowedCpus;
}

std::size_t TakeMostThreadsRun()
{
    return mostThreadsRun.exchange(0);
}

ScopedParallelism::ScopedParallelism(Parallelism newSetting) : previous_(setting)
{
    setting = newSetting;
}

ScopedParallelism::~ScopedParallelism()
{
    setting = previous_;
}
