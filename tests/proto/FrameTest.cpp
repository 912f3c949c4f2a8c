#include "proto/Frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace msg;

namespace {

struct Parsed {
    std::vector<Frame> frames;
    FrameParser::Result last = FrameParser::Result::NeedMore;
};

// Feeds `bytes` in pieces of `piece` bytes (all at once for 0), taking every
// completed message.
Parsed parse(FrameParser& parser, const std::string& bytes, std::size_t piece = 0) {
    Parsed out;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::size_t step = piece == 0 ? bytes.size() : piece;
    for (std::size_t start = 0; start < bytes.size(); start += step) {
        std::size_t length = std::min(step, bytes.size() - start);
        std::size_t offset = 0;
        do {
            std::size_t used = 0;
            out.last = parser.feed(data + start + offset, length - offset, used);
            offset += used;
            if (out.last == FrameParser::Result::Complete) {
                out.frames.push_back(parser.take());
            }
        } while (out.last == FrameParser::Result::Complete && offset < length);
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

TEST(Frame, EncodesThreeLinesTheSizeAndTheData) {
    EXPECT_EQ(encodeFrame("RECEVED_CARDS", "X", "X", nullptr, 0),
              std::string("RECEVED_CARDS\r\nX\r\nX\r\n\0\0\0\0", 25));
    const std::string record(1504, 'r');
    EXPECT_EQ(encodeFrame("ASK_USER", "me", "you", record.data(), 1504),
              "ASK_USER\r\nme\r\nyou\r\n" + std::string("\xE0\x05\x00\x00", 4) + record);
}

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
    std::string binary("\x00\x01\r\n\xFF", 5);
    std::string stream = encodeFrame("INFO", "server", "MainGame", "hello", 5) +
                         encodeFrame("ALL_USER_HAVE_CARDS", "s", "X", nullptr, 0) +
                         encodeFrame("CARD_CHOICED", "A", "B", binary.data(), 5);
    for (std::size_t piece : {0, 1, 2, 3, 7, 64}) {
        SCOPED_TRACE(piece);
        FrameParser parser(1024);
        Parsed out = parse(parser, stream, piece);
        ASSERT_EQ(out.frames.size(), 3u);
        EXPECT_EQ(out.frames[0].name, "INFO");
        EXPECT_EQ(out.frames[0].from, "server");
        EXPECT_EQ(out.frames[0].target, "MainGame");
        EXPECT_EQ(dataOf(out.frames[0]), "hello");
        EXPECT_EQ(out.frames[1].name, "ALL_USER_HAVE_CARDS");
        EXPECT_EQ(out.frames[1].data.data(), nullptr);
        EXPECT_EQ(dataOf(out.frames[2]), binary);
        EXPECT_FALSE(parser.midFrame());
    }
}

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
