/*
 * Tests of TCPSock over loopback connections, with the far end held by the test. ReadStr reads a
 * line of at most the buffer size, including its terminator, and reports faults through lastError.
 * ReadNBin gathers an exact byte count, while ReadBin takes whatever one receive gives. Writes,
 * Close, reinitialising and destruction are covered too, and so are host lookup through a
 * replaceable function and the shortened time limit on connecting and writing.
 */
#include "net/TCPSock.h"
#include "net/HostLookup.h"
#include "tests/net/LoopbackPeer.h"
#include "tests/net/ShortTimeLimit.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

const std::string NOT_ASCII = "ReadStr Error: Not ascii string!";
const std::string OVERRUN = TCPSock::OVERRUN_ERROR;

// A socket connected to a peer the test holds.
class Connected : public testing::Test {
protected:
    void SetUp() override {
        peer = connectAndAccept(sock, listener);
        ASSERT_TRUE(peer.isOpen());
    }
    void TearDown() override { sock.Close(); }

    LoopbackListener listener;
    TCPSock sock;
    PeerSocket peer;
};

// The expected outcome of one ReadStr call: its result, the text left in the buffer and lastError
// afterwards.
struct Read {
    int result;
    std::string text;
    std::string error;
};

struct ReadStrCase {
    const char* what;
    std::string bytes;
    std::vector<Read> reads;
};

std::string xs(size_t n) {
    return std::string(n, 'x');
}

// Whether the thread waits inside the system call that receives from a socket.
bool blockedInReceive(pid_t thread) {
    // On Linux the first field of this file is the number of the system call the thread is blocked
    // in; an unreadable file gives false.
    std::ifstream state("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long call = -1;
    return state >> call && call == SYS_recvfrom;
}

} // namespace

TEST(TCPSock, ReadStrFollowsTheLineRules) {
    LoopbackListener listener;
    // With a 300-byte buffer, 299 characters plus the NUL is the most that fits, and a CR counts
    // until its LF is seen. After an overrun the leftover LF reads as an empty line, giving 0. End
    // of stream gives -1 and leaves lastError as it was, so the NUL case still reports NOT_ASCII
    // on its second read.
    const std::vector<ReadStrCase> cases = {
        {"OK with CR LF", "OK\r\n", {{2, "OK", ""}}},
        {"299 and bare LF fit", xs(299) + "\n", {{299, xs(299), ""}, {-1, "", ""}}},
        {"299 and CR LF overrun at the CR",
         xs(299) + "\r\n",
         {{-1, xs(299), OVERRUN}, {0, "", ""}}},
        {"300 and LF overrun at the 300th, which is dropped",
         xs(300) + "\n",
         {{-1, xs(299), OVERRUN}, {0, "", ""}}},
        {"298 and CR LF fit", xs(298) + "\r\n", {{298, xs(298), ""}}},
        {"a CR inside is dropped", "A\rB\n", {{2, "AB", ""}}},
        {"high bytes are accepted", "\xe9\xff\n", {{2, "\xe9\xff", ""}}},
        {"a NUL fails; the peer closing mid-line leaves the error as it was",
         std::string("A\0B", 3),
         {{-1, "A", NOT_ASCII}, {-1, "B", NOT_ASCII}}},
    };
    for (const ReadStrCase& c : cases) {
        SCOPED_TRACE(c.what);
        TCPSock reader;
        PeerSocket writer = connectAndAccept(reader, listener);
        ASSERT_TRUE(writer.isOpen());
        writer.send(c.bytes);
        writer.close();
        for (const Read& expected : c.reads) {
            // The '?' fill shows that ReadStr writes a terminated string even when it fails.
            std::vector<char> buffer(300, '?');
            EXPECT_EQ(reader.ReadStr(buffer.data(), 300), expected.result);
            EXPECT_EQ(std::string(buffer.data()), expected.text);
            EXPECT_EQ(reader.lastError(), expected.error);
        }
        reader.Close();
    }
}

TEST_F(Connected, ReadNBinGathersPiecesAndFailsWhenCutOff) {
    std::string block;
    for (int i = 0; i < 80; ++i) {
        // Multiples of 3 up to 237 make 80 distinct bytes, high ones included.
        block += static_cast<char>(i * 3);
    }
    std::thread writer([&] {
        for (size_t at = 0; at < block.size(); at += 25) {
            peer.send(block.substr(at, 25));
        }
    });
    std::string got(80, '\0');
    // The 25-byte pieces arrive separately, and ReadNBin keeps receiving until all 80 are in.
    EXPECT_EQ(sock.ReadNBin(got.data(), 80), 80);
    writer.join();
    EXPECT_EQ(got, block);
    EXPECT_EQ(sock.lastError(), "");

    peer.send(block.substr(0, 40));
    peer.close();
    // Only 40 of the 80 bytes arrive before the close, so the read fails instead of returning a
    // partial count.
    EXPECT_EQ(sock.ReadNBin(got.data(), 80), -1);
    EXPECT_EQ(sock.lastError(), "ReadNBin Error: interrupted connection");
}

TEST_F(Connected, ReadBinTakesWhatOneReceiveGives) {
    peer.send("\x01\x02\x03");
    char buffer[16];
    int got = sock.ReadBin(buffer, sizeof buffer);
    // One receive may return any of the three bytes sent, so only the range is checked.
    EXPECT_GE(got, 1);
    EXPECT_LE(got, 3);
    EXPECT_EQ(buffer[0], '\x01');
    peer.close();
    // Reading on until the peer's close is seen gives -1.
    while (got > 0) {
        got = sock.ReadBin(buffer, sizeof buffer);
    }
    EXPECT_EQ(got, -1);
    EXPECT_EQ(sock.lastError(), "ReadBin Error: interrupted connection");
}

TEST_F(Connected, BinaryReadsFollowATextLine) {
    // ReadStr must stop right after the line, leaving the binary bytes in place for the next read.
    peer.send(std::string("NAME\r\n\xE0\x05\x00\x00", 10));
    char line[300];
    unsigned char size[4];
    EXPECT_EQ(sock.ReadStr(line, 300), 4);
    EXPECT_EQ(sock.ReadNBin(size, 4), 4);
    // Little-endian: 0xE0 + 0x05 × 256 = 224 + 1280 = 1504.
    EXPECT_EQ(size[0] | size[1] << 8, 1504);
}

TEST_F(Connected, WritesPutExactBytesOnTheWire) {
    // WriteStr adds CR LF to the text, so four characters put six bytes on the wire.
    EXPECT_EQ(sock.WriteStr("NAME"), 6);
    EXPECT_EQ(sock.WriteBin("\x00\x01\x02", 3), 3);
    EXPECT_EQ(sock.lastError(), "");
    sock.Close();
    EXPECT_EQ(peer.receive(), std::string("NAME\r\n\x00\x01\x02", 9));
}

TEST_F(Connected, WritingToAPeerThatLeftFailsWithoutKillingTheProgram) {
    peer.close();
    // The first writes may still be accepted before the peer's reset comes.
    int result = 0;
    for (int tries = 0; tries < 1000 && result != -1; ++tries) {
        result = sock.WriteBin("data", 4);
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(sock.lastError(), "WriteBin Error: interrupted connection");
    // Once the connection is lost, a text write fails immediately too.
    EXPECT_EQ(sock.WriteStr("NAME"), -1);
    EXPECT_EQ(sock.lastError(), "WriteStr Error: interrupted connection");
}

TEST_F(Connected, CloseWakesAReaderBlockedInAnotherThread) {
    std::promise<pid_t> readerThread;
    auto reader = std::async(std::launch::async, [&] {
        // gettid gives the kernel id of the reader's thread, which blockedInReceive needs to find
        // its entry under /proc.
        readerThread.set_value(::gettid());
        char line[300];
        return sock.ReadStr(line, 300);
    });
    const pid_t thread = readerThread.get_future().get();
    // Close must be tried only once the reader is really waiting inside recvfrom, otherwise the
    // wake-up is not tested.
    while (!blockedInReceive(thread)) {
        std::this_thread::yield();
    }
    // Close runs on a thread of its own: one that fails to wake the reader may
    // also wait for it. The deadline only turns such a hang into a failure;
    // the peer closing then lets both go.
    auto closing = std::async(std::launch::async, [&] { return sock.Close(); });
    if (reader.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "Close left the reader blocked";
        peer.close();
    }
    EXPECT_EQ(reader.get(), -1);
    EXPECT_TRUE(closing.get());
    // A reader woken by Close leaves the socket marked as closed by its peer.
    EXPECT_TRUE(sock.peerClosed());
}

TEST(TCPSock, CloseIsHarmlessOnASocketNeverCreatedAndTwice) {
    TCPSock never;
    // Close on a socket that was never created succeeds, and does so again the second time.
    EXPECT_TRUE(never.Close());
    EXPECT_TRUE(never.Close());
    char line[8];
    EXPECT_EQ(never.ReadStr(line, 8), -1);

    TCPSock created;
    ASSERT_TRUE(created.Init(nullptr, 0, 0));
    EXPECT_TRUE(created.Close());
    EXPECT_TRUE(created.Close());
    EXPECT_EQ(created.WriteStr("NAME"), -1);
}

TEST(TCPSock, BindErrorNamesTheSystemReason) {
    LoopbackListener taken;
    TCPSock sock;
    EXPECT_FALSE(sock.Init("127.0.0.1", taken.port(), 0));
    // The message carries the system's reason after the fixed prefix.
    EXPECT_EQ(sock.lastError(), "Init Error: bind error: Address already in use");
    sock.Close();
}

// Connections go through a lookup the test controls: no name server is asked.
class ConnectToHost : public testing::Test {
protected:
    void SetUp() override {
        // Only "game.test" resolves, to whatever addresses the test has set; any other name gets
        // no address.
        previous = setHostLookup([this](const std::string& host) {
            return host == "game.test" ? addresses : std::vector<uint32_t>{};
        });
        ASSERT_TRUE(sock.Init(nullptr, 0, 0));
    }
    void TearDown() override {
        sock.Close();
        setHostLookup(previous);
    }
    // The address is returned in network byte order, as a lookup result is.
    static uint32_t ip(const char* text) {
        in_addr address{};
        ::inet_pton(AF_INET, text, &address);
        return address.s_addr;
    }

    HostLookup previous;
    std::vector<uint32_t> addresses;
    TCPSock sock;
};

TEST_F(ConnectToHost, NameThatDoesNotResolve) {
    EXPECT_FALSE(sock.ConnectToHost("nowhere.test", 80));
    EXPECT_EQ(sock.lastError(), "ConnectToHost Error: Host Name non in rete");
}

TEST_F(ConnectToHost, NoListenerOnAnyAddress) {
    addresses = {ip("127.0.0.1")};
    UnusedLoopbackPort unused;
    EXPECT_FALSE(sock.ConnectToHost("game.test", unused.port()));
    EXPECT_EQ(sock.lastError(), "ConnectToHost Error: Indirizzo o Server non attivo");
}

TEST_F(ConnectToHost, TriesTheAddressesInOrderUntilOneAnswers) {
    // Nobody listens on 127.0.0.3; both later addresses would answer, on one port.
    // The kernel picks the port on 127.0.0.2, and another program may hold that
    // port on 127.0.0.1: pick again until both are ours.
    std::unique_ptr<LoopbackListener> second, third;
    for (int attempt = 0; attempt < 100 && (!third || third->port() == 0); ++attempt) {
        third.reset();
        second = std::make_unique<LoopbackListener>("127.0.0.2");
        third = std::make_unique<LoopbackListener>("127.0.0.1", second->port());
    }
    ASSERT_NE(third->port(), 0) << "no port was free on both 127.0.0.2 and 127.0.0.1";
    addresses = {ip("127.0.0.3"), ip("127.0.0.2"), ip("127.0.0.1")};
    ASSERT_TRUE(sock.ConnectToHost("game.test", second->port()));
    EXPECT_EQ(sock.lastError(), "");

    pollfd listeners[] = {{second->descriptor(), POLLIN, 0}, {third->descriptor(), POLLIN, 0}};
    ASSERT_GE(::poll(listeners, 2, -1), 1);
    ASSERT_TRUE(listeners[0].revents & POLLIN) << "the connection went to a later address";
    PeerSocket peer(second->accept());
    EXPECT_EQ(sock.WriteStr("OK"), 4);
    EXPECT_EQ(peer.receive("\r\n"), "OK\r\n");
}

TEST(HostLookup, SystemLookupTakesDottedAddressesAsTheyStand) {
    // A dotted address is returned as is, in network byte order, without asking a name server.
    EXPECT_EQ(systemHostLookup("127.0.0.1"), std::vector<uint32_t>{htonl(INADDR_LOOPBACK)});
}

// Neither a forgotten socket nor one created again leaks its connection.
TEST(TCPSock, DestroyingOrReinitialisingAnOpenSocketClosesIt) {
    LoopbackListener listener;
    PeerSocket peer;
    {
        TCPSock forgotten;
        peer = connectAndAccept(forgotten, listener);
        ASSERT_TRUE(peer.isOpen());
    }
    // An empty receive means the peer saw the connection end when the socket went out of scope.
    EXPECT_EQ(peer.receive(), "");

    TCPSock reused;
    PeerSocket first = connectAndAccept(reused, listener);
    ASSERT_TRUE(first.isOpen());
    // Connecting the same object again closes its first connection, and later writes go to the
    // second.
    PeerSocket second = connectAndAccept(reused, listener);
    ASSERT_TRUE(second.isOpen());
    EXPECT_EQ(first.receive(), "");
    EXPECT_EQ(reused.WriteStr("OK"), 4);
    EXPECT_EQ(second.receive("\r\n"), "OK\r\n");
    reused.Close();
}

// A listener whose queue of unaccepted connections is full takes no more:
// the next connect waits for an answer that never comes.
TEST(TCPSock, ConnectGivesUpAtTheTimeLimit) {
    ShortTimeLimit limit;
    // A backlog of 0 lets the queued connection below fill the listener, which never accepts; the
    // next connect is left unanswered.
    int full = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    ASSERT_EQ(::bind(full, reinterpret_cast<sockaddr*>(&where), length), 0);
    ASSERT_EQ(::listen(full, 0), 0);
    ::getsockname(full, reinterpret_cast<sockaddr*>(&where), &length);
    TCPSock queued;
    ASSERT_TRUE(queued.Init(nullptr, 0, 0));
    ASSERT_TRUE(queued.ConnectToHost("127.0.0.1", ntohs(where.sin_port)));

    TCPSock waiting;
    ASSERT_TRUE(waiting.Init(nullptr, 0, 0));
    EXPECT_FALSE(waiting.ConnectToHost("127.0.0.1", ntohs(where.sin_port)));
    EXPECT_EQ(waiting.lastError(), "ConnectToHost Error: Indirizzo o Server non attivo");
    ::close(full);
}

// A peer that stops reading: once the buffers are full, a write gives up at
// the time limit and the connection counts as lost.
TEST_F(Connected, AWriteThatCannotFinishInTimeEndsTheConnection) {
    ShortTimeLimit limit;
    const std::string block(1 << 20, 'x');
    int result = 0;
    // 1 MiB per write, up to 256 MiB in all, until the peer's unread data stops a write for longer
    // than the limit.
    for (int i = 0; i < 256 && result >= 0; ++i) {
        result = sock.WriteBin(block.data(), static_cast<int>(block.size()));
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(sock.lastError(), "WriteBin Error: interrupted connection");
    // After the timed-out write the socket counts as lost: the next write and read both fail at
    // once.
    EXPECT_EQ(sock.WriteStr("later"), -1);
    char line[10];
    EXPECT_EQ(sock.ReadStr(line, sizeof line), -1);
    EXPECT_TRUE(sock.peerClosed());
}
