#pragma once

#include "server/Asio.h"
#include "server/ClientLink.h"
#include "server/Lobby.h"
#include "server/LobbyHooks.h"
#include "server/RedisLink.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace server {

// Where a node finds Redis, what it is called, and how often it speaks.
struct ClusterSettings {
    std::string redisHost;
    uint16_t redisPort = 6379;
    std::string node;
    // The address the node's players reach it at, for the rendezvous pages.
    std::string publicHost;
    uint16_t gamePort = 0;
    std::chrono::milliseconds heartbeat{1000};
    // A node whose heartbeat is this old is gone.
    std::chrono::milliseconds expiry{3000};
    // Changes of the node's users go out together at most this often.
    std::chrono::milliseconds batch{50};
    std::chrono::milliseconds maxBackoff{5000};
};

// This server as one node of several joined through Redis. Redis holds the
// name claims ("brivola:name:<user>", set if absent), the node registry
// ("brivola:nodes" and a heartbeat key "brivola:node:<node>" that expires,
// holding the node's address and connection count), one channel of batched
// lobby changes ("brivola:lobby") and one channel per node
// ("brivola:to:<node>") for what passes between a user and the node that
// holds its invitation or table.
//
// Every node mirrors the other nodes' users in its lobby as remote users, so
// the list is the same everywhere and a name is invited wherever its user
// is. A table lives on its owner's node: a guest elsewhere is a remote user
// there, whose messages its own node diverts to the table's node, and what
// the table sends it comes back the same way, in order (one publishing
// connection per node). The node holding a user tells its home node how busy
// the user is with every delivery, and again when that changes.
//
// A node that stops beating loses its users everywhere: their tables end as
// if they had left. When Redis is lost the node does the same for every other
// node, keeps its own tables playing, refuses what would cross nodes (no
// remote user is listed), and reconnects with backoff, then announces itself
// and its users again.
class Cluster : public LobbyHooks {
public:
    using Entry = std::function<void(const std::string& host, uint16_t port)>;
    using Refused = std::function<void(const std::string& reason)>;

    Cluster(asio::io_context& io, Lobby& lobby, ClusterSettings settings,
            std::function<std::size_t()> connections, LogLine log);
    ~Cluster() override;
    Cluster(const Cluster&) = delete;
    Cluster& operator=(const Cluster&) = delete;

    // Connects to Redis (and keeps doing so); `entry` hears the address of
    // the node with the fewest connections whenever the registry is read.
    // `refused` hears why the node cannot join: its name beats for another
    // living node (at another address), and two nodes of one name would read
    // each other's channel. The node then stays out of the cluster.
    void start(Entry entry, Refused refused = {});
    bool isUp() const { return up; }

    void registered(const std::string& name) override;
    void left(const std::string& name) override;
    void changed() override;
    void divert(const std::string& name, const msg::FrameView& frame) override;

    // What the lobby sends a remote user, for its node.
    void deliverRemote(const std::string& user, std::string bytes);

private:
    struct Ghost;
    struct Hold {
        std::string node;
        int state = 0;
        std::string owner;
    };
    struct NodeInfo {
        std::string host;
        uint16_t port = 0;
        std::size_t connections = 0;
    };

    void connect();
    void subscribed();
    // The first time the node joins: it goes on as subscribed only if no
    // other living node beats under its name.
    void claimNodeName();
    void lost();
    void heartbeat();
    void readRegistry(const std::vector<std::string>& nodes);
    void nodeLost(const std::string& node);
    void claim(const std::string& name);
    void publishChanges(bool whole);
    void onPush(const RedisReply& reply);
    void onLobbyMessage(const std::string& payload);
    void onNodeMessage(const std::string& payload);
    void onDelivery(const std::string& from, int state, const std::string& user,
                    const std::string& owner, const std::string& bytes);
    void onFrame(const std::string& from, const std::string& user, const std::string& bytes);
    void mirror(const std::string& node, const std::string& user, bool busy);
    void forget(const std::string& user);
    void toNode(const std::string& node, char kind, int state, const std::string& user,
                const std::string& owner, const std::string& bytes);
    void after(asio::steady_timer& timer, std::chrono::milliseconds delay,
               std::function<void()> call);

    Lobby& lobby;
    ClusterSettings settings;
    std::function<std::size_t()> connections;
    LogLine log;
    Entry entry;
    Refused refused;
    RedisLink commands;
    RedisLink events;
    asio::steady_timer beat;
    asio::steady_timer retry;
    asio::steady_timer batchTimer;
    std::chrono::milliseconds backoff{100};
    bool up = false;
    bool nodeNameClaimed = false;
    bool batchDue = false;
    bool unreachableLogged = false;
    int subscriptions = 0;
    // Remote users mirrored in the lobby, by name.
    std::map<std::string, std::unique_ptr<Ghost>> ghosts;
    // Remote users this node holds, and how busy it last told their nodes.
    std::map<std::string, int> held;
    // Local users another node holds.
    std::map<std::string, Hold> heldBy;
    // What the lobby channel last heard of the local users (busy or not).
    std::map<std::string, bool> published;
    std::map<std::string, NodeInfo> alive;
    // Nodes missing from the last registry read once already.
    std::set<std::string> suspects;
    std::shared_ptr<bool> living = std::make_shared<bool>(true);
};

} // namespace server
