// Sharing work over the CPUs the process may use, in consecutive ranges of items.
#pragma once

// Work over many items split into consecutive ranges, each run on a thread of its own,
// for the steps whose output is the ranges' outputs joined in order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct ItemRange {
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// Consecutive ranges covering [0, items): one per thread allowed (more would cost memory:
// every range's buffers end in a part-used huge page), fewer when a range would hold less
// than minItemsPerRange items or there would be more than mostRanges, always at least one.
std::vector<ItemRange> SplitIntoRanges(std::size_t items, std::size_t minItemsPerRange,
                                       std::size_t mostRanges = SIZE_MAX);

// The fewest items a range of a step holds: the step's own minimum unless Parallelism
// sets another.
std::size_t MinItemsPerRange(std::size_t stepMinimum);

// Runs work(index, range) for every range: range 0 on the calling thread, the others on
// threads of the shared WorkerPool, and returns when all are done. While others still run after its
// own range, the calling thread calls whileWaiting every few milliseconds (a window's
// message loop keeps turning). An exception of a range is rethrown afterwards, the one of
// the lowest range first. When a thread cannot be started, no later range starts, the
// ranges started run to their end, and the error is rethrown first.
void RunRanges(const std::vector<ItemRange>& ranges, const std::function<void(std::size_t, ItemRange)>& work,
               const std::function<void()>& whileWaiting = {});

// The CPUs the process may run on, as the program learns them from the system (the
// machine's count until it says): work is shared over that many threads, so neither
// threads nor their buffers grow with cores the process may not use.
void SetAllowedCpus(std::size_t count);
// The threads work is shared over: Parallelism's Threads, else the CPUs allowed.
std::size_t ThreadsAllowed();

// The most threads one RunRanges call ran at once (the calling thread included) since
// the last call of this; for tests and benchmarks of how much the work was shared.
std::size_t TakeMostThreadsRun();

// How work is shared, for tests and benchmarks: Threads 0 means one per CPU allowed;
// MinItemsPerRange 0 keeps each step's own minimum.
struct Parallelism {
    std::size_t Threads = 0;
    std::size_t MinItemsPerRange = 0;
};

// Installs a setting for the lifetime of this object.
class ScopedParallelism {
public:
    explicit ScopedParallelism(Parallelism setting);
    ~ScopedParallelism();
    ScopedParallelism(const ScopedParallelism&) = delete;
    ScopedParallelism& operator=(const ScopedParallelism&) = delete;

private:
    Parallelism previous_;
};
