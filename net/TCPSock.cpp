#include "net/TCPSock.h"

#include "net/HostLookup.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

std::string systemErrorText(int error) {
    char buffer[256];
    return strerror_r(error, buffer, sizeof buffer);
}

sockaddr_in ipv4Address(uint32_t address, uint16_t port) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    where.sin_addr.s_addr = address;
    return where;
}

// 0, or the system's error code: to `address`, or to any local address when
// it is null.
int bindTo(int fd, const char* address, unsigned port) {
    in_addr local{};
    local.s_addr = htonl(INADDR_ANY);
    if (port > 0xFFFF || (address && inet_pton(AF_INET, address, &local) != 1)) {
        return EINVAL;
    }
    sockaddr_in where = ipv4Address(local.s_addr, static_cast<uint16_t>(port));
    return ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 ? 0 : errno;
}

std::atomic<std::chrono::milliseconds::rep>& timeLimitMs() {
    static std::atomic<std::chrono::milliseconds::rep> limit{10000};
    return limit;
}

// Waits until the socket is ready for `events` or `until` has come; true when
// it is ready (an error or hang-up counts: the next call reports it).
bool waitFor(int fd, short events, TCPSock::Clock::time_point until) {
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(until - TCPSock::Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd entry{fd, events, 0};
        const int ready =
            ::poll(&entry, 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
        if (ready > 0) {
            return true;
        }
        if (ready < 0 && errno != EINTR) {
            return false;
        }
    }
}

bool setBlocking(int fd, bool blocking) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 &&
           ::fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) == 0;
}

// A fresh socket connected to the address before `until`; -1 when it could
// not be. A connect still under way (or interrupted) counts only once the
// system says it was made.
int connectedSocket(const sockaddr_in& where, TCPSock::Clock::time_point until) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    bool made = ::connect(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
    if (!made && (errno == EINPROGRESS || errno == EINTR) && waitFor(fd, POLLOUT, until)) {
        int error = 0;
        socklen_t length = sizeof error;
        made = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    if (!made || !setBlocking(fd, true)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::chrono::milliseconds TCPSock::setTimeLimit(std::chrono::milliseconds limit) {
    return std::chrono::milliseconds(timeLimitMs().exchange(limit.count()));
}

std::chrono::milliseconds TCPSock::timeLimit() {
    return std::chrono::milliseconds(timeLimitMs().load());
}

void TCPSock::setDeadline(Clock::time_point when) {
    deadline = when;
}

void TCPSock::clearDeadline() {
    deadline = Clock::time_point::max();
}

TCPSock::Clock::time_point TCPSock::limitFromNow() const {
    return std::min(Clock::now() + timeLimit(), deadline.load());
}

TCPSock::~TCPSock() {
    Close();
}

bool TCPSock::Init(const char* address, unsigned port, int backlog) {
    Close();
    setError("Init Error: Unable to create socket");
    // Close-on-exec: a program started from here (the browser) must not
    // inherit the connection.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    {
        std::unique_lock<std::shared_mutex> lock(handleLock);
        handle = fd;
    }
    receiveEnded = false;
    endCode = -1;
    inboxStart = inboxEnd = 0;
    if (int error = port != 0 ? bindTo(fd, address, port) : 0; error != 0) {
        setError("Init Error: bind error: " + systemErrorText(error));
        return false;
    }
    if (backlog != 0 && ::listen(fd, backlog) != 0) {
        setError("Init Error: listen error: " + systemErrorText(errno));
        return false;
    }
    setError("");
    return true;
}

bool TCPSock::ConnectToHost(const char* host, uint16_t port) {
    setError("");
    std::vector<uint32_t> addresses = lookupHost(host ? host : "");
    if (addresses.empty()) {
        setError("ConnectToHost Error: Host Name non in rete");
        return false;
    }
    const Clock::time_point until = limitFromNow();
    // Only a socket made by Init is connected; each address gets a fresh one
    // in its place, since a failed connect leaves a socket unusable.
    for (uint32_t address : addresses) {
        if (handle.load() == NO_SOCKET) {
            break;
        }
        const int fd = connectedSocket(ipv4Address(address, port), until);
        if (fd >= 0) {
            std::unique_lock<std::shared_mutex> lock(handleLock);
            const int old = handle.exchange(fd);
            if (old != NO_SOCKET) {
                ::close(old);
            }
            receiveEnded = false;
            endCode = -1;
            inboxStart = inboxEnd = 0;
            return true;
        }
    }
    setError("ConnectToHost Error: Indirizzo o Server non attivo");
    return false;
}

int TCPSock::WriteStr(const char* text) {
    std::string line = text ? text : "";
    line += "\r\n";
    if (!text || line.size() > INT_MAX || !sendAll(line.data(), line.size())) {
        setError("WriteStr Error: interrupted connection");
        return -1;
    }
    setError("");
    return static_cast<int>(line.size());
}

int TCPSock::WriteBin(const void* block, int length) {
    if (length < 0 || (!block && length > 0) || !sendAll(block, static_cast<size_t>(length))) {
        setError("WriteBin Error: interrupted connection");
        return -1;
    }
    setError("");
    return length;
}

int TCPSock::ReadStr(char* buffer, int max) {
    if (!buffer || max < 1) {
        setError(OVERRUN_ERROR);
        return -1;
    }
    int count = 0;
    for (;;) {
        char c;
        if (!takeByte(c)) {
            buffer[count] = '\0';
            return -1;
        }
        if (c == '\n') {
            buffer[count] = '\0';
            setError("");
            return count;
        }
        // The limit is tested before the carriage return is dropped, so a
        // CR arriving at the limit overruns too.
        if (count >= max - 1) {
            buffer[count] = '\0';
            setError(OVERRUN_ERROR);
            return -1;
        }
        if (c == '\r') {
            continue;
        }
        buffer[count++] = c;
        if (c == '\0') {
            setError("ReadStr Error: Not ascii string!");
            return -1;
        }
    }
}

int TCPSock::ReadBin(void* buffer, int length) {
    long got = (buffer && length > 0) ? takeBuffered(buffer, length) : -1;
    if (got == 0) {
        got = receive(buffer, length);
    }
    if (got <= 0) {
        setError("ReadBin Error: interrupted connection");
        return -1;
    }
    setError("");
    return static_cast<int>(got);
}

int TCPSock::ReadNBin(void* buffer, int length) {
    if (length < 0 || (!buffer && length > 0)) {
        setError("ReadNBin Error: interrupted connection");
        return -1;
    }
    auto* bytes = static_cast<char*>(buffer);
    int got = length > 0 ? static_cast<int>(takeBuffered(bytes, length)) : 0;
    while (got < length) {
        long piece = receive(bytes + got, length - got);
        if (piece <= 0) {
            setError("ReadNBin Error: interrupted connection");
            return -1;
        }
        got += static_cast<int>(piece);
    }
    setError("");
    return length;
}

bool TCPSock::Close() {
    {
        // Shutting down first wakes a receive blocked in another thread,
        // which then lets go of the handle.
        std::shared_lock<std::shared_mutex> lock(handleLock);
        int fd = handle.load();
        if (fd != NO_SOCKET) {
            ::shutdown(fd, SHUT_RDWR);
        }
    }
    std::unique_lock<std::shared_mutex> lock(handleLock);
    int fd = handle.exchange(NO_SOCKET);
    if (fd != NO_SOCKET) {
        ::close(fd);
    }
    return true;
}

bool TCPSock::Startup(uint8_t, uint8_t) {
    return true;
}

bool TCPSock::Cleanup() {
    return true;
}

std::string TCPSock::lastError() const {
    std::lock_guard<std::mutex> lock(errorMutex);
    return errorText;
}

std::string TCPSock::systemReason(int code) {
    std::string text = systemErrorText(code);
    if (!text.empty()) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

void TCPSock::noteEnd(int code) {
    int none = -1;
    endCode.compare_exchange_strong(none, code);
}

void TCPSock::setError(std::string text) {
    std::lock_guard<std::mutex> lock(errorMutex);
    errorText = std::move(text);
}

bool TCPSock::takeByte(char& c) {
    if (inboxStart == inboxEnd) {
        const long got = receive(inbox.data(), static_cast<long>(inbox.size()));
        if (got <= 0) {
            return false;
        }
        inboxStart = 0;
        inboxEnd = static_cast<size_t>(got);
    }
    c = inbox[inboxStart++];
    return true;
}

long TCPSock::takeBuffered(void* buffer, long length) {
    const auto count = std::min(static_cast<size_t>(length), inboxEnd - inboxStart);
    std::memcpy(buffer, inbox.data() + inboxStart, count);
    inboxStart += count;
    return static_cast<long>(count);
}

long TCPSock::receive(void* buffer, long length) {
    std::shared_lock<std::shared_mutex> lock(handleLock);
    int fd = handle.load();
    long got = -1;
    // A deadline passed is the end of the connection as far as reading goes.
    if (fd != NO_SOCKET && (!hasDeadline() || waitFor(fd, POLLIN, deadline.load()))) {
        do {
            got = ::recv(fd, buffer, static_cast<size_t>(length), 0);
        } while (got < 0 && errno == EINTR);
        if (got <= 0) {
            noteEnd(got == 0 ? 0 : errno);
        }
    }
    if (got <= 0) {
        receiveEnded = true;
    }
    return got;
}

bool TCPSock::sendAll(const void* data, size_t length) {
    std::shared_lock<std::shared_mutex> lock(handleLock);
    int fd = handle.load();
    if (fd == NO_SOCKET) {
        return length == 0;
    }
    const Clock::time_point until = limitFromNow();
    const auto* bytes = static_cast<const char*>(data);
    while (length > 0) {
        // MSG_NOSIGNAL: a peer that went away must fail the write, not raise
        // SIGPIPE and end the program. MSG_DONTWAIT: waiting is bounded here.
        long sent = ::send(fd, bytes, length, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitFor(fd, POLLOUT, until)) {
                continue;
            }
            // A write that cannot finish in time is a lost connection: the
            // reader wakes and reports it, and later writes fail at once.
            noteEnd(ETIMEDOUT);
            ::shutdown(fd, SHUT_RDWR);
            return false;
        }
        if (sent <= 0) {
            noteEnd(sent < 0 ? errno : 0);
            return false;
        }
        bytes += sent;
        length -= static_cast<size_t>(sent);
    }
    return true;
}
