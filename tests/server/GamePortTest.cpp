// The game port's bounds: a name must come in time, one address holds a
// share of the slots, a full server says so, the descriptors cap the
// connections, and a flood of refused messages neither floods the log nor
// keeps its connection.
#include "server/Descriptors.h"
#include "tests/server/ServerPeers.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

using namespace msg;

namespace {

// A game server in a child process, so that its descriptor limit can be
// lowered for good; SIGTERM stops it. What it logs goes to `logPath`.
class ForkedServer {
public:
    ForkedServer(server::ServerOptions options, rlim_t descriptors, const std::string& logPath) {
        int ports[2];
        if (::pipe(ports) != 0) {
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            ::close(ports[0]);
            rlimit limit{descriptors, descriptors};
            if (descriptors != 0) {
                ::setrlimit(RLIMIT_NOFILE, &limit);
            }
            options.logTo = logPath.empty() ? nullptr : std::fopen(logPath.c_str(), "w");
            options.listenAddress = "127.0.0.1";
            options.port = 0;
            options.webPort = 0;
            server::GameServer game(options);
            uint16_t port = game.start() ? game.gamePort() : 0;
            ssize_t written = ::write(ports[1], &port, sizeof port);
            ::close(ports[1]);
            if (port != 0 && written == sizeof port) {
                game.stopOnSignals();
                game.run();
            }
            if (options.logTo) {
                std::fflush(options.logTo);
            }
            ::_exit(0);
        }
        ::close(ports[1]);
        if (::read(ports[0], &gamePort, sizeof gamePort) != sizeof gamePort) {
            gamePort = 0;
        }
        ::close(ports[0]);
    }
    ~ForkedServer() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }

    pid_t pid = -1;
    uint16_t gamePort = 0;
};

// Resident memory of a process, in KiB.
long residentKiB(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(GamePort, AConnectionWithoutANameIsClosedInTime) {
    server::ServerOptions options = RunningServer::quiet();
    options.registrationTimeout = std::chrono::milliseconds(100);
    RunningServer server(options);
    ASSERT_TRUE(server.started);
    RawClient named(server.game.gamePort());
    named.join("A");
    RawClient silent(server.game.gamePort());
    RawClient halfway(server.game.gamePort());
    halfway.sendRaw("NAME\r\n");
    EXPECT_TRUE(silent.awaitEnd());
    EXPECT_TRUE(halfway.awaitEnd());
    // The registered one stays.
    auto answer = named.probe();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->name, ASKING);
}

TEST(GamePort, OneAddressHoldsOnlyItsShare) {
    RunningServer server(RunningServer::perAddress(3, 2));
    ASSERT_TRUE(server.started);
    std::vector<std::unique_ptr<RawClient>> waiting;
    for (int i = 0; i < 3; ++i) {
        waiting.push_back(std::make_unique<RawClient>(server.game.gamePort()));
    }
    // A fourth connection waiting for its name is one too many.
    RawClient extra(server.game.gamePort());
    EXPECT_EQ(extra.readLine(), "ERROR too many connections from your address");
    EXPECT_TRUE(extra.awaitEnd());
    // Named ones free their waiting slot; the third name is refused.
    EXPECT_EQ(waiting[0]->registerAs("A"), "OK");
    EXPECT_EQ(waiting[1]->registerAs("B"), "OK");
    EXPECT_EQ(waiting[2]->registerAs("C"), "ERROR");
    RawClient again(server.game.gamePort());
    EXPECT_EQ(again.registerAs("D"), "ERROR");
    waiting[0].reset();
    EXPECT_TRUE(waiting[1]->awaitList(""));
    EXPECT_EQ(waiting[2]->registerAs("C"), "OK");
}

// Past --max-connections the newcomer is told why before the close, even
// when it has already sent its name.
TEST(GamePort, AFullServerSaysSo) {
    server::ServerOptions options = RunningServer::quiet();
    options.maxConnections = 2;
    RunningServer server(options);
    ASSERT_TRUE(server.started);
    RawClient a(server.game.gamePort());
    RawClient b(server.game.gamePort());
    a.join("A");
    b.join("B");
    for (int i = 0; i < 3; ++i) {
        RawClient late(server.game.gamePort());
        EXPECT_EQ(late.registerAs("C"), "ERROR server full");
        EXPECT_TRUE(late.awaitEnd());
    }
    EXPECT_EQ(metric(server.game, "brivola_connections_refused_total"), 3);
}

// With 300 descriptors the server cannot hold 10,000 connections: it says so
// once, takes what fits, answers the rest "server full", and never runs out
// of descriptors (which would make accept fail over and over).
TEST(GamePort, TheDescriptorLimitCapsTheConnections) {
    server::ConnectionBudget budget = server::fitConnections(300, 10000, 1000);
    EXPECT_TRUE(budget.capped);
    EXPECT_EQ(budget.game + budget.web, 300 - server::RESERVED_DESCRIPTORS);
    EXPECT_FALSE(server::fitConnections(20000, 10000, 1000).capped);

    std::string log = testing::TempDir() + "descriptor-cap.log";
    server::ServerOptions options = RunningServer::perAddress(100000, 100000);
    options.maxConnections = 10000;
    {
        ForkedServer child(options, 300, log);
        ASSERT_NE(child.gamePort, 0);
        std::vector<std::unique_ptr<RawClient>> clients;
        for (std::size_t i = 0; i < budget.game; ++i) {
            clients.push_back(std::make_unique<RawClient>(child.gamePort));
            ASSERT_EQ(clients.back()->registerAs("u" + std::to_string(i)), "OK") << i;
        }
        for (int i = 0; i < 20; ++i) {
            RawClient late(child.gamePort);
            EXPECT_EQ(late.registerAs("late"), "ERROR server full");
        }
    }
    std::string text = fileText(log);
    EXPECT_NE(text.find("descriptor limit 300: at most " + std::to_string(budget.game) +
                        " game connections (asked 10000)"),
              std::string::npos)
        << text.substr(0, 400);
    EXPECT_EQ(text.find("accept failed"), std::string::npos);
}

// A client sending nothing but messages the server drops: one log line for
// the spell, not one per message; and after 100 in a row it is closed. What
// it sent reaches the log escaped.
TEST(GamePort, DroppedMessagesNeitherFloodTheLogNorLast) {
    std::string log = testing::TempDir() + "drop-flood.log";
    std::FILE* out = std::fopen(log.c_str(), "w");
    ASSERT_TRUE(out);
    {
        server::ServerOptions options = RunningServer::quiet();
        options.logTo = out;
        RunningServer server(options);
        ASSERT_TRUE(server.started);
        RawClient flood(server.game.gamePort());
        flood.join("F");
        const std::string forged = "X\x1b[31m\x7f\xff";
        for (int round = 0; round < 20; ++round) {
            std::string burst;
            for (int i = 0; i < 99; ++i) {
                burst += encodeFrame(forged, "F", "F", nullptr, 0);
            }
            flood.sendRaw(burst);
            auto answer = flood.probe();
            ASSERT_TRUE(answer) << round;
            EXPECT_EQ(answer->name, ASKING);
        }
        flood.say(ASK_USER, invitationTo("evil\n2026-01-01T00:00:00Z forged line", 1).encode());
        ASSERT_EQ(flood.nextGame()->name, ASKING_EXP);
        EXPECT_EQ(metric(server.game, "brivola_frames_dropped_total"), 20 * 99);

        std::string burst;
        for (int i = 0; i < 100; ++i) {
            burst += encodeFrame(forged, "F", "F", nullptr, 0);
        }
        flood.sendRaw(burst);
        EXPECT_TRUE(flood.awaitEnd());
    }
    std::fclose(out);
    std::string text = fileText(log);
    std::size_t dropLines = 0;
    for (std::size_t at = 0; (at = text.find("dropped ", at)) != std::string::npos; ++at) {
        ++dropLines;
    }
    EXPECT_EQ(dropLines, 1u) << text;
    EXPECT_NE(text.find("dropped X\\x1B[31m\\x7F\\xFF from F"), std::string::npos) << text;
    EXPECT_NE(text.find("invited unknown evil\\x0A2026"), std::string::npos) << text;
    EXPECT_NE(text.find("sent too many messages in a row that were dropped"), std::string::npos);
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte != 0x7F)) << int(byte);
    }
}

// 1,000 connections each announce a message of 64 KiB and send 100 bytes of
// it: the server holds what came, not what was announced (64 MiB).
TEST(GamePort, AMessageCostsWhatHasArrivedOfIt) {
    server::ServerOptions options = RunningServer::perAddress(100000, 100000);
    options.logTo = nullptr;
    ForkedServer child(options, 0, "");
    ASSERT_NE(child.gamePort, 0);
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 1000; ++i) {
        clients.push_back(std::make_unique<RawClient>(child.gamePort));
        clients.back()->join("u" + std::to_string(i));
    }
    RawClient probe(child.gamePort);
    probe.join("probe");
    ASSERT_TRUE(probe.probe());
    long before = residentKiB(child.pid);
    for (int i = 0; i < 1000; ++i) {
        std::string self = "u" + std::to_string(i);
        clients[i]->sendRaw("INFO\r\n" + self + "\r\n" + self + "\r\n" + encodeSize(64 * 1024) +
                            std::string(100, 'd'));
    }
    // Everything sent before the probe's question has been read when it
    // is answered, as the loop takes ready connections in turn.
    ASSERT_TRUE(probe.probe());
    long grown = residentKiB(child.pid) - before;
    RecordProperty("resident_growth_kib", static_cast<int>(grown));
    EXPECT_LT(grown, 16 * 1024);
}
