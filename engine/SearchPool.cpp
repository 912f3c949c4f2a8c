// The search's threads.
#include "engine/SearchPool.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int mostWorkers = 8;

} // namespace

SearchPool::SearchPool(int workers) {
    // Worker 0 is the caller of run, so the threads get numbers 1 to workers - 1; a count of 0 or
    // less starts no thread.
    for (int worker = 1; worker < std::max(1, workers); ++worker) {
        threads.emplace_back([this, worker] { serve(worker); });
    }
}

SearchPool::~SearchPool() {
    {
        std::lock_guard<std::mutex> guard(lock);
        // Setting this under the lock means a thread between its check and its wait cannot miss
        // the wake-up.
        closing = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

int SearchPool::defaultWorkers() {
    // hardware_concurrency may return 0 when it cannot tell, and the clamp turns that into 1.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 1, mostWorkers);
}

void SearchPool::run(const std::function<void(int worker)>& job) {
    {
        std::lock_guard<std::mutex> guard(lock);
        current = &job;
        // busy counts only the pool's threads, because the caller's share, job(0), runs on this
        // thread before the wait.
        busy = static_cast<int>(threads.size());
        // A new generation lets each thread tell this run apart from the last one it served.
        ++generation;
    }
    wake.notify_all();
    job(0);
    std::unique_lock<std::mutex> guard(lock);
    finished.wait(guard, [this] { return busy == 0; });
    current = nullptr;
}

void SearchPool::serve(int worker) {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [this, seen] { return closing || generation != seen; });
            if (closing) {
                return;
            }
            seen = generation;
            job = current;
        }
        (*job)(worker);
        std::lock_guard<std::mutex> guard(lock);
        // The last thread to finish its share wakes run.
        if (--busy == 0) {
            finished.notify_one();
        }
    }
}

} // namespace engine
