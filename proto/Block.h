#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace msg {

// A message data block on its way to a post: allocated with std::malloc so
// that the receiving record can free it, and freed here unless released to a
// record. Sending helpers release it only when a receiver took it.
class Block {
public:
    Block() = default;
    Block(void* data, uint32_t size) : ptr(data), bytes(size) {}
    Block(Block&& other) noexcept
        : ptr(std::exchange(other.ptr, nullptr)), bytes(std::exchange(other.bytes, 0)) {}
    Block& operator=(Block&& other) noexcept {
        if (this != &other) {
            std::free(ptr);
            ptr = std::exchange(other.ptr, nullptr);
            bytes = std::exchange(other.bytes, 0);
        }
        return *this;
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() { std::free(ptr); }

    void* data() const { return ptr; }
    uint32_t size() const { return bytes; }
    uint8_t* bytesPtr() const { return static_cast<uint8_t*>(ptr); }
    // Gives up ownership (to a message record).
    void* release() {
        bytes = 0;
        return std::exchange(ptr, nullptr);
    }

    // A zero-filled block of n bytes; an empty block for n = 0.
    static Block allocate(uint32_t n) {
        if (n == 0) {
            return Block();
        }
        void* p = std::calloc(n, 1);
        if (!p) {
            throw std::bad_alloc();
        }
        return Block(p, n);
    }

    static Block copyOf(const void* data, uint32_t n) {
        Block block = allocate(n);
        if (n != 0) {
            std::memcpy(block.ptr, data, n);
        }
        return block;
    }

    // An object handed over within the process ("SELECT_COMBINATION", the
    // card index of "CARD_CHOICED"): a copy of the value. The size is the
    // object's exact size, so a receiver whose mailbox a connection can also
    // reach tells a real object from a shorter block before reading it.
    template <class T> static Block handOver(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "handed-over data is freed as raw memory");
        return copyOf(&value, sizeof(T));
    }

private:
    void* ptr = nullptr;
    uint32_t bytes = 0;
};

} // namespace msg
