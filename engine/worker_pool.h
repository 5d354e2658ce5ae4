// Threads kept between the steps of a conversion, so that a step shared over the CPUs
// does not start threads of its own, and the wait of the thread that handed them work.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

// Runs tasks on threads it keeps, started as tasks outnumber the threads waiting for one
// and never ended: there are at most as many as tasks ran at once. A conversion shares
// half a dozen steps over the CPUs; threads started for each cost a small file's
// conversion a quarter of its time on a virtual machine.
class WorkerPool {
public:
    // The pool RunRanges and the export's background work share. It lives until the
    // process ends, its threads with it.
    static WorkerPool& Shared();

    // Runs task on a thread of the pool; task must not throw. Throws what starting a
    // thread throws, task then not run.
    void Post(std::function<void()> task);
    // Runs work on a thread of the pool, its result or exception given by the future.
    template <typename Work>
    auto Run(Work work) -> std::future<decltype(work())>
    {
        auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
        auto result = task->get_future();
        Post([task] { (*task)(); });
        return result;
    }

private:
    WorkerPool() = default;
    void Work(std::function<void()> first);

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> tasks_;
    std::size_t waiting_ = 0;  // threads waiting for a task
};

// Waits with lock held until done(); while waiting, runs whileWaiting (when given) every
// 20 ms, the lock let go, so that a window's message loop keeps turning.
template <typename Done>
void WaitTurning(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, Done done,
                 const std::function<void()>& whileWaiting)
{
    if (!whileWaiting) {
        changed.wait(lock, done);
        return;
    }
    while (!changed.wait_for(lock, std::chrono::milliseconds(20), done)) {
        lock.unlock();
        whileWaiting();
        lock.lock();
    }
}
