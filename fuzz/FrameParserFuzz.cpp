// Feeds arbitrary bytes to the message parser twice: whole, reading plain
// messages in place, and in small pieces, gathering every message. Both must give the same messages
// and end the same way, without reading or writing out of bounds.
#include "proto/Frame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What one parse produced: every message flattened to text, the parser's final fault, and whether
// it stopped inside a frame.
struct Outcome {
    std::vector<std::string> messages;
    msg::ParseFault fault = msg::ParseFault::None;
    bool midFrame = false;
};

// Name, from and target each get a line feed after them, then the raw data follows, so the two
// runs can compare messages as strings.
std::string flatten(const msg::FrameView& view) {
    std::string text;
    for (std::string_view field : {view.name, view.from, view.target}) {
        text.append(field);
        text.push_back('\n');
    }
    text.append(static_cast<const char*>(view.data.data()), view.data.size());
    return text;
}

Outcome parse(const uint8_t* data, std::size_t size, std::size_t piece, bool inPlace) {
    msg::FrameParser parser(1024);
    Outcome out;
    for (std::size_t start = 0; start < size; start += piece) {
        std::size_t length = std::min(piece, size - start);
        std::size_t offset = 0;
        msg::ParseResult result = msg::ParseResult::NeedMore;
        // After a complete message the loop feeds the rest of the piece, since one call may stop
        // at a frame's end with bytes still unused.
        do {
            std::size_t used = 0;
            result = inPlace ? parser.feedInPlace(data + start + offset, length - offset, used)
                             : parser.feed(data + start + offset, length - offset, used);
            offset += used;
            if (result == msg::ParseResult::Complete) {
                out.messages.push_back(flatten(parser.view()));
            }
        } while (result == msg::ParseResult::Complete && offset < length);
        if (result == msg::ParseResult::Fault) {
            break;
        }
    }
    out.fault = parser.fault();
    out.midFrame = parser.midFrame();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte sets the piece size, from 1 to 7, and is not parsed itself: a first byte of
    // 10 gives pieces of 4.
    std::size_t piece = 1 + data[0] % 7;
    // Passing size as the piece feeds all the remaining size - 1 bytes in one call.
    Outcome whole = parse(data + 1, size - 1, size, true);
    Outcome pieces = parse(data + 1, size - 1, piece, false);
    if (whole.messages != pieces.messages || whole.fault != pieces.fault ||
        whole.midFrame != pieces.midFrame) {
        // Any difference aborts, which the fuzzer reports as a crash.
        std::abort();
    }
    return 0;
}
