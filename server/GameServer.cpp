#include "server/GameServer.h"

#include "server/Lobby.h"
#include "server/Session.h"
#include "server/WebPages.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/signal_set.hpp>
#include <asio/steady_timer.hpp>

#include <ctime>
#include <vector>

namespace server {

namespace {

using asio::ip::tcp;

constexpr std::size_t READ_BUFFER_BYTES = 64 * 1024;
// The kernel's share of a connection's outgoing bytes; the write queue holds
// the rest, so a stalled client costs a bounded amount.
constexpr int SEND_BUFFER_BYTES = 64 * 1024;

class AsioTimer : public Timer {
public:
    AsioTimer(asio::io_context& io, std::chrono::milliseconds delay, std::function<void()> call)
        : timer(std::make_shared<asio::steady_timer>(io, delay)) {
        timer->async_wait([keep = timer, call = std::move(call)](const asio::error_code& ec) {
            if (!ec) {
                call();
            }
        });
    }
    ~AsioTimer() override { timer->cancel(); }

private:
    std::shared_ptr<asio::steady_timer> timer;
};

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
    explicit Impl(ServerOptions options)
        : options(std::move(options)),
          lobby(
              Lobby::Settings{this->options.invitationTimeout, this->options.listedUsers,
                              std::chrono::milliseconds(250), this->options.referee},
              [this](std::chrono::milliseconds delay, std::function<void()> call) {
                  return std::make_unique<AsioTimer>(io, delay, std::move(call));
              },
              [this](const std::string& text) { log(text); }) {}

    void log(const std::string& text) { writeLogLine(options.logTo, text); }

    bool listen() {
        asio::error_code ec;
        tcp::endpoint where(asio::ip::make_address(options.bindAddress, ec), options.port);
        if (!ec) {
            acceptor.open(where.protocol(), ec);
        }
        if (!ec) {
            acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
            acceptor.bind(where, ec);
        }
        if (!ec) {
            acceptor.listen(asio::socket_base::max_listen_connections, ec);
        }
        if (ec) {
            log("cannot listen on port " + std::to_string(options.port) + ": " + ec.message());
            return false;
        }
        boundPort = acceptor.local_endpoint().port();
        return true;
    }

    void accept() {
        acceptor.async_accept([this](const asio::error_code& ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted) {
                return;
            }
            if (ec) {
                // Out of descriptors, most likely: try again shortly.
                log("accept failed: " + ec.message());
                acceptRetry.expires_after(std::chrono::milliseconds(100));
                acceptRetry.async_wait([this](const asio::error_code& wait) {
                    if (!wait) {
                        accept();
                    }
                });
                return;
            }
            admit(std::move(socket));
            accept();
        });
    }

    void admit(tcp::socket socket) {
        asio::error_code ec;
        if (open >= options.maxConnections) {
            log("refused a connection: " + std::to_string(open.load()) + " open already");
            socket.close(ec);
            return;
        }
        socket.set_option(tcp::no_delay(true), ec);
        socket.set_option(asio::socket_base::send_buffer_size(SEND_BUFFER_BYTES), ec);
        socket.non_blocking(true, ec);
        ++open;
        auto session =
            std::make_shared<Session>(std::move(socket), lobby, std::span<uint8_t>(readBuffer),
                                      options.maxQueuedBytes, [this](const std::string& what) {
                                          --open;
                                          log("disconnected " + what);
                                      });
        log("connected " + session->peer());
        session->start();
    }

    ServerOptions options;
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    asio::steady_timer acceptRetry{io};
    std::vector<uint8_t> readBuffer = std::vector<uint8_t>(READ_BUFFER_BYTES);
    Lobby lobby;
    std::unique_ptr<WebPages> web;
    std::atomic<std::size_t> open{0};
    uint16_t boundPort = 0;
};

GameServer::GameServer(ServerOptions options) : impl(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() {
    if (impl->web) {
        impl->web->stop();
    }
}

bool GameServer::start() {
    if (!impl->listen()) {
        return false;
    }
    impl->web =
        std::make_unique<WebPages>(impl->options.publicHost, gamePort(), impl->options.version);
    if (!impl->web->start(impl->options.bindAddress, impl->options.webPort)) {
        impl->log("cannot listen on web port " + std::to_string(impl->options.webPort));
        return false;
    }
    impl->log("game port " + std::to_string(gamePort()) + ", web port " +
              std::to_string(webPort()) + ", publishing " + impl->options.publicHost);
    impl->accept();
    return true;
}

void GameServer::run() {
    impl->io.run();
}

void GameServer::stop() {
    impl->io.stop();
}

void GameServer::stopOnSignals() {
    auto signals = std::make_shared<asio::signal_set>(impl->io, SIGINT, SIGTERM);
    signals->async_wait([this, signals](const asio::error_code& ec, int) {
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

std::size_t GameServer::connections() const {
    return impl->open.load();
}

} // namespace server
