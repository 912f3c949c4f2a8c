/*
 * Converts an Invitation to and from its fixed 1504-byte record. putName and getName handle one
 * 300-byte name field. encode and decode walk the fields at the same offsets: the asked name at 0,
 * the seat at 300, and the four seat names from 304.
 */
#include "proto/Invitation.h"

#include "proto/Layouts.h"

#include <algorithm>
#include <cstring>

namespace msg {

namespace {

constexpr uint32_t SEAT_OFFSET = Invitation::NAME_BYTES;
// Seat s's name starts at 304 + s * 300, so seat 3 starts at 1204 and ends exactly at 1504.
constexpr uint32_t SEAT_NAMES_OFFSET = SEAT_OFFSET + 4;

void putName(uint8_t* field, const std::string& name) {
    // At most 299 bytes are copied, and nothing is written after them, so the last byte of the
    // field keeps the zero of the zero-filled record.
    std::size_t length = std::min<std::size_t>(name.size(), Invitation::NAME_BYTES - 1);
    std::memcpy(field, name.data(), length);
}

std::string getName(const uint8_t* field) {
    const char* chars = reinterpret_cast<const char*>(field);
    // When the field holds no zero, find stops at NAME_BYTES and the whole field becomes the name.
    return std::string(chars, std::find(chars, chars + Invitation::NAME_BYTES, '\0'));
}

} // namespace

Block Invitation::encode() const {
    Block block = Block::allocate(RECORD_BYTES);
    uint8_t* bytes = block.bytesPtr();
    putName(bytes, askedName);
    putInt32(bytes + SEAT_OFFSET, targetSeat);
    for (std::size_t seat = 0; seat < seatNames.size(); ++seat) {
        putName(bytes + SEAT_NAMES_OFFSET + seat * NAME_BYTES, seatNames[seat]);
    }
    return block;
}

std::optional<Invitation> Invitation::decode(const void* data, uint32_t size) {
    if (!data || size != RECORD_BYTES) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    Invitation invitation;
    invitation.askedName = getName(bytes);
    invitation.targetSeat = getInt32(bytes + SEAT_OFFSET);
    for (std::size_t seat = 0; seat < invitation.seatNames.size(); ++seat) {
        invitation.seatNames[seat] = getName(bytes + SEAT_NAMES_OFFSET + seat * NAME_BYTES);
    }
    return invitation;
}

} // namespace msg
