/*
 * Drives requestWebLine and askWebServer against loopback peers that act as a web server. One peer
 * records the request it receives, others send a fixed answer, some listen without answering, and
 * one answers and then holds the connection open. The tests fix the exact GET text, the rule that
 * only a line starting with the key is returned, the error text for a failed connect, and that a
 * stalled server is given up on at the shortened time limit.
 */
#include "net/WebRequest.h"
#include "net/TCPSock.h"
#include "tests/net/LoopbackPeer.h"
#include "tests/net/ShortTimeLimit.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

// One scan case: a trace label, the bytes the peer sends, and the line expected back, or nullopt
// when none should be found.
struct ScanCase {
    const char* what;
    std::string response;
    std::optional<std::string> line;
};

} // namespace

TEST(WebRequest, SendsOneGetWithOnlyAHostHeader) {
    WebPeer web("HTTP/1.1 200 OK\r\nVERSION=1.3\r\n");
    std::string error;
    EXPECT_EQ(requestWebLine("127.0.0.1", web.port(), "/product_version/?product_id=brivola",
                             "VERSION=", &error),
              "VERSION=1.3");
    EXPECT_EQ(error, "");
    // The recorded request is the request line and a Host header naming the address given, ending
    // in three CRLF pairs.
    EXPECT_EQ(web.request(),
              "GET /product_version/?product_id=brivola HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n\r\n");
}

TEST(WebRequest, ScansLinesForTheKey) {
    // The 4 characters of KEY= plus 600 of value run past the 499 the long-line case expects back.
    const std::string longLine = "KEY=" + std::string(600, 'v');
    const std::vector<ScanCase> cases = {
        {"status line and headers are lines like any other", "KEY=first\r\nKEY=second\r\n",
         "KEY=first"},
        {"the key only at the start of a line", "HTTP/1.1 200 OK\r\nX: KEY=no\r\n\r\nKEY=yes\n",
         "KEY=yes"},
        {"no key before the end", "HTTP/1.1 404 Not Found\r\n\r\n", std::nullopt},
        {"a long key line gives its first 499 characters and ends the scan",
         longLine + "\r\nKEY=later\r\n", longLine.substr(0, 499)},
        {"an overrun does not end the scan", std::string(600, 'x') + "\r\nKEY=after\r\n",
         "KEY=after"},
        {"an overrun then the end of the connection", std::string(600, 'x'), std::nullopt},
        {"a last line ended by the server closing", "HTTP/1.1 200 OK\r\n\r\nKEY=last", "KEY=last"},
        {"a NUL byte ends the scan", std::string("A\0B\r\nKEY=after\r\n", 16), std::nullopt},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        WebPeer web(c.response);
        EXPECT_EQ(requestWebLine("127.0.0.1", web.port(), "/", "KEY="), c.line);
    }
}

TEST(WebRequest, ReportsTheFailedStep) {
    std::string error;
    UnusedLoopbackPort unused;
    EXPECT_EQ(requestWebLine("127.0.0.1", unused.port(), "/", "KEY=", &error), std::nullopt);
    EXPECT_EQ(error, "ConnectToHost Error: Indirizzo o Server non attivo");

    // Port 70000 is outside the TCP port range, so the connect fails with the same error text as a
    // refused connection.
    WebAnswer answer = askWebServer("127.0.0.1", 70000, "/", "KEY=");
    EXPECT_FALSE(answer.connected);
    EXPECT_EQ(answer.error, "ConnectToHost Error: Indirizzo o Server non attivo");
}

// A web server that keeps the connection open after a page without the key
// line, or never answers at all, gives the caller back after the time limit.
TEST(WebRequest, AServerThatNeverEndsTheAnswerIsLeftAtTheTimeLimit) {
    ShortTimeLimit limit;
    LoopbackListener silent; // connections complete, nobody answers
    EXPECT_EQ(requestWebLine("127.0.0.1", silent.port(), "/", "KEY="), std::nullopt);

    LoopbackListener listener;
    std::thread server([&] {
        PeerSocket client(listener.accept());
        client.send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        // Reads up to the end of the request as the first test recorded it, then keeps reading
        // until the caller closes.
        client.receive("\r\n\r\n\r\n");
        client.receive(); // until the caller gives up
    });
    EXPECT_EQ(requestWebLine("127.0.0.1", listener.port(), "/", "KEY="), std::nullopt);
    // The server thread only returns once the caller drops the connection, so the join comes after
    // the call.
    server.join();
}
