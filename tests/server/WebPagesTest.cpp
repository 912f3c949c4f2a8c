// The web pages, read the way the program reads them.
#include "server/WebPages.h"
#include "net/Rendezvous.h"
#include "tests/server/ServerPeers.h"
#include <BuildConfig.h>

#include <gtest/gtest.h>

namespace {

// One plain HTTP/1.1 GET on loopback, as the program sends it; the status
// line and the body of the answer.
struct Answer {
    std::string status;
    std::string body;
};

Answer get(uint16_t port, const std::string& target) {
    RawClient raw(port);
    raw.sendRaw("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    Answer answer;
    answer.status = raw.readLine();
    std::string line;
    while (!(line = raw.readLine()).empty() && line != "<no answer>") {
    }
    answer.body = raw.readRest();
    return answer;
}

server::ServerOptions published(const std::string& host, const std::string& version) {
    server::ServerOptions options = RunningServer::quiet();
    options.publicHost = host;
    options.version = version;
    return options;
}

} // namespace

TEST(WebPages, ThePagesCarryTheirKeyLines) {
    RunningServer server(published("games.example.org", "1.3"));
    ASSERT_TRUE(server.started);
    uint16_t web = server.game.webPort();
    std::string port = std::to_string(server.game.gamePort());

    Answer address = get(web, "/brivolaserver/?req=GET_ADDR");
    EXPECT_EQ(address.status, "HTTP/1.1 200 OK");
    EXPECT_EQ(address.body,
              "BRIVOLA_SERVER=" + decipherText("games.example.org", build::cipherKey) + ":" +
                  decipherText(port, build::cipherKey) + "\r\n");
    EXPECT_EQ(address.body, server::addressLine("games.example.org", server.game.gamePort()));

    Answer version = get(web, "/product_version/?product_id=brivola");
    EXPECT_EQ(version.body, "VERSION=1.3\r\n");

    Answer download = get(web, "/downloads/?product_id=brivola");
    EXPECT_EQ(download.status, "HTTP/1.1 200 OK");
    EXPECT_NE(download.body.find("Brivola 1.3"), std::string::npos);

    for (const char* missing :
         {"/brivolaserver/", "/product_version/?product_id=other", "/elsewhere/"}) {
        EXPECT_EQ(get(web, missing).status, "HTTP/1.1 404 Not Found") << missing;
    }
}

// The program's own rendezvous reads what the server publishes.
TEST(WebPages, TheProgramDeciphersThePublishedAddress) {
    for (const char* host : {"127.0.0.1", "games.example.org", "NULL"}) {
        RunningServer server(published(host, "1.2"));
        ASSERT_TRUE(server.started);
        std::string foundHost;
        int foundPort = 0;
        ASSERT_TRUE(getServerAddress("127.0.0.1", server.game.webPort(), SERVER_ADDRESS_PAGE,
                                     foundHost, foundPort));
        EXPECT_EQ(foundHost, host);
        EXPECT_EQ(foundPort, server.game.gamePort());
    }
}
