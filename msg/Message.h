#pragma once

#include <cstdint>
#include <string>

namespace msg {

// One message record: who sent it (a label), its name, and a data block. The
// record owns the block when size is not 0 and frees it with std::free when
// destroyed, so blocks are allocated with msg::allocBlock and its relatives
// (msg/Block.h). A block handed over within the process holds a trivially
// copyable object allocated the same way, with the object's exact size.
struct Message {
    std::string from;
    std::string name;
    void* data = nullptr;
    uint32_t size = 0;
    int valid = 0;

    Message() = default;
    Message(std::string from, std::string name, void* data, uint32_t size, int valid);
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    ~Message();
};

} // namespace msg
