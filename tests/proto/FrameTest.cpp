/*
 * Tests the wire framing: encodeFrame writes three CRLF-ended lines (name, sender, target), a
 * four-byte size and the data, and FrameParser reads them back one message per completed feed.
 * feed copies what it reads into its own storage, while feedInPlace can view a message that
 * arrived whole inside the caller's bytes. The constructor argument caps the data size. The helper
 * `parse` drives both modes through arbitrary pieces so the tests can check that splitting never
 * changes the result.
 */
#include "proto/Frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace msg;

namespace {

struct Parsed {
    std::vector<Frame> frames;
    // Holds the result of the final feed call, so callers can tell a clean end, a pending message
    // or a fault.
    FrameParser::Result last = FrameParser::Result::NeedMore;
};

// Feeds `bytes` in pieces of `piece` bytes (all at once for 0), taking every
// completed message; in place or gathered.
Parsed parse(FrameParser& parser, const std::string& bytes, std::size_t piece = 0,
             bool inPlace = false) {
    Parsed out;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // A piece of 0 means the whole input in one pass; empty input skips the loop and `last` stays
    // NeedMore.
    std::size_t step = piece == 0 ? bytes.size() : piece;
    for (std::size_t start = 0; start < bytes.size(); start += step) {
        std::size_t length = std::min(step, bytes.size() - start);
        std::size_t offset = 0;
        // Each feed stops after one message and reports the bytes it used, so the loop feeds again
        // while a message completed and bytes remain; one 64-byte piece can hold the end of one
        // message and the start of the next.
        do {
            std::size_t used = 0;
            out.last = inPlace ? parser.feedInPlace(data + start + offset, length - offset, used)
                               : parser.feed(data + start + offset, length - offset, used);
            offset += used;
            if (out.last == FrameParser::Result::Complete) {
                out.frames.push_back(parser.take());
            }
        } while (out.last == FrameParser::Result::Complete && offset < length);
        // After a fault the parser takes nothing more, so feeding stops.
        if (out.last == FrameParser::Result::Fault) {
            break;
        }
    }
    return out;
}

std::string dataOf(const Frame& frame) {
    return std::string(static_cast<const char*>(frame.data.data()), frame.data.size());
}

} // namespace

// 25 bytes: "RECEVED_CARDS\r\n" is 15, each one-letter line is 3, and the size of an empty payload
// is four zero bytes.
TEST(Frame, EncodesThreeLinesTheSizeAndTheData) {
    EXPECT_EQ(encodeFrame("RECEVED_CARDS", "X", "X", nullptr, 0),
              std::string("RECEVED_CARDS\r\nX\r\nX\r\n\0\0\0\0", 25));
    const std::string record(1504, 'r');
    EXPECT_EQ(encodeFrame("ASK_USER", "me", "you", record.data(), 1504),
              "ASK_USER\r\nme\r\nyou\r\n" + std::string("\xE0\x05\x00\x00", 4) + record);
}

// A field is at most 299 characters, with no CR, LF or zero byte; the empty field is accepted.
TEST(Frame, WireFieldsFitOneLine) {
    EXPECT_TRUE(isWireField(std::string(299, 'n')));
    EXPECT_TRUE(isWireField(""));
    for (const std::string& refused : {std::string(300, 'n'), std::string("a\rb"),
                                       std::string("a\nb"), std::string("a\0b", 3)}) {
        EXPECT_FALSE(isWireField(refused)) << refused.size();
    }
}

// Whatever pieces the bytes arrive in, the same messages come out.
TEST(FrameParser, ReadsBackToBackMessagesInAnyPieces) {
    // The payload holds CR, LF and zero bytes, so it must be read by its size and not as lines.
    std::string binary("\x00\x01\r\n\xFF", 5);
    std::string stream = encodeFrame("INFO", "server", "MainGame", "hello", 5) +
                         encodeFrame("ALL_USER_HAVE_CARDS", "s", "X", nullptr, 0) +
                         encodeFrame("CARD_CHOICED", "A", "B", binary.data(), 5);
    // Pieces of 1, 2, 3 and 7 cut the stream everywhere; 64 spans message boundaries; 0 feeds it
    // whole.
    for (std::size_t piece : {0, 1, 2, 3, 7, 64}) {
        for (bool inPlace : {false, true}) {
            SCOPED_TRACE(testing::Message() << piece << (inPlace ? " in place" : ""));
            FrameParser parser(1024);
            Parsed out = parse(parser, stream, piece, inPlace);
            ASSERT_EQ(out.frames.size(), 3u);
            EXPECT_EQ(out.frames[0].name, "INFO");
            EXPECT_EQ(out.frames[0].from, "server");
            EXPECT_EQ(out.frames[0].target, "MainGame");
            EXPECT_EQ(dataOf(out.frames[0]), "hello");
            EXPECT_EQ(out.frames[1].name, "ALL_USER_HAVE_CARDS");
            // An empty payload leaves a null data pointer.
            EXPECT_EQ(out.frames[1].data.data(), nullptr);
            EXPECT_EQ(dataOf(out.frames[2]), binary);
            EXPECT_FALSE(parser.midFrame());
        }
    }
}

// The limit is 16 bytes. A line takes 298 characters before its CRLF, and extra CRs before the LF
// are dropped without counting; a size above the limit faults as soon as the size is read, before
// any data.
TEST(FrameParser, RefusesWhatIsNotAMessage) {
    using F = FrameParser::Fault;
    const struct {
        const char* what;
        std::string bytes;
        F fault;
    } cases[] = {
        {"298 characters fit a line", std::string(298, 'n') + "\r\nf\r\nt\r\n" + encodeSize(0),
         F::None},
        {"carriage returns are dropped, not counted",
         std::string(298, 'n') + "\r\r\r\nf\r\nt\r\n" + encodeSize(0), F::None},
        {"299 characters overrun", "N\r\n" + std::string(299, 'f') + "\r\nt\r\n", F::LineTooLong},
        {"a zero byte in a line", std::string("IN\0FO\r\n", 7), F::ZeroInLine},
        {"the largest size", "N\r\nf\r\nt\r\n" + encodeSize(16) + std::string(16, 'd'), F::None},
        {"a size above the limit", "N\r\nf\r\nt\r\n" + encodeSize(17), F::DataTooLarge},
        {"a size near 4 GiB", "N\r\nf\r\nt\r\n" + encodeSize(0xFFFFFFFF), F::DataTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FrameParser parser(16);
        Parsed out = parse(parser, c.bytes);
        EXPECT_EQ(parser.fault(), c.fault);
        EXPECT_EQ(out.frames.size(), c.fault == F::None ? 1u : 0u);
        if (c.fault != F::None) {
            // Nothing more is taken after a fault.
            std::size_t used = 99;
            const uint8_t more[] = {'A', '\n'};
            EXPECT_EQ(parser.feed(more, 2, used), FrameParser::Result::Fault);
            EXPECT_EQ(used, 0u);
        }
    }
}

TEST(FrameParser, TellsAMessageCutOffFromAClean) {
    const std::string whole = encodeFrame("INFO", "s", "X", "text", 4);
    // Every proper prefix, from 1 byte up to one short of the whole, leaves the parser mid-message
    // with nothing taken.
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        FrameParser parser(64);
        Parsed out = parse(parser, whole.substr(0, cut));
        EXPECT_TRUE(out.frames.empty()) << cut;
        EXPECT_TRUE(parser.midFrame()) << cut;
    }
    FrameParser parser(64);
    EXPECT_FALSE(parser.midFrame());
    EXPECT_EQ(parse(parser, whole).frames.size(), 1u);
    EXPECT_FALSE(parser.midFrame());
}

// A message that arrives whole is read where it lies; one cut across pieces
// is gathered, and reads the same.
TEST(FrameParser, ViewsAWholeMessageWhereItLies) {
    const std::string stream = encodeFrame("CARD_CHOICED", "ann", "ann", "\x01\x02", 2) +
                               encodeFrame("ASKING", "bob", "bob", nullptr, 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    auto inStream = [&](const void* p) {
        const auto* at = static_cast<const uint8_t*>(p);
        return at >= bytes && at < bytes + stream.size();
    };
    FrameParser parser(64);
    std::size_t used = 0;
    // Feeding the whole stream completes the first message only; `used` counts its bytes, so the
    // second feed starts at bytes + used.
    ASSERT_EQ(parser.feedInPlace(bytes, stream.size(), used), FrameParser::Result::Complete);
    const FrameView& first = parser.view();
    EXPECT_EQ(first.name, "CARD_CHOICED");
    EXPECT_EQ(first.from, "ann");
    EXPECT_EQ(first.target, "ann");
    ASSERT_EQ(first.data.size(), 2u);
    EXPECT_TRUE(inStream(first.name.data()));
    EXPECT_TRUE(inStream(first.data.data()));
    std::size_t more = 0;
    ASSERT_EQ(parser.feedInPlace(bytes + used, stream.size() - used, more),
              FrameParser::Result::Complete);
    EXPECT_EQ(used + more, stream.size());
    EXPECT_EQ(parser.view().name, "ASKING");
    EXPECT_EQ(parser.view().data.data(), nullptr);
    EXPECT_TRUE(inStream(parser.view().from.data()));

    // Cut after the first line: the rest is gathered by the parser.
    FrameParser cut(64);
    // 14 bytes end right after "CARD_CHOICED\r\n", so the first line arrives alone and the rest is
    // gathered into the parser's storage.
    ASSERT_EQ(cut.feedInPlace(bytes, 14, used), FrameParser::Result::NeedMore);
    ASSERT_EQ(cut.feedInPlace(bytes + 14, stream.size() - 14, more), FrameParser::Result::Complete);
    EXPECT_EQ(cut.view().name, "CARD_CHOICED");
    EXPECT_EQ(cut.view().target, "ann");
    EXPECT_FALSE(inStream(cut.view().target.data()));
    EXPECT_EQ(std::string(static_cast<const char*>(cut.view().data.data()), 2), "\x01\x02");
    // take hands over an owned copy and leaves the parser at a clean boundary.
    Frame kept = cut.take();
    EXPECT_EQ(kept.from, "ann");
    EXPECT_FALSE(cut.midFrame());

    // Plain feed always gathers: what it hands over outlives the bytes.
    std::string copy = stream;
    FrameParser gathering(64);
    ASSERT_EQ(gathering.feed(reinterpret_cast<const uint8_t*>(copy.data()), copy.size(), used),
              FrameParser::Result::Complete);
    // The source is overwritten after feed returns, yet the view still reads the original bytes.
    copy.assign(copy.size(), 'x');
    EXPECT_EQ(gathering.view().name, "CARD_CHOICED");
    EXPECT_EQ(gathering.take().target, "ann");
}

// Odd bytes read whole (where the parser may view them in place) give the
// same messages and the same fault as read one byte at a time.
TEST(FrameParser, WholeAndByteByByteAgree) {
    // The shared tail is sender, target, a size of 3 and "abc". The inputs cover bare LF, extra
    // CRs, a CR inside a line, an empty name, the 298 and 299 length edges, a zero byte, a size
    // above 16, data cut short, and a good message followed by an odd one.
    const std::string tail = "f\r\nt\r\n" + encodeSize(3) + "abc";
    const std::string inputs[] = {
        "N\r\n" + tail,
        "N\n" + tail,
        "N\r\r\n" + tail,
        "N\rX\r\n" + tail,
        "\r\n" + tail,
        std::string(298, 'n') + "\r\n" + tail,
        std::string(298, 'n') + "\r\r\n" + tail,
        std::string(299, 'n') + "\r\n" + tail,
        std::string(299, 'n') + "\n" + tail,
        std::string("N\0\r\n", 4) + tail,
        "N\r\nf\r\nt\r\n" + encodeSize(17) + std::string(17, 'd'),
        "N\r\nf\r\nt\r\n" + encodeSize(3) + "ab",
        encodeFrame("A", "b", "c", "xyz", 3) + "N\rX\r\n" + tail + encodeFrame("D", "", "", "", 0),
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(testing::PrintToString(input.substr(0, 40)));
        FrameParser whole(16);
        FrameParser pieces(16);
        Parsed a = parse(whole, input, 0, true);
        Parsed b = parse(pieces, input, 1);
        EXPECT_EQ(whole.fault(), pieces.fault());
        EXPECT_EQ(whole.midFrame(), pieces.midFrame());
        ASSERT_EQ(a.frames.size(), b.frames.size());
        for (std::size_t i = 0; i < a.frames.size(); ++i) {
            EXPECT_EQ(a.frames[i].name, b.frames[i].name);
            EXPECT_EQ(a.frames[i].from, b.frames[i].from);
            EXPECT_EQ(a.frames[i].target, b.frames[i].target);
            EXPECT_EQ(dataOf(a.frames[i]), dataOf(b.frames[i]));
        }
    }
}
