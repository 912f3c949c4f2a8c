#pragma once

#include "proto/Block.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One message on a connection to the game server, the same in both
// directions: three text lines (message name, sender, target), each ended by
// CR LF, the data size as 4 little-endian bytes, then exactly that many bytes
// of data. Nothing separates messages; a connection carries them back to back.
namespace msg {

// A text field is shorter than this. The reading side takes each line with
// this capacity and its CR LF, so it accepts two characters fewer.
inline constexpr std::size_t FIELD_LIMIT = 300;
inline constexpr std::size_t LINE_LIMIT = FIELD_LIMIT - 2;
inline constexpr uint32_t SIZE_BYTES = 4;

struct Frame {
    std::string name;
    std::string from;
    std::string target;
    Block data;
};

// True when `text` can travel as one line: shorter than FIELD_LIMIT and free
// of the bytes that end a line or a C string, so no field can smuggle a
// message of its own onto the connection.
bool isWireField(std::string_view text);

// The 4 little-endian bytes of a data size.
std::string encodeSize(uint32_t size);

// The whole message as one buffer, ready for a single write. The caller
// checks the fields with isWireField first.
std::string encodeFrame(std::string_view name, std::string_view from, std::string_view target,
                        const void* data, uint32_t size);

enum class ParseResult { NeedMore, Complete, Fault };
enum class ParseFault { None, LineTooLong, ZeroInLine, DataTooLarge };

// Reads one text line from bytes as they arrive: at most LINE_LIMIT
// characters before the line feed, carriage returns dropped, a zero byte
// refused. Also what reads the name registration that opens a connection.
class LineParser {
public:
    // Takes bytes from bytes[pos, length) up to the line feed and advances pos.
    ParseResult feed(const uint8_t* bytes, std::size_t length, std::size_t& pos);
    // The completed line; the parser starts on the next one.
    std::string take();
    ParseFault fault() const { return failure; }
    bool isEmpty() const { return text.empty() && !done; }

private:
    std::string text;
    bool done = false;
    ParseFault failure = ParseFault::None;
};

// Reads messages from bytes as they arrive, in pieces of any length. A line
// holds at most LINE_LIMIT characters before its line feed (carriage returns
// are dropped, a zero byte is refused); a size above the parser's limit is
// refused before anything is allocated, and the data block grows with the
// bytes that arrive, so a size alone costs nothing. After a fault the parser
// takes nothing more: the connection carried something that is not a message.
class FrameParser {
public:
    using Result = ParseResult;
    using Fault = ParseFault;

    explicit FrameParser(uint32_t maxDataSize);

    // Consumes bytes up to the end of at most one message; `used` receives
    // their count. Complete: the message is ready for take(), and the bytes
    // after `used` belong to the next one. NeedMore: every byte was taken.
    Result feed(const uint8_t* bytes, std::size_t length, std::size_t& used);
    // The completed message; the parser starts on the next one.
    Frame take();

    Fault fault() const { return failure; }
    // True while part of a message has arrived but not all of it.
    bool midFrame() const { return state != State::Name || !line.isEmpty(); }

private:
    enum class State { Name, From, Target, Size, Data, Done, Failed };

    // Each takes what its part needs from bytes[pos, length) and advances
    // pos; false on a fault.
    bool takeLine(const uint8_t* bytes, std::size_t length, std::size_t& pos);
    bool takeSize(const uint8_t* bytes, std::size_t length, std::size_t& pos);
    void takeData(const uint8_t* bytes, std::size_t length, std::size_t& pos);
    // Makes room for `needed` bytes of data, growing the block geometrically
    // up to the announced size.
    void reserveData(uint32_t needed);
    bool fail(Fault why);

    uint32_t maxData;
    State state = State::Name;
    Fault failure = Fault::None;
    LineParser line;
    uint8_t sizeBytes[SIZE_BYTES] = {};
    uint32_t sizeGot = 0;
    uint32_t dataSize = 0;
    uint32_t dataGot = 0;
    Frame frame;
};

} // namespace msg
