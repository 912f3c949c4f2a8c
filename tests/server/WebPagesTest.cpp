// The web pages, read the way the program reads them.
#include "server/WebPages.h"
#include "net/Rendezvous.h"
#include "tests/server/ServerPeers.h"
#include <BuildConfig.h>

#include <gtest/gtest.h>

namespace {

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

    // The address page answers with the host and the game port, each deciphered with the build's
    // key, joined by a colon and ended by CR LF. The second check ties that form to
    // server::addressLine, so the page and the helper give the same line.
    HttpAnswer address = httpGet(web, "/brivolaserver/?req=GET_ADDR");
    EXPECT_EQ(address.status, "HTTP/1.1 200 OK");
    EXPECT_EQ(address.body,
              "BRIVOLA_SERVER=" + decipherText("games.example.org", build::cipherKey) + ":" +
                  decipherText(port, build::cipherKey) + "\r\n");
    EXPECT_EQ(address.body, server::addressLine("games.example.org", server.game.gamePort()));

    // The version page reports exactly the version given in the options.
    HttpAnswer version = httpGet(web, "/product_version/?product_id=brivola");
    EXPECT_EQ(version.body, "VERSION=1.3\r\n");

    HttpAnswer download = httpGet(web, "/downloads/?product_id=brivola");
    EXPECT_EQ(download.status, "HTTP/1.1 200 OK");
    EXPECT_NE(download.body.find("Brivola 1.3"), std::string::npos);

    // A 404 answer comes back for each of these: a server page without its query, a version query
    // for another product, and an unknown path.
    for (const char* missing :
         {"/brivolaserver/", "/product_version/?product_id=other", "/elsewhere/"}) {
        EXPECT_EQ(httpGet(web, missing).status, "HTTP/1.1 404 Not Found") << missing;
    }
}

// The program's own rendezvous reads what the server publishes.
TEST(WebPages, TheProgramDeciphersThePublishedAddress) {
    // Each host comes back exactly as published, whether it is a dotted address, a name or the
    // word NULL. The port must equal the game port the server bound.
    for (const char* host : {"127.0.0.1", "games.example.org", "NULL"}) {
        RunningServer server(published(host, "1.2"));
        ASSERT_TRUE(server.started);
        std::string foundHost;
        int foundPort = 0;
        // getServerAddress reads the page from the web port and fills foundHost and foundPort by
        // reference. The ASSERT ends the test if it reports failure.
        ASSERT_TRUE(getServerAddress("127.0.0.1", server.game.webPort(), SERVER_ADDRESS_PAGE,
                                     foundHost, foundPort));
        EXPECT_EQ(foundHost, host);
        EXPECT_EQ(foundPort, server.game.gamePort());
    }
}
