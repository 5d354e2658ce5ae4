// WorkerPool: threads that look for tasks a while before they sleep.
#include "engine/worker_pool.h"

WorkerPool& WorkerPool::Shared()
{
    // Never destroyed: its threads may still be looking for work while the process ends.
    static WorkerPool* const pool = new WorkerPool;
    return *pool;
}

void WorkerPool::Post(std::function<void()> task)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (waiting_ > tasks_.size()) {
        tasks_.push_back(std::move(task));
        lock.unlock();
        posted_.notify_one();
        return;
    }
    std::thread(&WorkerPool::Work, this, std::move(task)).detach();
}

void WorkerPool::Work(std::function<void()> first)
{
    std::function<void()> task = std::move(first);
    const auto posted = [this] { return !tasks_.empty(); };
    for (;;) {
        task();
        task = nullptr;
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        if (!LookedFor(lock, posted))
            posted_.wait(lock, posted);
        task = std::move(tasks_.front());
        tasks_.pop_front();
        --waiting_;
    }
}
