#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that share out the work of one search. run hands every
// worker, the calling thread included as worker 0, the same job with its
// worker number and returns once all of them have finished it; the job
// shares its work out itself. The threads wait between runs and end with
// the pool.
class SearchPool {
public:
    // A pool of `workers` workers in all (at least 1): the caller and
    // workers - 1 threads of its own.
    explicit SearchPool(int workers);
    ~SearchPool();
    SearchPool(const SearchPool&) = delete;
    SearchPool& operator=(const SearchPool&) = delete;

    int size() const { return static_cast<int>(threads.size()) + 1; }
    void run(const std::function<void(int worker)>& job);

    // The workers a search uses unless told otherwise: the cores available,
    // at most 8.
    static int defaultWorkers();

private:
    void serve(int worker);

    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable finished;
    const std::function<void(int)>* current = nullptr;
    uint64_t generation = 0;
    int busy = 0;
    bool closing = false;
    std::vector<std::thread> threads;
};

} // namespace engine
