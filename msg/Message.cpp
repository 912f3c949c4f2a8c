/*
 * A Message owns its data block only when its size is not 0, and frees it with std::free when
 * destroyed.
 */
#include "msg/Message.h"

#include <cstdlib>

namespace msg {

Message::Message(std::string from, std::string name, void* data, uint32_t size, int valid)
    : from(std::move(from)), name(std::move(name)), data(data), size(size), valid(valid) {}

Message::~Message() {
    if (data && size != 0) {
        std::free(data);
    }
    data = nullptr;
    size = 0;
}

} // namespace msg
