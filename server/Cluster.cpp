#include "server/Cluster.h"

#include "proto/Catalogue.h"
#include "server/ClientStream.h"
#include "server/LogText.h"
#include "server/NameRules.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace server {

namespace {

const std::string PREFIX = "brivola:";
const std::string LOBBY_CHANNEL = PREFIX + "lobby";
const std::string NODES = PREFIX + "nodes";
// Deletes a name's claim only while this node holds it.
const char RELEASE_SCRIPT[] =
    "if redis.call('get', KEYS[1]) == ARGV[1] then return redis.call('del', KEYS[1]) end "
    "return 0";

std::string nameKey(const std::string& user) {
    return PREFIX + "name:" + user;
}
std::string nodeKey(const std::string& node) {
    return PREFIX + "node:" + node;
}
std::string channelOf(const std::string& node) {
    return PREFIX + "to:" + node;
}

// Splits off the text up to the next line feed of `text` from `pos`; false
// when there is none.
bool nextLine(const std::string& text, std::size_t& pos, std::string& line) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) {
        return false;
    }
    line = text.substr(pos, end - pos);
    pos = end + 1;
    return true;
}

} // namespace

// A user of another node as the lobby sees it: what the lobby sends it goes
// to its node.
class RemoteLink : public ClientLink {
public:
    RemoteLink(Cluster& cluster, std::string user, std::string node)
        : cluster(cluster), user(std::move(user)), node(std::move(node)) {}
    void deliver(std::string bytes) override { cluster.deliverRemote(user, std::move(bytes)); }
    std::string peer() const override { return "node " + node; }

private:
    Cluster& cluster;
    std::string user;
    std::string node;
};

struct Cluster::Ghost {
    std::string node;
    std::unique_ptr<RemoteLink> link;
};

Cluster::Cluster(asio::io_context& io, Lobby& lobby, ClusterSettings settings,
                 std::function<std::size_t()> connections, LogLine log)
    : lobby(lobby), settings(std::move(settings)), connections(std::move(connections)),
      log(std::move(log)), commands(io, this->settings.redisHost, this->settings.redisPort),
      events(io, this->settings.redisHost, this->settings.redisPort), beat(io), retry(io),
      batchTimer(io) {
    commands.onDown([this] { lost(); });
    events.onDown([this] { lost(); });
    events.onPush([this](const RedisReply& reply) { onPush(reply); });
}

Cluster::~Cluster() {
    *living = false;
    lobby.setHooks(nullptr);
}

void Cluster::start(Entry onEntry, Refused onRefused) {
    entry = std::move(onEntry);
    refused = std::move(onRefused);
    lobby.setHooks(this);
    connect();
}

void Cluster::after(asio::steady_timer& timer, std::chrono::milliseconds delay,
                    std::function<void()> call) {
    timer.expires_after(delay);
    timer.async_wait(
        [alive = std::weak_ptr<bool>(living), call = std::move(call)](const error_code& ec) {
            if (!ec && !alive.expired()) {
                call();
            }
        });
}

// Both links, the command one first; a failure waits and tries again, each
// time twice as long up to maxBackoff.
void Cluster::connect() {
    auto failed = [this] {
        if (!unreachableLogged) {
            log("redis " + settings.redisHost + ":" + std::to_string(settings.redisPort) +
                " unreachable; trying again with backoff");
            unreachableLogged = true;
        }
        commands.close();
        events.close();
        backoff = std::min(backoff * 2, settings.maxBackoff);
        after(retry, backoff, [this] { connect(); });
    };
    commands.connect([this, failed](bool done) {
        if (!done) {
            failed();
            return;
        }
        events.connect([this, failed](bool connected) {
            if (!connected) {
                failed();
                return;
            }
            subscriptions = 0;
            events.subscribe({"SUBSCRIBE", LOBBY_CHANNEL, channelOf(settings.node)});
        });
    });
}

// Subscribed to both channels: the node beats, says hello so that the
// others send their users, announces its own and claims their names.
void Cluster::subscribed() {
    if (!nodeNameClaimed) {
        claimNodeName();
        return;
    }
    up = true;
    unreachableLogged = false;
    backoff = std::chrono::milliseconds(100);
    log("node " + settings.node + " joined the cluster at redis " + settings.redisHost + ":" +
        std::to_string(settings.redisPort));
    heartbeat();
    commands.command({"PUBLISH", LOBBY_CHANNEL, settings.node + "\n?\n"});
    publishChanges(true);
    lobby.forEachLocal([this](const std::string& name, bool) { claim(name); });
}

// Called once per failure: the failing link's down handler; the other link
// is closed here without calling its own.
void Cluster::lost() {
    bool wasUp = up;
    up = false;
    commands.close();
    events.close();
    if (wasUp) {
        log("redis lost: cross-node play refused until it is back; local tables play on");
    }
    std::set<std::string> others;
    for (const auto& [name, ghost] : ghosts) {
        others.insert(ghost->node);
    }
    for (const auto& [name, hold] : heldBy) {
        others.insert(hold.node);
    }
    for (const auto& [node, info] : alive) {
        others.insert(node);
    }
    others.erase(settings.node);
    for (const std::string& node : others) {
        nodeLost(node);
    }
    alive.clear();
    suspects.clear();
    published.clear();
    beat.cancel();
    // The registry cannot be read: newcomers are sent here.
    if (entry) {
        entry(settings.publicHost, settings.gamePort);
    }
    after(retry, backoff, [this] { connect(); });
}

void Cluster::claimNodeName() {
    const std::string address = settings.publicHost + " " + std::to_string(settings.gamePort);
    commands.command({"GET", nodeKey(settings.node)}, [this, address](const RedisReply* holder) {
        if (!holder) {
            return; // the link is down: the next connection looks again
        }
        // No node beats under the name, or this very node did before a
        // restart: the name is this node's. A key Redis cannot read as text
        // says nothing of another node.
        const std::string& held = holder->text;
        if (holder->type != RedisReply::Type::Text ||
            held.compare(0, address.size() + 1, address + " ") == 0) {
            nodeNameClaimed = true;
            subscribed();
            return;
        }
        const std::string reason = "node name " + escapeForLog(settings.node) +
                                   " is in use by the node at " + escapeForLog(held) +
                                   "; this node does not join the cluster";
        log(reason);
        commands.close();
        events.close();
        if (refused) {
            refused(reason);
        }
    });
}

void Cluster::heartbeat() {
    if (!up) {
        return;
    }
    std::string info = settings.publicHost + " " + std::to_string(settings.gamePort) + " " +
                       std::to_string(connections());
    commands.command(
        {"SET", nodeKey(settings.node), info, "PX", std::to_string(settings.expiry.count())});
    commands.command({"SADD", NODES, settings.node});
    commands.command({"SMEMBERS", NODES}, [this](const RedisReply* reply) {
        if (!reply || reply->type != RedisReply::Type::Array) {
            return;
        }
        std::vector<std::string> nodes;
        for (const RedisReply& item : reply->items) {
            nodes.push_back(item.text);
        }
        readRegistry(nodes);
    });
    after(beat, settings.heartbeat, [this] { heartbeat(); });
}

// The heartbeat keys of the registered nodes: a node without one is gone
// (after two reads, for a node this one has not seen beating yet).
void Cluster::readRegistry(const std::vector<std::string>& nodes) {
    std::vector<std::string> args{"MGET"};
    for (const std::string& node : nodes) {
        args.push_back(nodeKey(node));
    }
    commands.command(args, [this, nodes](const RedisReply* reply) {
        if (!reply || reply->type != RedisReply::Type::Array ||
            reply->items.size() != nodes.size()) {
            return;
        }
        std::map<std::string, NodeInfo> now;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            NodeInfo info;
            std::istringstream fields(reply->items[i].text);
            if (reply->items[i].type == RedisReply::Type::Text &&
                fields >> info.host >> info.port >> info.connections) {
                now[nodes[i]] = info;
            } else {
                commands.command({"SREM", NODES, nodes[i]});
            }
        }
        std::set<std::string> known;
        for (const auto& [node, info] : alive) {
            known.insert(node);
        }
        for (const auto& [name, ghost] : ghosts) {
            known.insert(ghost->node);
        }
        for (const auto& [name, hold] : heldBy) {
            known.insert(hold.node);
        }
        known.erase(settings.node);
        std::set<std::string> missing;
        for (const std::string& node : known) {
            if (now.count(node) == 0) {
                if (alive.count(node) != 0 || suspects.count(node) != 0) {
                    nodeLost(node);
                } else {
                    missing.insert(node);
                }
            }
        }
        suspects = std::move(missing);
        alive = std::move(now);
        auto least = std::min_element(alive.begin(), alive.end(), [](const auto& a, const auto& b) {
            return a.second.connections < b.second.connections;
        });
        if (least != alive.end() && entry) {
            entry(least->second.host, least->second.port);
        }
    });
}

// The node's users are gone everywhere: their tables here end as if they had
// left, and local users at its tables are told that its owner left.
void Cluster::nodeLost(const std::string& node) {
    log("node " + node + " lost: its users leave");
    std::vector<std::string> gone;
    for (const auto& [name, ghost] : ghosts) {
        if (ghost->node == node) {
            gone.push_back(name);
        }
    }
    for (const std::string& name : gone) {
        forget(name);
    }
    std::vector<std::pair<std::string, Hold>> released;
    for (const auto& [name, hold] : heldBy) {
        if (hold.node == node) {
            released.emplace_back(name, hold);
        }
    }
    for (const auto& [name, hold] : released) {
        heldBy.erase(name);
        if (!hold.owner.empty()) {
            lobby.deliverTo(name,
                            msg::encodeFrame(msg::USER_HAVE_EXITED, hold.owner, name, nullptr, 0));
        }
        lobby.setElsewhere(name, 0);
    }
    alive.erase(node);
}

void Cluster::forget(const std::string& user) {
    auto found = ghosts.find(user);
    if (found == ghosts.end()) {
        return;
    }
    lobby.removeRemote(user);
    held.erase(user);
    ghosts.erase(user);
}

// A name granted here is claimed in Redis; should another living node hold
// it already (both granted it at the same moment), this node's user goes.
// A claim of a node that is gone is taken over.
void Cluster::claim(const std::string& name) {
    if (!up) {
        return;
    }
    commands.command(
        {"SET", nameKey(name), settings.node, "NX"}, [this, name](const RedisReply* reply) {
            if (!reply || reply->type == RedisReply::Type::Status) {
                return;
            }
            commands.command({"GET", nameKey(name)}, [this, name](const RedisReply* holder) {
                if (!holder || holder->text == settings.node) {
                    return;
                }
                if (alive.count(holder->text) != 0) {
                    log("name " + escapeForLog(name) + " is taken on node " + holder->text);
                    lobby.closeUser(name, "name taken on another node");
                    return;
                }
                commands.command({"SET", nameKey(name), settings.node});
            });
        });
}

void Cluster::registered(const std::string& name) {
    claim(name);
}

void Cluster::left(const std::string& name) {
    heldBy.erase(name);
    if (up) {
        commands.command({"EVAL", RELEASE_SCRIPT, "1", nameKey(name), settings.node});
    }
}

// Who is busy may have changed: the nodes of the remote users held here hear
// at once, the lobby channel with the next batch.
void Cluster::changed() {
    std::vector<std::pair<std::string, int>> moved;
    for (const auto& [user, state] : held) {
        int now = lobby.involvement(user);
        if (now != state) {
            moved.emplace_back(user, now);
        }
    }
    for (const auto& [user, state] : moved) {
        auto ghost = ghosts.find(user);
        std::string owner;
        lobby.involvement(user, &owner);
        if (ghost != ghosts.end() && up) {
            toNode(ghost->second->node, 'D', state, user, owner, "");
        }
        if (state == 0) {
            held.erase(user);
        } else {
            held[user] = state;
        }
    }
    if (batchDue || !up) {
        return;
    }
    batchDue = true;
    after(batchTimer, settings.batch, [this] {
        batchDue = false;
        publishChanges(false);
    });
}

// The local users as the lobby channel should know them: every one (whole)
// or what changed since the last batch.
void Cluster::publishChanges(bool whole) {
    if (!up) {
        return;
    }
    std::string lines;
    std::map<std::string, bool> now;
    lobby.forEachLocal([&](const std::string& name, bool busy) {
        now.emplace(name, busy);
        auto before = published.find(name);
        if (whole || before == published.end() || before->second != busy) {
            lines += (busy ? "1 " : "0 ") + name + "\n";
        }
    });
    if (!whole) {
        for (const auto& [name, busy] : published) {
            if (now.count(name) == 0) {
                lines += "- " + name + "\n";
            }
        }
    }
    published = std::move(now);
    if (whole || !lines.empty()) {
        commands.command(
            {"PUBLISH", LOBBY_CHANNEL, settings.node + "\n" + (whole ? "=" : "+") + "\n" + lines});
    }
}

void Cluster::divert(const std::string& name, const msg::FrameView& frame) {
    auto hold = heldBy.find(name);
    if (hold == heldBy.end() || !up) {
        return;
    }
    toNode(hold->second.node, 'F', 0, name, "",
           msg::encodeFrame(frame.name, frame.from, frame.target, frame.data.data(),
                            static_cast<uint32_t>(frame.data.size())));
}

void Cluster::deliverRemote(const std::string& user, std::string bytes) {
    auto ghost = ghosts.find(user);
    if (ghost == ghosts.end() || !up) {
        return;
    }
    std::string owner;
    int state = lobby.involvement(user, &owner);
    if (state == 0) {
        held.erase(user);
    } else {
        held[user] = state;
    }
    toNode(ghost->second->node, 'D', state, user, owner, bytes);
}

// "<kind><state> <from node>\n<user>\n<owner>\n<bytes>"
void Cluster::toNode(const std::string& node, char kind, int state, const std::string& user,
                     const std::string& owner, const std::string& bytes) {
    std::string payload;
    payload.reserve(bytes.size() + user.size() + owner.size() + settings.node.size() + 8);
    payload += kind;
    payload += static_cast<char>('0' + state);
    payload += " " + settings.node + "\n" + user + "\n" + owner + "\n";
    payload += bytes;
    commands.command({"PUBLISH", channelOf(node), std::move(payload)});
}

void Cluster::onPush(const RedisReply& reply) {
    if (reply.type != RedisReply::Type::Array || reply.items.size() < 3) {
        return;
    }
    const std::string& kind = reply.items[0].text;
    if (kind == "subscribe") {
        if (++subscriptions == 2) {
            subscribed();
        }
        return;
    }
    if (kind != "message") {
        return;
    }
    if (reply.items[1].text == LOBBY_CHANNEL) {
        onLobbyMessage(reply.items[2].text);
    } else {
        onNodeMessage(reply.items[2].text);
    }
}

// "<node>\n?\n": a node (re)joined and wants everyone's users;
// "<node>\n=\n<lines>": all of that node's users; "<node>\n+\n<lines>":
// changes. A line is "1 name" (busy), "0 name" (free) or "- name" (gone).
void Cluster::onLobbyMessage(const std::string& payload) {
    std::size_t pos = 0;
    std::string node;
    std::string kind;
    if (!nextLine(payload, pos, node) || !nextLine(payload, pos, kind) || node == settings.node) {
        return;
    }
    if (kind == "?") {
        publishChanges(true);
        return;
    }
    std::set<std::string> listed;
    std::string line;
    while (nextLine(payload, pos, line)) {
        if (line.size() < 3 || line[1] != ' ') {
            continue;
        }
        std::string user = line.substr(2);
        if (judgeName(user) != NameVerdict::Acceptable) {
            continue;
        }
        if (line[0] == '-') {
            auto ghost = ghosts.find(user);
            if (ghost != ghosts.end() && ghost->second->node == node) {
                forget(user);
            }
            continue;
        }
        listed.insert(user);
        mirror(node, user, line[0] == '1');
    }
    if (kind == "=") {
        std::vector<std::string> gone;
        for (const auto& [name, ghost] : ghosts) {
            if (ghost->node == node && listed.count(name) == 0) {
                gone.push_back(name);
            }
        }
        for (const std::string& name : gone) {
            forget(name);
        }
    }
}

void Cluster::mirror(const std::string& node, const std::string& user, bool busy) {
    auto ghost = ghosts.find(user);
    if (ghost != ghosts.end()) {
        if (ghost->second->node == node) {
            lobby.setElsewhere(user, busy ? 1 : 0);
        }
        return;
    }
    auto made = std::make_unique<Ghost>();
    made->node = node;
    made->link = std::make_unique<RemoteLink>(*this, user, node);
    if (!lobby.addRemote(*made->link, user, busy)) {
        log("name " + escapeForLog(user) + " of node " + node + " is also used here");
        return;
    }
    ghosts.emplace(user, std::move(made));
}

void Cluster::onNodeMessage(const std::string& payload) {
    std::size_t pos = 0;
    std::string head;
    std::string user;
    std::string owner;
    if (!nextLine(payload, pos, head) || !nextLine(payload, pos, user) ||
        !nextLine(payload, pos, owner) || head.size() < 4 || head[2] != ' ') {
        return;
    }
    std::string from = head.substr(3);
    std::string bytes = payload.substr(pos);
    int state = head[1] - '0';
    if (head[0] == 'D' && state >= 0 && state <= 2) {
        onDelivery(from, state, user, owner, bytes);
    } else if (head[0] == 'F') {
        onFrame(from, user, bytes);
    }
}

// A delivery for a local user, with how busy the sending node holds it. An
// invitation for a user busy anywhere else (two nodes invited it at once) is
// refused in its name.
void Cluster::onDelivery(const std::string& from, int state, const std::string& user,
                         const std::string& owner, const std::string& bytes) {
    int busy = lobby.localBusy(user);
    if (busy < 0) {
        return;
    }
    auto hold = heldBy.find(user);
    if (state > 0) {
        bool heldByOther = hold != heldBy.end() && hold->second.node != from;
        if (heldByOther || (hold == heldBy.end() && busy == 1)) {
            msg::FrameParser parser(ClientStream::MAX_DATA_SIZE);
            std::size_t used = 0;
            auto result =
                parser.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), used);
            if (result == msg::ParseResult::Complete) {
                msg::Frame asked = parser.take();
                if (asked.name == msg::ASK_USER) {
                    log(user + " is busy: the invitation of " + escapeForLog(asked.from) +
                        " from node " + from + " is refused");
                    toNode(from, 'F', 0, user, "",
                           msg::encodeFrame(msg::USER_HAVE_REJECTED, asked.from, asked.from,
                                            nullptr, 0));
                }
            }
            return;
        }
        heldBy[user] = Hold{from, state, owner};
        lobby.setElsewhere(user, state);
    } else if (hold != heldBy.end() && hold->second.node == from) {
        heldBy.erase(hold);
        lobby.setElsewhere(user, 0);
    }
    if (!bytes.empty()) {
        lobby.deliverTo(user, bytes);
    }
}

// A message of a remote user for what it has on this node; it must be one
// whole message of the protocol.
void Cluster::onFrame(const std::string& from, const std::string& user, const std::string& bytes) {
    auto ghost = ghosts.find(user);
    if (ghost == ghosts.end() || ghost->second->node != from) {
        return;
    }
    msg::FrameParser parser(ClientStream::MAX_DATA_SIZE);
    std::size_t used = 0;
    auto result = parser.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), used);
    if (result == msg::ParseResult::Complete && used == bytes.size()) {
        lobby.receiveRemote(user, parser.take());
    }
}

} // namespace server
