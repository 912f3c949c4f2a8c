/*
 * Serves a message relay on the loopback interface with one thread and level-triggered epoll. Each
 * accepted socket becomes a Peer keyed by its descriptor. Bytes read from any socket land in one
 * shared 64 KiB buffer and go through that peer's frame parser. The first complete frame puts the
 * peer into the group named by its target, and each later frame is re-encoded and sent to the
 * other members of that group. Output the kernel does not take is queued per peer and flushed when
 * epoll reports the socket writable.
 */
#include "tools/load/EpollRelay.h"

#include "proto/Frame.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace load {

namespace {

// group points into the groups map, whose nodes never move, so the pointer stays valid as more
// groups are added. pending holds, in order, the bytes the kernel has not yet accepted.
struct Peer {
    int fd = -1;
    msg::FrameParser parser{64 * 1024};
    std::vector<int>* group = nullptr;
    std::string pending;
    bool wantsWrite = false;
};

class EpollLoop {
public:
    explicit EpollLoop(int listener) : listener(listener), epoll(::epoll_create1(0)) {
        watch(listener, EPOLLIN);
    }

    void run() {
        std::array<epoll_event, 256> events{};
        for (;;) {
            // Waits without a timeout, and the loop never returns, so the relay runs until the
            // process ends.
            int ready = ::epoll_wait(epoll, events.data(), static_cast<int>(events.size()), -1);
            for (int i = 0; i < ready; ++i) {
                int fd = events[i].data.fd;
                if (fd == listener) {
                    acceptAll();
                    continue;
                }
                if (events[i].events & EPOLLOUT) {
                    writePending(fd);
                }
                if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
                    readAll(fd);
                }
            }
        }
    }

private:
    void watch(int fd, uint32_t what) {
        epoll_event event{};
        event.events = what;
        event.data.fd = fd;
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, fd, &event);
    }
    void rearm(int fd, uint32_t what) {
        epoll_event event{};
        event.events = what;
        event.data.fd = fd;
        ::epoll_ctl(epoll, EPOLL_CTL_MOD, fd, &event);
    }

    // Accepts until accept4 fails, which on the non-blocking listener includes the case of an
    // empty queue.
    void acceptAll() {
        for (;;) {
            int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                return;
            }
            // Nagle's algorithm is turned off so that small frames leave at once.
            int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            auto peer = std::make_unique<Peer>();
            peer->fd = fd;
            peers[fd] = std::move(peer);
            watch(fd, EPOLLIN);
        }
    }

    // Reads until EAGAIN. A return of 0 means the other side closed; that, any other error, or a
    // bad frame drops the connection.
    void readAll(int fd) {
        for (;;) {
            long got = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            }
            if (got <= 0 || !relay(*peers[fd], static_cast<std::size_t>(got))) {
                drop(fd);
                return;
            }
        }
    }

    // One read may hold several frames or part of one. The parser reports how many bytes it used,
    // and the loop keeps feeding until all `length` bytes are consumed.
    bool relay(Peer& peer, std::size_t length) {
        std::size_t pos = 0;
        while (pos < length) {
            std::size_t used = 0;
            auto result = peer.parser.feedInPlace(buffer.data() + pos, length - pos, used);
            pos += used;
            if (result == msg::ParseResult::Fault) {
                return false;
            }
            if (result != msg::ParseResult::Complete) {
                continue;
            }
            const msg::FrameView& frame = peer.parser.view();
            // The first complete frame only joins a group: its target names the group, which is
            // created empty on first use, and nothing is forwarded.
            if (!peer.group) {
                peer.group = &groups[std::string(frame.target)];
                peer.group->push_back(peer.fd);
                continue;
            }
            // Members already dropped stay in the group vector and are skipped by the lookup in
            // peers. The target written into each copy is the receiver's position in the group:
            // the third member gets "2".
            for (std::size_t other = 0; other < peer.group->size(); ++other) {
                int to = (*peer.group)[other];
                if (to != peer.fd && peers.count(to) != 0) {
                    send(*peers[to], msg::encodeFrame(frame.name, frame.from, std::to_string(other),
                                                      frame.data.data(), frame.data.size()));
                }
            }
        }
        return true;
    }

    // Once anything is queued, new bytes are appended rather than sent, so the byte order on each
    // socket holds. A failed send counts as nothing sent.
    void send(Peer& peer, std::string bytes) {
        if (!peer.pending.empty()) {
            peer.pending += bytes;
            return;
        }
        long sent = ::send(peer.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        std::size_t done = sent > 0 ? static_cast<std::size_t>(sent) : 0;
        if (done < bytes.size()) {
            peer.pending = bytes.substr(done);
            peer.wantsWrite = true;
            rearm(peer.fd, EPOLLIN | EPOLLOUT);
        }
    }

    // When the queue empties, EPOLLOUT is removed again; otherwise level-triggered epoll would
    // wake on every wait while the socket stays writable.
    void writePending(int fd) {
        Peer& peer = *peers[fd];
        long sent = ::send(fd, peer.pending.data(), peer.pending.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            peer.pending.erase(0, static_cast<std::size_t>(sent));
        }
        if (peer.pending.empty() && peer.wantsWrite) {
            peer.wantsWrite = false;
            rearm(fd, EPOLLIN);
        }
    }

    void drop(int fd) {
        ::epoll_ctl(epoll, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        peers.erase(fd);
    }

    int listener;
    int epoll;
    std::array<uint8_t, 64 * 1024> buffer{};
    std::unordered_map<int, std::unique_ptr<Peer>> peers;
    std::map<std::string, std::vector<int>> groups;
};

} // namespace

// Port 0 lets the kernel choose the port. getsockname reads back the bound port, which is printed
// and flushed at once so that a reader of standard output sees it even through a pipe.
int runEpollRelay(uint16_t port) {
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof where;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
        ::listen(listener, SOMAXCONN) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&where), &size) != 0) {
        std::perror("brivola-relay");
        return 1;
    }
    std::printf("relay port %u\n", ntohs(where.sin_port));
    std::fflush(stdout);
    EpollLoop(listener).run();
    return 0;
}

} // namespace load
