#include "proto/Frame.h"

#include "proto/Layouts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace msg {

bool isWireField(std::string_view text) {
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
    frame.reserve(name.size() + from.size() + target.size() + 6 + SIZE_BYTES + size);
    for (std::string_view field : {name, from, target}) {
        frame.append(field);
        frame.append("\r\n");
    }
    frame.append(encodeSize(size));
    if (size != 0) {
        frame.append(static_cast<const char*>(data), size);
    }
    return frame;
}

ParseResult LineParser::feed(const uint8_t* bytes, std::size_t length, std::size_t& pos) {
    if (failure != ParseFault::None) {
        return ParseResult::Fault;
    }
    while (!done && pos < length) {
        uint8_t c = bytes[pos];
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

FrameParser::Result FrameParser::feed(const uint8_t* bytes, std::size_t length, std::size_t& used) {
    std::size_t pos = 0;
    bool sound = true;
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
    return state == State::Done ? Result::Complete : Result::NeedMore;
}

Frame FrameParser::take() {
    Frame done = std::move(frame);
    frame = Frame();
    sizeGot = 0;
    dataSize = 0;
    dataGot = 0;
    if (state == State::Done) {
        state = State::Name;
    }
    return done;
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
    uint32_t grown = std::min(dataSize, std::max({needed, capacity * 2, FIRST_BLOCK}));
    void* old = frame.data.release();
    void* moved = std::realloc(old, grown);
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
