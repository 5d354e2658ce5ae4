// WorkerPool: threads that wait for the next task instead of ending.
#include "engine/worker_pool.h"

#include <thread>

WorkerPool& WorkerPool::Shared()
{
    // Never destroyed: its threads may still wait for work while the process ends.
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
    for (;;) {
        task();
        task = nullptr;
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        posted_.wait(lock, [this] { return !tasks_.empty(); });
        task = std::move(tasks_.front());
        tasks_.pop_front();
        --waiting_;
    }
}
