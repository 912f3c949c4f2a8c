/*
 * Runs the server on one Asio loop. start fits the connection limits to the descriptors, binds the
 * game port, then the web port and the optional loopback metrics port, joins the cluster when a
 * cluster host is set, and only then begins accepting; run serves until stop. Each accepted game
 * socket passes the global and per-address checks and becomes a Session that shares the lobby, the
 * address limits and one read buffer; a socket that fails them goes to the refusal queue instead.
 * The open count rises in admit and falls in the disconnect callback given to every session. A
 * timer gives freed memory back to the system after bursts of departures.
 */
#include "server/GameServer.h"

#include "proto/Catalogue.h"
#include "server/AddressLimits.h"
#include "server/Cluster.h"
#include "server/Descriptors.h"
#include "server/DropTally.h"
#include "server/HttpPort.h"
#include "server/Lobby.h"
#include "server/Metrics.h"
#include "server/Refusal.h"
#include "server/Session.h"
#include "server/WebPages.h"

#include <boost/asio/signal_set.hpp>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <optional>
#include <vector>

namespace server {

namespace {

// One read buffer for the whole loop, handed to every session through `shared`.
constexpr std::size_t READ_BUFFER_BYTES = 64 * 1024;
// The kernel's share of a connection's outgoing bytes; the write queue holds
// the rest, so a stalled client costs a bounded amount.
constexpr int SEND_BUFFER_BYTES = 64 * 1024;
constexpr std::chrono::milliseconds ACCEPT_BACKOFF{100};
// How often the server looks whether connections ended, to give the memory
// they held back to the system.
constexpr std::chrono::seconds TRIM_INTERVAL{2};
// Freed memory goes back once this many connections fewer are open than at
// the most since the last time: after a burst, not at every few that leave
// (giving memory back stalls the loop for milliseconds).
constexpr std::size_t TRIM_AFTER_DROP = 256;

// A Timer for the lobby and the tallies: the callback runs on the loop after `delay`, unless the
// AsioTimer is destroyed first.
class AsioTimer : public Timer {
public:
    AsioTimer(asio::io_context& io, std::chrono::milliseconds delay, std::function<void()> call)
        : timer(std::make_shared<asio::steady_timer>(io, delay)) {
        // The handler holds its own reference to the steady_timer, so the timer stays alive until
        // the handler runs even after this object is gone.
        timer->async_wait([keep = timer, call = std::move(call)](const error_code& ec) {
            if (!ec) {
                call();
            }
        });
    }
    // Cancelling completes the wait with operation_aborted, so `call` is skipped.
    ~AsioTimer() override { timer->cancel(); }

private:
    std::shared_ptr<asio::steady_timer> timer;
};

// A null stream turns logging off; each line gets a UTC timestamp and is flushed at once.
void writeLogLine(std::FILE* out, const std::string& text) {
    if (!out) {
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::fprintf(out, "%s %s\n", stamp, text.c_str());
    std::fflush(out);
}

} // namespace

struct GameServer::Impl {
    // The parameter is moved into the member first, so the later initialisers read
    // `this->options`, not the emptied parameter. Members are built in declaration order, which
    // puts io, readBuffer, lobby and limits before `shared`.
    explicit Impl(ServerOptions options)
        : options(std::move(options)),
          lobby(Lobby::Settings{this->options.invitationTimeout, this->options.listedUsers,
                                this->options.listInterval, this->options.referee},
                lobbyTimer(), logLine()),
          limits(this->options.maxUnregisteredPerAddress, this->options.maxRegisteredPerAddress),
          shared{lobby,
                 limits,
                 readBuffer,
                 this->options.maxQueuedBytes,
                 this->options.registrationTimeout,
                 [this](const std::string& what) {
                     // Pairs with the ++open in admit.
                     --open;
                     log("disconnected " + what);
                 }} {}

    void log(const std::string& text) { writeLogLine(options.logTo, text); }

    // The descriptors decide how many connections fit; the limit is raised
    // first.
    void fitDescriptors() {
        std::size_t descriptors = raiseDescriptorLimit();
        ConnectionBudget budget =
            fitConnections(descriptors, options.maxConnections, options.maxWebConnections);
        if (budget.capped) {
            log("descriptor limit " + std::to_string(descriptors) + ": at most " +
                std::to_string(budget.game) + " game connections (asked " +
                std::to_string(options.maxConnections) + ") and " + std::to_string(budget.web) +
                " web connections");
        }
        // Rewritten in place, so the web port and the admission check both use the fitted figures.
        options.maxConnections = budget.game;
        options.maxWebConnections = budget.web;
    }

    void accept() {
        acceptor.async_accept([this](const error_code& ec, tcp::socket socket) {
            // The acceptor was closed, so accepting stops without being rearmed.
            if (ec == asio::error::operation_aborted) {
                return;
            }
            if (ec) {
                // Out of descriptors, most likely: try again shortly, never spin.
                if (!acceptFailing) {
                    // Logged only for the first failure of a run of failures; acceptFailing clears
                    // at the next success.
                    log("accept failed: " + ec.message() + "; retrying every 100 ms");
                }
                acceptFailing = true;
                acceptRetry.expires_after(ACCEPT_BACKOFF);
                acceptRetry.async_wait([this](const error_code& wait) {
                    if (!wait) {
                        accept();
                    }
                });
                return;
            }
            acceptFailing = false;
            admit(std::move(socket));
            // Rearmed only after this socket is admitted, so at most one accept is pending at a
            // time.
            accept();
        });
    }

    void admit(tcp::socket socket) {
        error_code ec;
        auto remote = socket.remote_endpoint(ec);
        // Sockets whose peer cannot be read all go to the address limits as "unknown".
        std::string host = ec ? "unknown" : remote.address().to_string();
        if (open >= options.maxConnections) {
            refuse(std::move(socket), msg::REFUSED_SERVER_FULL, host);
            return;
        }
        if (!limits.admit(host)) {
            refuse(std::move(socket), msg::REFUSED_ADDRESS_SHARE, host);
            return;
        }
        socket.set_option(tcp::no_delay(true), ec);
        socket.set_option(asio::socket_base::send_buffer_size(SEND_BUFFER_BYTES), ec);
        socket.non_blocking(true, ec);
        // Counted before the session exists; the disconnect callback in `shared` takes it back.
        ++open;
        auto session = std::make_shared<Session>(std::move(socket), host, shared);
        log("connected " + session->peer());
        session->start();
    }

    void refuse(tcp::socket socket, const char* reason, const std::string& host) {
        ++refused;
        // The tally keeps refusals to one full log line and one sum per interval. Its false result
        // ends nothing here, since no session exists.
        refusalLog.count("refused a connection from " + host + ": " + reason, "connections refused",
                         lobbyTimer(), logLine());
        refusals.refuse(std::move(socket), reason);
    }

    // Timers for the lobby and the tallies run on this loop; dropping the returned Timer cancels
    // its call.
    StartTimer lobbyTimer() {
        return [this](std::chrono::milliseconds delay, std::function<void()> call) {
            return std::make_unique<AsioTimer>(io, delay, std::move(call));
        };
    }
    LogLine logLine() {
        return [this](const std::string& text) { log(text); };
    }

    // Gives freed memory back to the system once connections have gone.
    void trimAfterBursts() {
        trimTimer.expires_after(TRIM_INTERVAL);
        trimTimer.async_wait([this](const error_code& ec) {
            if (ec) {
                return;
            }
            std::size_t now = open + (web ? web->connections() : 0);
            peakOpen = std::max(peakOpen, now);
            // Example: a peak of 1000 open game and web connections falling to 700 is a drop of
            // 300, which is at least TRIM_AFTER_DROP, so memory is trimmed and the peak becomes
            // 700.
            if (peakOpen - now >= TRIM_AFTER_DROP) {
                malloc_trim(0);
                peakOpen = now;
            }
            // Rearmed every time, so the loop always holds this wait.
            trimAfterBursts();
        });
    }

    // One node of several: the rendezvous page names the node with the
    // fewest connections.
    void joinCluster() {
        ClusterSettings settings;
        settings.redisHost = options.redisHost;
        settings.redisPort = options.redisPort;
        settings.node = options.nodeName;
        settings.publicHost = options.publicHost;
        settings.gamePort = boundPort;
        settings.heartbeat = options.nodeHeartbeat;
        settings.expiry = options.nodeExpiry;
        cluster = std::make_unique<Cluster>(
            io, lobby, settings, [this] { return open.load(); }, logLine());
        cluster->start(
            [this](const std::string& host, uint16_t port) {
                if (options.entryLeastLoaded) {
                    pages->point(host, port);
                }
            },
            [this](const std::string&) {
                // Serving alone under a name that is not its own would split
                // the lobby without a word: the operator must choose a name.
                failedToJoin = true;
                // Stopping the loop makes run return, and failed() then reports true.
                io.stop();
            });
    }

    MetricsSnapshot snapshot() const {
        return {open.load(),          lobby.connectedUsers(),  lobby.tables(),
                lobby.relayedMoves(), lobby.droppedMessages(), refused};
    }

    ServerOptions options;
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    asio::steady_timer acceptRetry{io};
    asio::steady_timer trimTimer{io};
    std::vector<uint8_t> readBuffer = std::vector<uint8_t>(READ_BUFFER_BYTES);
    Lobby lobby;
    AddressLimits limits;
    SessionShared shared;
    Refusals refusals;
    std::optional<WebPages> pages;
    std::unique_ptr<HttpPort> web;
    std::unique_ptr<HttpPort> metrics;
    std::unique_ptr<Cluster> cluster;
    // Atomic so that connections() can be read from any thread.
    std::atomic<std::size_t> open{0};
    std::atomic<std::size_t> maxOpen{0};
    uint64_t refused = 0;
    DropTally refusalLog;
    bool acceptFailing = false;
    std::size_t peakOpen = 0;
    uint16_t boundPort = 0;
    std::atomic<bool> failedToJoin{false};
};

GameServer::GameServer(ServerOptions options) : impl(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() {
    // The cluster and the HTTP ports go first, while the loop, lobby and pages they hold
    // references to still exist.
    impl->cluster.reset();
    impl->web.reset();
    impl->metrics.reset();
}

bool GameServer::start() {
    Impl& s = *impl;
    // Fitted before binding, so maxOpen and the web port's limit hold the final figures.
    s.fitDescriptors();
    s.maxOpen = s.options.maxConnections;
    std::string error;
    if (!listenOn(s.acceptor, s.options.listenAddress, s.options.port, error)) {
        s.log("cannot listen on " + s.options.listenAddress + " port " +
              std::to_string(s.options.port) + ": " + error);
        return false;
    }
    // Read back from the socket, so gamePort() and the pages give the port actually bound.
    s.boundPort = s.acceptor.local_endpoint().port();
    s.pages.emplace(s.options.publicHost, s.boundPort, s.options.version);
    s.web = std::make_unique<HttpPort>(
        s.io, HttpPort::Limits{s.options.maxWebConnections, s.options.webRequestTimeout},
        [&s](std::string_view target) { return s.pages->answer(target); });
    if (!s.web->start(s.options.listenAddress, s.options.webPort, error)) {
        s.log("cannot listen on web port " + std::to_string(s.options.webPort) + ": " + error);
        return false;
    }
    if (s.options.metricsEnabled) {
        s.metrics = std::make_unique<HttpPort>(
            s.io, HttpPort::Limits{16, s.options.webRequestTimeout}, [&s](std::string_view target) {
                if (target != "/metrics") {
                    return HttpPort::Reply{404, "text/plain", "not found\r\n"};
                }
                return HttpPort::Reply{200, "text/plain; version=0.0.4", metricsText(s.snapshot())};
            });
        if (!s.metrics->start("127.0.0.1", s.options.metricsPort, error)) {
            s.log("cannot listen on metrics port " + std::to_string(s.options.metricsPort) + ": " +
                  error);
            return false;
        }
    }
    s.log("game port " + std::to_string(gamePort()) + ", web port " + std::to_string(webPort()) +
          " on " + s.options.listenAddress + ", publishing " + s.options.publicHost +
          (s.metrics ? ", metrics on 127.0.0.1 port " + std::to_string(metricsPort()) : ""));
    if (!s.options.redisHost.empty()) {
        s.joinCluster();
    }
    // Accepting starts last, once every port and the cluster are set up.
    s.accept();
    s.trimAfterBursts();
    return true;
}

void GameServer::run() {
    // Blocks on the calling thread until stop is called; the trim timer keeps the loop from
    // running out of work.
    impl->io.run();
}

void GameServer::stop() {
    impl->io.stop();
}

bool GameServer::failed() const {
    return impl->failedToJoin.load();
}

void GameServer::stopOnSignals() {
    auto signals = std::make_shared<asio::signal_set>(impl->io, SIGINT, SIGTERM);
    // The handler keeps the signal set alive until a signal comes or the loop ends.
    signals->async_wait([this, signals](const error_code& ec, int) {
        if (!ec) {
            impl->log("stopping");
            stop();
        }
    });
}

uint16_t GameServer::gamePort() const {
    return impl->boundPort;
}

uint16_t GameServer::webPort() const {
    return impl->web ? impl->web->port() : 0;
}

uint16_t GameServer::metricsPort() const {
    return impl->metrics ? impl->metrics->port() : 0;
}

std::size_t GameServer::connections() const {
    return impl->open.load();
}

std::size_t GameServer::maxConnections() const {
    return impl->maxOpen.load();
}

} // namespace server
