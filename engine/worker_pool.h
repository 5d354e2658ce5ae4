// Threads kept between the steps of a conversion, and waits that look before they
// sleep, so that a step shared over the CPUs does not wait for a CPU to wake.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

// On a virtual machine a thread started, or woken from sleep, on a CPU that has been
// idle for a millisecond runs only about 3 ms later (the host wakes the CPU first),
// longer than many a step takes. A thread that waits for a step's end, or for the next
// task, therefore first looks for it this long, its CPU awake: longer than the steps of
// a conversion leave a thread idle between them, short beside a person's pause between
// two conversions.
inline constexpr auto LookingTime = std::chrono::milliseconds(20);

// True once done() holds, looked for with lock held until LookingTime has passed and let
// go between looks, so another thread ready on the CPU may run; false if it still does not.
template <typename Done>
bool LookedFor(std::unique_lock<std::mutex>& lock, Done done)
{
    const auto until = std::chrono::steady_clock::now() + LookingTime;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
    }
    return true;
}

// Waits with lock held until done(), looking first, then asleep on changed; while asleep,
// runs whileWaiting (when given) every 20 ms, the lock let go, so that a window's message
// loop keeps turning.
template <typename Done>
void AwaitLooking(std::unique_lock<std::mutex>& lock, std::condition_variable& changed, Done done,
                  const std::function<void()>& whileWaiting = {})
{
    if (LookedFor(lock, done))
        return;
    if (!whileWaiting) {
        changed.wait(lock, done);
        return;
    }
    while (!done()) {
        lock.unlock();
        whileWaiting();
        lock.lock();
        changed.wait_for(lock, std::chrono::milliseconds(20), done);
    }
}

// Waits until future is ready, looking first.
template <typename T>
void AwaitLooking(const std::future<T>& future)
{
    const auto until = std::chrono::steady_clock::now() + LookingTime;
    while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    future.wait();
}

// Runs tasks on threads it keeps, started as tasks outnumber the threads waiting for one
// and never ended: there are at most as many as tasks ran at once. A thread that has run
// a task looks for the next one before it sleeps.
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
    std::size_t waiting_ = 0;  // threads between tasks, looking or asleep
};
