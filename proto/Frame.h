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

// A message's data where it lies, owned by someone else.
struct DataView {
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;

    const void* data() const { return bytes; }
    uint32_t size() const { return length; }
};

// A message's fields where they lie: in the bytes a parser was fed, or in
// the parser's own storage. It lives as long as those bytes do.
struct FrameView {
    std::string_view name;
    std::string_view from;
    std::string_view target;
    DataView data;
};

struct Frame {
    std::string name;
    std::string from;
    std::string target;
    Block data;

    FrameView view() const { return {name, from, target, {data.bytesPtr(), data.size()}}; }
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
// The same, added at the end of `out`.
void appendFrame(std::string& out, std::string_view name, std::string_view from,
                 std::string_view target, const void* data, uint32_t size);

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

    // Consumes bytes up to the end of at most one message, gathering it in
    // the parser's own storage; `used` receives their count. Complete: the
    // message is ready for view() or take(), and the bytes after `used`
    // belong to the next one; the next feed forgets it. NeedMore: every byte
    // was taken.
    Result feed(const uint8_t* bytes, std::size_t length, std::size_t& used);
    // The same, except that a plain message lying whole in the bytes (no
    // carriage return but the one ending each line) is not copied: view()
    // and take() read it where it lies, so the bytes must stay as they are
    // until then. Only a message cut across pieces, or an odd one, is
    // gathered; what is accepted and refused is the same as feed's.
    Result feedInPlace(const uint8_t* bytes, std::size_t length, std::size_t& used);
    // The completed message, valid until the next feed or take.
    const FrameView& view() const { return current; }
    // The completed message as a copy of its own; the parser starts on the
    // next one.
    Frame take();

    Fault fault() const { return failure; }
    // True while part of a message has arrived but not all of it.
    bool midFrame() const { return state != State::Name || !line.isEmpty(); }

private:
    enum class State { Name, From, Target, Size, Data, Done, Failed };

    // A plain message whole at the start of bytes, viewed where it lies;
    // false when there is none (the byte-by-byte path then decides).
    bool viewWhole(const uint8_t* bytes, std::size_t length, std::size_t& used);
    // Forgets the completed message.
    void restart();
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
    FrameView current;
    // The completed message lies in the bytes fed, not in `frame`.
    bool inPlace = false;
};

} // namespace msg
