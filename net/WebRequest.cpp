#include "net/WebRequest.h"

#include "net/TCPSock.h"

namespace {

constexpr int LINE_CAPACITY = 500;

// An overrun leaves its text behind, so the end of the connection is told
// apart by the socket itself.
bool readingEnded(const TCPSock& socket) {
    return socket.peerClosed() || socket.lastError() != TCPSock::OVERRUN_ERROR;
}

// A last line that the server ends by closing, without a line feed, is a
// line too.
std::optional<std::string> scanForKey(TCPSock& socket, std::string_view key) {
    char line[LINE_CAPACITY];
    for (;;) {
        const bool ended = socket.ReadStr(line, LINE_CAPACITY) < 0 && readingEnded(socket);
        std::string_view text(line);
        if (text.starts_with(key)) {
            return std::string(text);
        }
        if (ended) {
            return std::nullopt;
        }
    }
}

// Port 0 is never listened on, so an impossible port fails as a connection
// to nobody does.
uint16_t portOrZero(int port) {
    return port > 0 && port <= 0xFFFF ? static_cast<uint16_t>(port) : 0;
}

} // namespace

WebAnswer askWebServer(const std::string& host, int port, const std::string& pathAndQuery,
                       std::string_view key) {
    WebAnswer answer;
    TCPSock socket;
    // The whole exchange: a server that keeps the connection open without
    // the key line must not keep the caller waiting.
    socket.setDeadline(TCPSock::Clock::now() + TCPSock::timeLimit());
    if (!socket.Init(nullptr, 0, 0) || !socket.ConnectToHost(host.c_str(), portOrZero(port))) {
        answer.error = socket.lastError();
        socket.Close();
        return answer;
    }
    answer.connected = true;
    std::string request = "GET " + pathAndQuery + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
    if (socket.WriteStr(request.c_str()) < 0) {
        answer.error = socket.lastError();
        socket.Close();
        return answer;
    }
    answer.line = scanForKey(socket, key);
    socket.Close();
    return answer;
}

std::optional<std::string> requestWebLine(const std::string& host, int port,
                                          const std::string& pathAndQuery, std::string_view key,
                                          std::string* error) {
    WebAnswer answer = askWebServer(host, port, pathAndQuery, key);
    if (error && !answer.error.empty()) {
        *error = answer.error;
    }
    return answer.line;
}
