// Nodes joined through a real redis-server on a free loopback port, each node
// a game server of its own in this process.
#include "ServerPeers.h"
#include "server/Asio.h"
#include "server/RedisLink.h"
#include "server/WebPages.h"

#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// redis-server on 127.0.0.1, without persistence; ready once it says so.
class RedisProcess {
public:
    RedisProcess() {
        port = freePort();
        int out[2];
        if (::pipe(out) != 0) {
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            std::string text = std::to_string(port);
            ::execlp("redis-server", "redis-server", "--port", text.c_str(), "--bind", "127.0.0.1",
                     "--save", "", "--appendonly", "no", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::FILE* lines = ::fdopen(out[0], "r");
        char line[512];
        while (std::fgets(line, sizeof line, lines)) {
            if (std::string(line).find("Ready to accept connections") != std::string::npos) {
                ready = true;
                break;
            }
        }
        // The rest of its output is not read: redis writes little more.
        output = lines;
    }
    ~RedisProcess() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (output) {
            std::fclose(output);
        }
    }
    static uint16_t freePort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where);
        socklen_t size = sizeof where;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &size);
        ::close(fd);
        return ntohs(where.sin_port);
    }

    uint16_t port = 0;
    pid_t pid = -1;
    bool ready = false;
    std::FILE* output = nullptr;
};

server::ServerOptions nodeOptions(const RedisProcess& redis, const std::string& name) {
    server::ServerOptions options = RunningServer::quiet();
    options.redisHost = "127.0.0.1";
    options.redisPort = redis.port;
    options.nodeName = name;
    options.nodeHeartbeat = std::chrono::milliseconds(100);
    options.nodeExpiry = std::chrono::milliseconds(1000);
    return options;
}

// Publishes on redis from a link of its own, as a node "x" that beats.
void publish(uint16_t port, const std::vector<std::pair<std::string, std::string>>& messages) {
    server::asio::io_context io;
    server::RedisLink link(io, "127.0.0.1", port);
    link.connect([&](bool up) {
        ASSERT_TRUE(up);
        link.command({"SET", "brivola:node:x", "127.0.0.1 1 0"});
        link.command({"SADD", "brivola:nodes", "x"});
        for (const auto& [channel, payload] : messages) {
            link.command({"PUBLISH", channel, payload});
        }
        link.command({"PING"}, [&](const server::RedisReply*) { link.close(); });
    });
    io.run();
}

// The node's heartbeat key is set once it has joined (its channels are
// subscribed by then).
bool awaitJoined(uint16_t port, const std::string& node) {
    auto deadline = std::chrono::steady_clock::now() + RawClient::DEADLINE;
    bool joined = false;
    while (!joined && std::chrono::steady_clock::now() < deadline) {
        server::asio::io_context io;
        server::RedisLink link(io, "127.0.0.1", port);
        link.connect([&](bool up) {
            if (up) {
                link.command({"GET", "brivola:node:" + node}, [&](const server::RedisReply* got) {
                    joined = got && got->type == server::RedisReply::Type::Text;
                    link.close();
                });
            }
        });
        io.run();
    }
    return joined;
}

// The owner invites the guest on another node by name to seat 1; the guest
// accepts and both get the table's record.
void seatGuest(RawClient& owner, RawClient& guest) {
    ASSERT_TRUE(owner.awaitList(guest.self + "=0\n"));
    msg::Invitation asked;
    asked.askedName = guest.self;
    asked.targetSeat = 1;
    owner.say(msg::ASK_USER, asked.encode());
    auto invitation = guest.nextGame();
    ASSERT_TRUE(invitation);
    EXPECT_EQ(invitation->name, msg::ASK_USER);
    EXPECT_EQ(invitation->from, owner.self);
    guest.send(msg::USER_HAVE_ACCEPTED, owner.self, guest.self);
    for (RawClient* seated : {&owner, &guest}) {
        auto record = seated->nextGame();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->name, msg::USER_HAVE_ACCEPTED);
    }
}

class ClusterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!redis.ready) {
            GTEST_SKIP() << "redis-server did not start (scripts/setup.sh installs it)";
        }
    }
    // A node of this test's cluster.
    std::unique_ptr<RunningServer> startNode(const std::string& name, bool referee = true) {
        server::ServerOptions options = nodeOptions(redis, name);
        options.referee = referee;
        auto node = std::make_unique<RunningServer>(options);
        EXPECT_TRUE(node->started) << name;
        return node;
    }
    // A client registered on a node.
    static std::unique_ptr<RawClient> user(const RunningServer& node, const std::string& name) {
        auto client = std::make_unique<RawClient>(node.game.gamePort());
        client->join(name);
        return client;
    }

    RedisProcess redis;
};

} // namespace

TEST_F(ClusterTest, NameIsUniqueAcrossNodesAndFreedWhenItsUserLeaves) {
    auto one = startNode("n1");
    auto two = startNode("n2");
    auto bob = user(*two, "bob");
    {
        auto ann = user(*one, "ann");
        // n2 mirrors ann (and n1 bob): one lobby.
        ASSERT_TRUE(bob->awaitList("ann=0\n"));
        ASSERT_TRUE(ann->awaitList("bob=0\n"));
        // Each node counts its own users only.
        EXPECT_NE(
            httpGet(two->game.metricsPort(), "/metrics").body.find("brivola_users_registered 1\n"),
            std::string::npos);
        RawClient twin(two->game.gamePort());
        EXPECT_EQ(twin.registerAs("ann"), "NAME_EXIST");
    }
    ASSERT_TRUE(bob->awaitList(""));
    RawClient again(two->game.gamePort());
    EXPECT_EQ(again.registerAs("ann"), "OK");
}

// The owner on n1 invites gus on n2 by name and fills the table with computer
// seats; a burst of moves either way arrives whole and in order.
TEST_F(ClusterTest, InvitationAndMovesCrossNodesInOrder) {
    auto one = startNode("n1", false);
    auto two = startNode("n2");
    auto ownerClient = user(*one, "ann");
    auto guestClient = user(*two, "gus");
    RawClient& owner = *ownerClient;
    RawClient& guest = *guestClient;
    seatGuest(owner, guest);
    for (int seat = 2; seat <= 3; ++seat) {
        msg::Invitation asked;
        asked.askedName = msg::COMPUTER_REQUEST;
        asked.targetSeat = seat;
        owner.say(msg::ASK_USER, asked.encode());
        for (RawClient* seated : {&owner, &guest}) {
            auto record = seated->nextGame();
            ASSERT_TRUE(record);
            EXPECT_EQ(record->name, msg::USER_HAVE_ACCEPTED);
        }
    }
    // Playing on n1's table: n2 lists gus as busy to its own readers too.
    EXPECT_TRUE(user(*two, "wat")->awaitList("ann=1\ngus=1\n"));

    for (auto [mover, reader] : {std::pair{&guest, &owner}, std::pair{&owner, &guest}}) {
        for (int value = 0; value < 40; ++value) {
            mover->say(msg::CARD_CHOICED, msg::encodeMove({engine::Card(value % 4, value / 4)}));
        }
        for (int value = 0; value < 40; ++value) {
            auto move = reader->nextGame();
            ASSERT_TRUE(move);
            ASSERT_EQ(move->name, msg::CARD_CHOICED);
            EXPECT_EQ(move->from, mover->self);
            EXPECT_EQ(msg::decodeMove(move->data.data(), move->data.size()),
                      engine::CardVector{engine::Card(value % 4, value / 4)});
        }
    }
}

TEST_F(ClusterTest, EntryPageNamesTheNodeWithFewestConnections) {
    std::vector<std::unique_ptr<RunningServer>> nodes;
    for (const char* name : {"n1", "n2", "n3"}) {
        nodes.push_back(std::make_unique<RunningServer>(nodeOptions(redis, name)));
        ASSERT_TRUE(nodes.back()->started);
    }
    std::vector<std::unique_ptr<RawClient>> held;
    for (auto [node, count] : {std::pair{0, 3}, std::pair{1, 1}, std::pair{2, 2}}) {
        for (int i = 0; i < count; ++i) {
            held.push_back(std::make_unique<RawClient>(nodes[node]->game.gamePort()));
            held.back()->join("u" + std::to_string(node) + std::to_string(i));
        }
    }
    std::string expected = server::addressLine("127.0.0.1", nodes[1]->game.gamePort());
    // The registry is read with every heartbeat; each node's page follows.
    for (auto& node : nodes) {
        auto deadline = std::chrono::steady_clock::now() + RawClient::DEADLINE;
        std::string body;
        while (body != expected && std::chrono::steady_clock::now() < deadline) {
            body = httpGet(node->game.webPort(), "/brivolaserver/?req=GET_ADDR").body;
        }
        EXPECT_EQ(body, expected);
    }
}

TEST_F(ClusterTest, ANodeThatStopsBeatingLosesItsUsersElsewhere) {
    RunningServer one(nodeOptions(redis, "n1"));
    ASSERT_TRUE(one.started);
    RawClient owner(one.game.gamePort());
    owner.join("ann");
    {
        RunningServer two(nodeOptions(redis, "n2"));
        ASSERT_TRUE(two.started);
        RawClient guest(two.game.gamePort());
        guest.join("gus");
        seatGuest(owner, guest);
        // n2 stops at once: no goodbye reaches the lobby channel, only its
        // heartbeat ends.
        two.game.stop();
    }
    auto gone = owner.nextGame();
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->name, msg::USER_HAVE_EXITED);
    EXPECT_EQ(gone->from, "gus");
    EXPECT_TRUE(owner.awaitList(""));
}

TEST_F(ClusterTest, MalformedPublicationsChangeNothing) {
    RunningServer one(nodeOptions(redis, "n1"));
    ASSERT_TRUE(one.started);
    ASSERT_TRUE(awaitJoined(redis.port, "n1"));
    RawClient ann(one.game.gamePort());
    ann.join("ann");
    ASSERT_TRUE(ann.awaitList(""));
    const std::string toNode = "brivola:to:n1";
    std::string huge = "F0 x\nann\n\n" + msg::encodeSize(0xFFFFFFFF);
    publish(redis.port, {
                            {"brivola:lobby", "x\n+\n1 bad\x01name\n0 \n- \n1\n"},
                            {"brivola:lobby", "x\n=\n0  lead\n"},
                            {"brivola:lobby", ""},
                            {toNode, "D9 x\nann\n\nbytes"},
                            {toNode, "F0 x\nann\n\nnot a frame"},
                            {toNode, huge},
                            {toNode, "D1"},
                            {toNode, "Z0 x\nann\n\n"},
                            {"brivola:lobby", "x\n+\n0 ok\n"},
                        });
    // Only the last, well-formed user is mirrored; the rest was ignored.
    EXPECT_TRUE(ann.awaitList("ok=0\n"));
    RawClient other(one.game.gamePort());
    EXPECT_EQ(other.registerAs("ok"), "NAME_EXIST");
}

// A second node started under a name a living node beats with stays out of the cluster and
// stops, failed; the first node and its users are untouched.
TEST_F(ClusterTest, ASecondNodeOfALivingNodesNameStopsWithoutJoining) {
    auto one = startNode("n1");
    ASSERT_TRUE(awaitJoined(redis.port, "n1"));
    auto ann = user(*one, "ann");
    RunningServer twin(nodeOptions(redis, "n1"));
    ASSERT_TRUE(twin.started);
    const auto deadline = std::chrono::steady_clock::now() + RawClient::DEADLINE;
    while (!twin.game.failed() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(twin.game.failed());
    EXPECT_FALSE(one->game.failed());
    // The first node still serves and lists its users across the cluster.
    auto two = startNode("n2");
    auto bob = user(*two, "bob");
    EXPECT_TRUE(bob->awaitList("ann=0\n"));
}
