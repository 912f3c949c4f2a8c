/*
 * Tests RemoteObj, which writes posted messages to a TCP connection and reads messages from it. A
 * message on the connection is three lines ending in CR LF (name, sender, target), then a 4-byte
 * size with the low byte first, then that many bytes of data. readMessage() reads one message and
 * returns 0 when a remote object on the same connection took it, 1 when no such object took it, 2
 * for CLOSE, and -1 for malformed input or the end of the connection. The Linked fixture provides
 * a remote object "X" on a loopback connection; written() reports what the peer received once the
 * connection is closed.
 */
#include "msg/RemoteObj.h"
#include "msg/Block.h"
#include "msg/Bus.h"
#include "msg/Catalogue.h"
#include "msg/Layouts.h"
#include "tests/msg/RemoteLink.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <thread>

using namespace msg;

namespace {

// Writes the low byte first. For example, 1504 (0x05E0) becomes E0 05 00 00.
std::string sizeField(uint32_t size) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>(size >> shift & 0xFF);
    }
    return bytes;
}

std::string wire(const std::string& name, const std::string& from, const std::string& target,
                 const std::string& data = "") {
    return name + "\r\n" + from + "\r\n" + target + "\r\n" +
           sizeField(static_cast<uint32_t>(data.size())) + data;
}

// Byte i is i*7+1 cut to eight bits, so the data is not text and repeats only every 256 bytes.
std::string pattern(size_t n) {
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<char>(i * 7 + 1);
    }
    return bytes;
}

std::string dataOf(const Message& record) {
    return std::string(static_cast<const char*>(record.data), record.size);
}

// A remote object named "X" whose connection's other end the test holds.
class Linked : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(link.ready); }

    // What reached the peer, once the connection is closed.
    std::string written() {
        // The socket is closed first so the peer's read has an end to reach.
        sock.Close();
        return peer.receive();
    }
    bool postCopy(const std::string& from, const std::string& name, const std::string& data) {
        Block block = Block::copyOf(data.data(), static_cast<uint32_t>(data.size()));
        uint32_t size = block.size();
        // The size is read before release(). post() is then handed the memory itself.
        return remote.post(from, name, block.release(), size, true);
    }

    LoopbackListener listener;
    // The link is declared after the listener, so the listener already exists when the link
    // connects through it.
    RemoteLink link{listener, "X"};
    TCPSock& sock = link.sock;
    PeerSocket& peer = link.peer;
    RemoteObj& remote = link.remote;
};

} // namespace

TEST_F(Linked, PostWithoutDataWritesThreeLinesAndAZeroSize) {
    EXPECT_TRUE(remote.post("X", RECEVED_CARDS, nullptr, 0, true));
    // There are 25 bytes: "RECEVED_CARDS" plus CR LF is 15, each "X" plus CR LF is 3, and the size
    // is four zero bytes.
    EXPECT_EQ(written(), std::string("RECEVED_CARDS\r\nX\r\nX\r\n\0\0\0\0", 25));
    // Posting to a remote object writes to the connection and queues nothing locally.
    EXPECT_EQ(remote.getMessage(), nullptr);
}

TEST_F(Linked, PostWritesTheSizeLittleEndianAndTheData) {
    const std::string invitation = pattern(1504);
    EXPECT_TRUE(postCopy("me", ASK_USER, invitation));
    // 1504 is 0x05E0, so the size field is E0 05 00 00.
    EXPECT_EQ(written(),
              "ASK_USER\r\nme\r\nX\r\n" + std::string("\xE0\x05\x00\x00", 4) + invitation);
}

TEST_F(Linked, PostsThatCannotTravelWriteNothing) {
    const struct {
        std::string from;
        std::string name;
        bool sent;
    } cases[] = {
        {std::string(299, 'f'), std::string(299, 'n'), true},
        {std::string(300, 'f'), "INFO", false},
        {"me", std::string(300, 'n'), false},
        {"me\nINFO", "INFO", false},
        {"me", std::string("IN\0FO", 5), false},
    };
    // Refused posts write nothing, so only the accepted case's frame is expected. A 299-character
    // line is accepted, 300 is refused, and so is a line holding a newline or a NUL.
    std::string expected;
    for (const auto& c : cases) {
        EXPECT_EQ(postCopy(c.from, c.name, "text"), c.sent) << c.from.size() << " " << c.name;
        if (c.sent) {
            expected += wire(c.name, c.from, "X", "text");
        }
    }
    // A size without a block: nothing of the message goes out.
    EXPECT_FALSE(remote.post("me", ASKING, nullptr, INT_BYTES, true));
    EXPECT_EQ(written(), expected);
}

TEST_F(Linked, PostFailsOnAClosedConnection) {
    sock.Close();
    EXPECT_FALSE(postCopy("X", CONTINUE_GAME, "\x01\x00\x00\x00"));
    EXPECT_EQ(sock.lastError(), "WriteBin Error: interrupted connection");
}

TEST(RemoteObj, InitAcceptsNamesThatFitALine) {
    TCPSock sock;
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {std::string(299, 'n'), true},
        {std::string(300, 'n'), false},
        {"two\nlines", false},
    };
    for (const auto& c : cases) {
        RemoteObj remote;
        EXPECT_EQ(remote.init(c.name, &sock), c.accepted) << c.name.size();
    }
    RemoteObj unconnected;
    // An object without a socket cannot be set up, and posting through it fails.
    EXPECT_FALSE(unconnected.init("Y", nullptr));
    Block block = Block::copyOf("data", 4);
    EXPECT_FALSE(unconnected.post("Y", INFO, block.release(), 4, true));
}

// Only remote objects take messages from the connection: "Y" stands for
// another party on the same connection, while the controller is local.
TEST_F(Linked, ReadDeliversByTargetNameIntoTheMailbox) {
    CapturedLog log;
    RemoteObj other;
    ASSERT_TRUE(other.init("Y", &sock));
    Obj mainGame;
    ASSERT_TRUE(mainGame.init(MAIN_GAME));
    peer.send(wire(INFO, "server", "Y", "hello") + wire(ASKING, "server", "X", "\x02") +
              wire(INFO, "server", "nobody", "lost") +
              wire(SELECT_COMBINATION, "server", MAIN_GAME, pattern(24)) +
              wire(CLOSE, "server", "X", "ignored") + wire(ASKING_EXP, "server", "Y"));
    // In order, the results are: delivered to "Y", delivered to "X" itself, no remote object named
    // "nobody", the controller is local, CLOSE, and then reading goes on and delivers to "Y"
    // again.
    EXPECT_EQ(remote.readMessage(), 0);
    EXPECT_EQ(remote.readMessage(), 0);
    EXPECT_EQ(remote.readMessage(), 1);
    EXPECT_EQ(remote.readMessage(), 1);
    EXPECT_EQ(remote.readMessage(), 2);
    EXPECT_EQ(remote.readMessage(), 0);

    auto first = other.getMessage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->from, "server");
    EXPECT_EQ(first->name, INFO);
    EXPECT_EQ(dataOf(*first), "hello");
    EXPECT_EQ(first->valid, 1);
    auto afterClose = other.getMessage();
    ASSERT_NE(afterClose, nullptr);
    EXPECT_EQ(afterClose->name, ASKING_EXP);
    // A message with a zero size arrives with no data pointer.
    EXPECT_EQ(afterClose->data, nullptr);
    EXPECT_EQ(other.getMessage(), nullptr);
    EXPECT_EQ(mainGame.getMessage(), nullptr);
    EXPECT_NE(log.text().find("addressed to a local object"), std::string::npos);

    // The remote object keeps what is addressed to it instead of echoing it.
    auto own = remote.getMessage();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->name, ASKING);
    EXPECT_EQ(dataOf(*own), "\x02");
    EXPECT_EQ(written(), "");
}

TEST_F(Linked, ReadFailsOnWhatIsNotAMessage) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a 299-character line overruns", wire(INFO, std::string(299, 'f'), "X")},
        {"a NUL in a line", wire(std::string("IN\0FO", 5), "server", "X")},
        {"the size cut short", std::string("INFO\r\nserver\r\nX\r\n\x04\x00", 19)},
        {"the data cut short", "INFO\r\nserver\r\nX\r\n" + sizeField(8) + "abcd"},
        {"the end of the connection", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new link, so every read starts at the start of a message.
        RemoteLink other(listener, "R");
        ASSERT_TRUE(other.ready);
        other.peer.send(c.bytes);
        // Closing the peer makes a message that is cut short end the read instead of waiting for
        // more bytes.
        other.peer.close();
        EXPECT_EQ(other.remote.readMessage(), -1);
        EXPECT_EQ(other.remote.getMessage(), nullptr);
    }
    RemoteObj unconnected;
    EXPECT_EQ(unconnected.readMessage(), -1);
}

// A size field above the limit ends the reading at once, even with all the
// data behind it, so no block of that size is ever allocated.
TEST_F(Linked, OversizedDataIsRefused) {
    const struct {
        uint32_t size;
        int result;
    } cases[] = {
        {RemoteObj::MAX_DATA_SIZE, 0},
        {RemoteObj::MAX_DATA_SIZE + 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        RemoteLink other(listener, "R");
        ASSERT_TRUE(other.ready);
        // The peer sends on its own thread, so the test is not blocked while a large message waits
        // to be read.
        std::thread sender([&] {
            other.peer.send(wire(UPDATE_LIST, "server", "R", std::string(c.size, 'u')));
            other.peer.close();
        });
        EXPECT_EQ(other.remote.readMessage(), c.result);
        // Closing this end lets the sender finish even after a refused read stopped reading the
        // remaining data.
        other.sock.Close();
        sender.join();
        auto record = other.remote.getMessage();
        EXPECT_EQ(record != nullptr, c.result == 0);
    }
}

// The online engine's pattern: one thread reads the connection while the
// main thread writes to it.
TEST_F(Linked, ReaderThreadDeliversWhileTheMainThreadPosts) {
    RemoteObj other;
    ASSERT_TRUE(other.init("Y", &sock));
    std::string incoming;
    for (int i = 0; i < 50; ++i) {
        incoming += wire(INFO, "server", "Y", std::to_string(i));
    }
    std::thread reader([&] {
        int result;
        // The loop keeps reading while messages are delivered, until CLOSE returns 2.
        while ((result = remote.readMessage()) == 0) {
        }
        EXPECT_EQ(result, 2);
    });
    std::thread server([&] { peer.send(incoming + wire(CLOSE, "server", "X")); });
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(postCopy("X", CARD_CHOICED, pattern(16)));
    }
    server.join();
    reader.join();
    for (int i = 0; i < 50; ++i) {
        auto record = other.getMessage();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(dataOf(*record), std::to_string(i));
    }
    std::string expected;
    for (int i = 0; i < 50; ++i) {
        expected += wire(CARD_CHOICED, "X", "X", pattern(16));
    }
    EXPECT_EQ(written(), expected);
}

// A post that fails on the connection has freed the block already: the bus
// reports the delivery as made, so no sender frees the block a second time.
TEST_F(Linked, SendThroughTheBusToABrokenConnectionFreesTheBlockOnce) {
    sock.Close();
    // Both forms report success even though the socket is closed, the Block form and the form with
    // a released pointer and size.
    EXPECT_TRUE(send("X", "X", CONTINUE_GAME, encodeInt(1)));
    EXPECT_TRUE(send("X", "X", CONTINUE_GAME, encodeInt(0).release(), INT_BYTES, true));
}
