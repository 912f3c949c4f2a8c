// The web port attacked as an outsider would: bodies, huge headers, slow and
// idle callers. Whatever they do, a new caller still gets the address page.
#include "server/HttpPort.h"
#include "server/WebPages.h"
#include "tests/server/ServerPeers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const std::string ADDRESS_PAGE = "/brivolaserver/?req=GET_ADDR";

server::ServerOptions withWebLimits(std::size_t maxWeb, std::chrono::milliseconds timeout) {
    server::ServerOptions options = RunningServer::quiet();
    options.maxWebConnections = maxWeb;
    options.webRequestTimeout = timeout;
    return options;
}

} // namespace

// A request that announces a body is answered at once, without reading the
// body, and the connection ends; so a 1 GiB POST costs nothing.
TEST(HttpPort, RefusesBodiesOtherMethodsAndHugeHeaders) {
    RunningServer server;
    ASSERT_TRUE(server.started);
    const struct {
        const char* what;
        std::string request;
        const char* status;
    } cases[] = {
        {"a 1 GiB POST",
         "POST /brivolaserver/ HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n",
         "HTTP/1.1 405 Method Not Allowed"},
        {"a GET with a body", "GET /downloads/ HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"a chunked GET",
         "GET /downloads/ HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"headers over 8 KiB",
         "GET / HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(9000, 'p') + "\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"a URI over 8 KiB", "GET /" + std::string(9000, 'u') + " HTTP/1.1\r\nHost: x\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient caller(server.game.webPort());
        caller.sendRaw(c.request);
        EXPECT_EQ(caller.readLine(), c.status);
        EXPECT_TRUE(caller.awaitEnd());
    }
    // The body the POST announced is never waited for: sending it finds the
    // connection gone long before 64 MiB have passed.
    RawClient poster(server.game.webPort());
    poster.sendRaw("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n");
    const std::string chunk(1 << 20, 'b');
    int sent = 0;
    while (sent < 64 && poster.sendRaw(chunk)) {
        ++sent;
    }
    EXPECT_LT(sent, 64);
    EXPECT_EQ(httpGet(server.game.webPort(), ADDRESS_PAGE).status, "HTTP/1.1 200 OK");
}

// A caller that never finishes its request is cut off at the deadline.
TEST(HttpPort, ARequestMustArriveWholeInTime) {
    RunningServer server(withWebLimits(1000, std::chrono::milliseconds(200)));
    ASSERT_TRUE(server.started);
    RawClient slow(server.game.webPort());
    slow.sendRaw("GET /brivolaserver/?req=GET_ADDR HTTP/1.1\r\n");
    EXPECT_TRUE(slow.awaitEnd());
    EXPECT_EQ(httpGet(server.game.webPort(), ADDRESS_PAGE).status, "HTTP/1.1 200 OK");
}

// A thousand callers hold their requests open (one header byte each, then
// nothing); a new caller gets the address page while they wait, because
// the pages are served on the event loop, with no thread per caller.
TEST(HttpPort, AThousandSlowCallersDoNotHoldUpTheAddressPage) {
    RunningServer server(withWebLimits(1001, std::chrono::milliseconds(60000)));
    ASSERT_TRUE(server.started);
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 1000; ++i) {
        slow.push_back(std::make_unique<RawClient>(server.game.webPort()));
        ASSERT_TRUE(slow.back()->connected);
        slow.back()->sendRaw("G");
    }
    auto began = std::chrono::steady_clock::now();
    HttpAnswer page = httpGet(server.game.webPort(), ADDRESS_PAGE);
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - began);
    EXPECT_EQ(page.body, server::addressLine("127.0.0.1", server.game.gamePort()));
    RecordProperty("address_page_ms", static_cast<int>(took.count()));
    // They are all still waiting.
    for (auto& caller : slow) {
        EXPECT_TRUE(caller->sendRaw("E"));
    }
}

// Past the cap a newcomer closes the oldest caller, so idle callers can
// neither exhaust the descriptors nor lock new ones out.
TEST(HttpPort, WebConnectionsAreCapped) {
    RunningServer server(withWebLimits(50, std::chrono::milliseconds(60000)));
    ASSERT_TRUE(server.started);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 80; ++i) {
        idle.push_back(std::make_unique<RawClient>(server.game.webPort()));
        idle.back()->sendRaw("GET / HTTP/1.1\r\n");
    }
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(idle[i]->awaitEnd()) << i;
    }
    EXPECT_EQ(httpGet(server.game.webPort(), ADDRESS_PAGE).status, "HTTP/1.1 200 OK");
}

TEST(HttpPort, MetricsAreServedInTheTextFormat) {
    RunningServer server;
    ASSERT_TRUE(server.started);
    RawClient a(server.game.gamePort());
    a.join("A");
    a.send(msg::ASKING, "B", "A", msg::encodeInt(msg::ASKING_FREE_SEAT));
    ASSERT_TRUE(a.probe());
    HttpAnswer page = httpGet(server.game.metricsPort(), "/metrics");
    EXPECT_EQ(page.status, "HTTP/1.1 200 OK");
    EXPECT_NE(page.body.find("# TYPE brivola_connections_open gauge\n"), std::string::npos);
    EXPECT_EQ(metric(server.game, "brivola_connections_open"), 1);
    EXPECT_EQ(metric(server.game, "brivola_users_registered"), 1);
    EXPECT_EQ(metric(server.game, "brivola_frames_dropped_total"), 1);
    EXPECT_EQ(metric(server.game, "brivola_tables"), 0);
    EXPECT_EQ(httpGet(server.game.metricsPort(), "/other").status, "HTTP/1.1 404 Not Found");
}
