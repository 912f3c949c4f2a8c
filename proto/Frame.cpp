/*
 * Writes and reads the messages of the game connection. appendFrame lays out the three fields,
 * each with CR LF, then the size through putInt32, then the data; encodeFrame wraps it in a fresh
 * string. LineParser gathers one line across calls, and FrameParser drives it through Name, From
 * and Target, then collects the size bytes and the data into its own Frame. feedInPlace first
 * tries viewWhole, which points current at a complete plain message in one buffer instead of
 * copying it. restart clears the per-message state between messages, while a Failed parser stays
 * failed.
 */
#include "proto/Frame.h"

#include "proto/Layouts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace msg {

bool isWireField(std::string_view text) {
    // The three-byte view keeps the zero byte in the set; a plain literal would end at it.
    return text.size() < FIELD_LIMIT &&
           text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string encodeSize(uint32_t size) {
    uint8_t bytes[SIZE_BYTES];
    putInt32(bytes, static_cast<int32_t>(size));
    return std::string(reinterpret_cast<const char*>(bytes), SIZE_BYTES);
}

std::string encodeFrame(std::string_view name, std::string_view from, std::string_view target,
                        const void* data, uint32_t size) {
    std::string frame;
    appendFrame(frame, name, from, target, data, size);
    return frame;
}

void appendFrame(std::string& out, std::string_view name, std::string_view from,
                 std::string_view target, const void* data, uint32_t size) {
    // The 6 counts the CR LF after each of the three fields.
    out.reserve(out.size() + name.size() + from.size() + target.size() + 6 + SIZE_BYTES + size);
    for (std::string_view field : {name, from, target}) {
        out.append(field);
        out.append("\r\n");
    }
    uint8_t sizeBytes[SIZE_BYTES];
    putInt32(sizeBytes, static_cast<int32_t>(size));
    out.append(reinterpret_cast<const char*>(sizeBytes), SIZE_BYTES);
    // With a zero size, data may be null and is never read.
    if (size != 0) {
        out.append(static_cast<const char*>(data), size);
    }
}

ParseResult LineParser::feed(const uint8_t* bytes, std::size_t length, std::size_t& pos) {
    // A fault is permanent: later calls take no bytes and report it again.
    if (failure != ParseFault::None) {
        return ParseResult::Fault;
    }
    while (!done && pos < length) {
        uint8_t c = bytes[pos];
        // A line feed or carriage return is still taken once text holds LINE_LIMIT characters, so
        // a line of exactly that length ends normally. On a fault, pos stays on the offending
        // byte.
        if (c == '\0' || (c != '\n' && c != '\r' && text.size() >= LINE_LIMIT)) {
            failure = c == '\0' ? ParseFault::ZeroInLine : ParseFault::LineTooLong;
            return ParseResult::Fault;
        }
        ++pos;
        if (c == '\n') {
            done = true;
        } else if (c != '\r') {
            text.push_back(static_cast<char>(c));
        }
    }
    return done ? ParseResult::Complete : ParseResult::NeedMore;
}

std::string LineParser::take() {
    done = false;
    return std::exchange(text, std::string());
}

FrameParser::FrameParser(uint32_t maxDataSize) : maxData(maxDataSize) {}

namespace {

// One line of a plain message at bytes[pos, length): its text up to LINE_LIMIT
// characters, a carriage return only just before the line feed, no zero
// byte. Advances pos past the line feed.
bool plainLine(const uint8_t* bytes, std::size_t length, std::size_t& pos, std::string_view& text) {
    // LINE_LIMIT + 2 covers the longest accepted text plus CR and LF. A line feed found further on
    // means the line is too long or cut, and the byte-by-byte path decides.
    std::size_t window = std::min(length - pos, LINE_LIMIT + 2);
    const auto* feed = static_cast<const uint8_t*>(std::memchr(bytes + pos, '\n', window));
    if (!feed) {
        return false;
    }
    auto end = static_cast<std::size_t>(feed - bytes);
    // end > pos guards an empty line, which has no byte before its line feed to test.
    std::size_t textEnd = end > pos && bytes[end - 1] == '\r' ? end - 1 : end;
    std::size_t n = textEnd - pos;
    // A carriage return inside the text, which the byte path would drop, sends the message down
    // that path, so both paths give the same fields.
    if (n > LINE_LIMIT || std::memchr(bytes + pos, '\r', n) || std::memchr(bytes + pos, '\0', n)) {
        return false;
    }
    text = std::string_view(reinterpret_cast<const char*>(bytes + pos), n);
    pos = end + 1;
    return true;
}

} // namespace

FrameParser::Result FrameParser::feedInPlace(const uint8_t* bytes, std::size_t length,
                                             std::size_t& used) {
    if (state == State::Done) {
        restart();
    }
    // Only at the very start of a message, with no line partly gathered, can a whole message lie
    // at the start of these bytes.
    if (state == State::Name && line.isEmpty() && viewWhole(bytes, length, used)) {
        state = State::Done;
        inPlace = true;
        return Result::Complete;
    }
    return feed(bytes, length, used);
}

FrameParser::Result FrameParser::feed(const uint8_t* bytes, std::size_t length, std::size_t& used) {
    if (state == State::Done) {
        restart();
    }
    std::size_t pos = 0;
    bool sound = true;
    // The loop stops at Done, so one call consumes at most one message; sound turns false on a
    // fault.
    while (sound && state != State::Done && state != State::Failed && pos < length) {
        switch (state) {
        case State::Name:
        case State::From:
        case State::Target:
            sound = takeLine(bytes, length, pos);
            break;
        case State::Size:
            sound = takeSize(bytes, length, pos);
            break;
        case State::Data:
            takeData(bytes, length, pos);
            break;
        default:
            break;
        }
    }
    used = pos;
    if (state == State::Failed) {
        return Result::Fault;
    }
    if (state != State::Done) {
        return Result::NeedMore;
    }
    // current points into frame's own storage, valid until restart replaces frame.
    current = frame.view();
    return Result::Complete;
}

bool FrameParser::viewWhole(const uint8_t* bytes, std::size_t length, std::size_t& used) {
    std::size_t pos = 0;
    FrameView whole;
    if (!plainLine(bytes, length, pos, whole.name) || !plainLine(bytes, length, pos, whole.from) ||
        !plainLine(bytes, length, pos, whole.target) || length - pos < SIZE_BYTES) {
        return false;
    }
    auto size = static_cast<uint32_t>(getInt32(bytes + pos));
    pos += SIZE_BYTES;
    // Comparing against length - pos avoids the overflow that pos + size could cause.
    if (size > maxData || length - pos < size) {
        return false;
    }
    whole.data = {size == 0 ? nullptr : bytes + pos, size};
    current = whole;
    used = pos + size;
    return true;
}

Frame FrameParser::take() {
    Frame done;
    if (inPlace) {
        done.name = current.name;
        done.from = current.from;
        done.target = current.target;
        // An in-place message is copied here, because the bytes it was viewed in belong to the
        // caller.
        done.data = Block::copyOf(current.data.data(), current.data.size());
    } else {
        done = std::move(frame);
    }
    restart();
    return done;
}

void FrameParser::restart() {
    frame = Frame();
    current = FrameView();
    inPlace = false;
    sizeGot = 0;
    dataSize = 0;
    dataGot = 0;
    // Only a completed parser goes back to Name; a Failed one keeps its state.
    if (state == State::Done) {
        state = State::Name;
    }
}

bool FrameParser::takeLine(const uint8_t* bytes, std::size_t length, std::size_t& pos) {
    ParseResult result = line.feed(bytes, length, pos);
    if (result == ParseResult::Fault) {
        return fail(line.fault());
    }
    if (result == ParseResult::Complete) {
        std::string& field = state == State::Name   ? frame.name
                             : state == State::From ? frame.from
                                                    : frame.target;
        field = line.take();
        state = state == State::Name   ? State::From
                : state == State::From ? State::Target
                                       : State::Size;
    }
    return true;
}

bool FrameParser::takeSize(const uint8_t* bytes, std::size_t length, std::size_t& pos) {
    // The size may arrive split across calls; sizeBytes keeps the partial bytes, for example 1
    // byte in one call and 3 in the next.
    std::size_t n = std::min<std::size_t>(SIZE_BYTES - sizeGot, length - pos);
    std::memcpy(sizeBytes + sizeGot, bytes + pos, n);
    sizeGot += static_cast<uint32_t>(n);
    pos += n;
    if (sizeGot < SIZE_BYTES) {
        return true;
    }
    auto size = static_cast<uint32_t>(getInt32(sizeBytes));
    // Checked before the block exists: a hostile size costs nothing.
    if (size > maxData) {
        return fail(Fault::DataTooLarge);
    }
    dataSize = size;
    // A zero size completes at once, so no data block is ever allocated for it.
    state = size == 0 ? State::Done : State::Data;
    return true;
}

void FrameParser::takeData(const uint8_t* bytes, std::size_t length, std::size_t& pos) {
    std::size_t n = std::min<std::size_t>(dataSize - dataGot, length - pos);
    reserveData(dataGot + static_cast<uint32_t>(n));
    std::memcpy(frame.data.bytesPtr() + dataGot, bytes + pos, n);
    dataGot += static_cast<uint32_t>(n);
    pos += n;
    if (dataGot == dataSize) {
        state = State::Done;
    }
}

void FrameParser::reserveData(uint32_t needed) {
    constexpr uint32_t FIRST_BLOCK = 256;
    uint32_t capacity = frame.data.size();
    if (needed <= capacity) {
        return;
    }
    // Example with dataSize 1000 and pieces of 100, 200 and 700 bytes: the capacity grows 0 to 256
    // (max of 100 and 256), then 512 (twice 256 beats 300), then 1000 (1024 capped at dataSize).
    // Because growth is capped at dataSize, the block's size equals dataSize once the data is
    // complete.
    uint32_t grown = std::min(dataSize, std::max({needed, capacity * 2, FIRST_BLOCK}));
    void* old = frame.data.release();
    void* moved = std::realloc(old, grown);
    // On failure realloc leaves old allocated, so it is freed before the throw.
    if (!moved) {
        std::free(old);
        throw std::bad_alloc();
    }
    frame.data = Block(moved, grown);
}

bool FrameParser::fail(Fault why) {
    failure = why;
    state = State::Failed;
    return false;
}

} // namespace msg
