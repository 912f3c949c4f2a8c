/*
 * Tests of how the game server's address is found. A web page is fetched with a plain HTTP GET and
 * scanned for the address line, whose host and port are each enciphered separately. decipherText
 * is a substitution over an alphabet, rotated by a checksum of the key, and applying it twice
 * gives back the text. The port must begin with a digit and fit in 16 bits, otherwise the address
 * is refused.
 */
#include "net/Rendezvous.h"
#include "support/LogFile.h"
#include "tests/net/LoopbackPeer.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "BuildConfig.h"

namespace {

std::string encipher(const std::string& text) {
    // Enciphering is the same call as deciphering, because the cipher is its own inverse, as the
    // second test checks.
    return decipherText(text, build::cipherKey);
}

std::string addressPage(const std::string& value) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nBRIVOLA_SERVER=" + value + "\r\n";
}

struct AddressCase {
    const char* what;
    std::string response;
    bool found;
    std::string host;
    int port;
};

} // namespace

// Alphabet "abcdefghij", key "ce": checksum 2 + 99 + 101 = 202, rotation 2,
// working alphabet "ijabcdefgh" ('c' at 4, 'e' at 6). Under 'c', 'b' (at 3)
// becomes the letter at 4 - 3 = 1, 'j', and 'd' (at 5) the one at -1 mod 10,
// 'h'; under 'e', 'a' (at 2) becomes the one at 4, 'c'.
TEST(Rendezvous, CipherRotatesTheAlphabetByTheKeyChecksum) {
    EXPECT_EQ(decipherText("bad.d", "ce", "abcdefghij"), "jch.h");
    EXPECT_EQ(decipherText("jch.h", "ce", "abcdefghij"), "bad.d");
}

TEST(Rendezvous, CipherIsItsOwnInverseAndKeepsOtherCharacters) {
    // The empty string gives an empty string back.
    for (std::string text : {"127.0.0.1", "game-server.example.org", "4000", ""}) {
        SCOPED_TRACE(text);
        std::string once = encipher(text);
        EXPECT_EQ(encipher(once), text);
        ASSERT_EQ(once.size(), text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            if (std::string_view(build::cipherAlphabet).find(text[i]) == std::string::npos) {
                EXPECT_EQ(once[i], text[i]);
            }
        }
    }
    // Without this check, a cipher that changed nothing would pass every check above.
    EXPECT_NE(encipher("127.0.0.1"), "127.0.0.1");
}

TEST(Rendezvous, KeyCharacterOutsideTheAlphabetFails) {
    const struct {
        std::string key;
        std::string printed;
    } cases[] = {
        {"ab.c", "ERRORE: 46 carattere non accettato!\n"},
        {"\xe9", "ERRORE: -23 carattere non accettato!\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(decipherText("abcd", c.key, "abcdefghij"), "");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
    }
}

TEST(Rendezvous, ServerAddressFromThePage) {
    const std::vector<AddressCase> cases = {
        {"host and port", addressPage(encipher("127.0.0.1") + ":" + encipher("4000")), true,
         "127.0.0.1", 4000},
        {"last port", addressPage(encipher("h") + ":" + encipher("65535")), true, "h", 65535},
        {"last line without its line feed",
         "HTTP/1.1 200 OK\r\n\r\nBRIVOLA_SERVER=" + encipher("h") + ":" + encipher("4000"), true,
         "h", 4000},
        // No port number: not cut down to 16 bits, the address is refused.
        {"no server", addressPage(encipher("NULL") + ":" + encipher("0")), false, "NULL", 0},
        {"port not starting with a digit",
         addressPage(encipher("localhost") + ":" + encipher("x1")), false, "localhost", 0},
        {"port beyond 16 bits", addressPage(encipher("h") + ":" + encipher("69536")), false, "h",
         69536},
        {"no colon", addressPage(encipher("127.0.0.1")), false, encipher("127.0.0.1"), -1},
        {"colon first", addressPage(":" + encipher("4000")), false, ":" + encipher("4000"), -1},
        {"no address line", "HTTP/1.1 200 OK\r\n\r\nnothing here\r\n", false, "", -1},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.what);
        WebPeer web(c.response);
        std::string host;
        // Starting at -1 shows whether getServerAddress wrote the port at all.
        int port = -1;
        EXPECT_EQ(getServerAddress("127.0.0.1", web.port(), SERVER_ADDRESS_PAGE, host, port),
                  c.found);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
        // The request line and Host header are checked byte for byte.
        EXPECT_EQ(web.request(),
                  "GET /brivolaserver/?req=GET_ADDR HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n\r\n");
    }
}

TEST(Rendezvous, LongAddressLineGivesItsFirst499Characters) {
    WebPeer web("BRIVOLA_SERVER=" + std::string(600, 'a') + "\r\nBRIVOLA_SERVER=later\r\n");
    // The line is cut at 499 characters, 15 of which are the key and its '='; the second, later
    // line is not read.
    EXPECT_EQ(getAddressFromSite("127.0.0.1", web.port(), SERVER_ADDRESS_PAGE),
              std::string(499 - 15, 'a'));
}

TEST(Rendezvous, ConnectionFailureIsLogged) {
    TempFolder folder;
    // The log singleton is reset on both sides, so this test writes into its own folder and leaves
    // no log behind for later tests.
    LogFile::resetInstance();
    LogFile* log = LogFile::getInstance(folder.file("Brivola"), true);
    ASSERT_NE(log, nullptr);
    UnusedLoopbackPort unused;
    EXPECT_EQ(getAddressFromSite("127.0.0.1", unused.port(), SERVER_ADDRESS_PAGE), "");
    std::string entries = folder.read("Brivola.html");
    LogFile::resetInstance();
    EXPECT_NE(entries.find("::getAddressFromSite::"), std::string::npos);
    EXPECT_NE(entries.find("ConnectToHost Error: Indirizzo o Server non attivo"),
              std::string::npos);
}
