#include "support/TickCount.h"

#include <chrono>
#include <mutex>

namespace {

std::mutex sourceMutex;
std::function<uint32_t()> tickSource;

uint32_t steadyMilliseconds() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace

// The source runs while the mutex is held, so it must not call getTickCount or setTickCountSource.
// The steady clock's milliseconds are cut to their low 32 bits, which causes the wrap.
uint32_t getTickCount() {
    std::lock_guard<std::mutex> lock(sourceMutex);
    return tickSource ? tickSource() : steadyMilliseconds();
}

void setTickCountSource(std::function<uint32_t()> source) {
    std::lock_guard<std::mutex> lock(sourceMutex);
    tickSource = std::move(source);
}
