#pragma once

#include "proto/Block.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace msg {

// The invitation that fills a seat of an online table, carried by "ASK_USER",
// "USER_HAVE_ACCEPTED" and "USER_HAVE_REJECTED" as a 1504-byte record: the
// invited name (300 bytes, zero-terminated), the offered seat (int, the
// inviter's numbering, or -1), then the names of seats 0 to 3 (300 bytes
// each; seat 0 is the inviter, an empty name a free seat).
struct Invitation {
    static constexpr uint32_t NAME_BYTES = 300;
    static constexpr uint32_t RECORD_BYTES = NAME_BYTES + 4 + 4 * NAME_BYTES; // 1504

    std::string askedName;
    int32_t targetSeat = 0;
    std::array<std::string, 4> seatNames;

    // The zero-filled record; names longer than 299 bytes are cut so that
    // each field keeps its terminating zero.
    Block encode() const;
    // Refuses a record of any other size; a name field without a zero is cut
    // at its 300 bytes.
    static std::optional<Invitation> decode(const void* data, uint32_t size);

    bool operator==(const Invitation&) const = default;
};

} // namespace msg
