#include "net/Rendezvous.h"

#include "net/WebRequest.h"
#include "support/LogFile.h"

#include "BuildConfig.h"

#include <charconv>

namespace {

constexpr char ADDRESS_KEY[] = "BRIVOLA_SERVER";
constexpr char ADDRESS_QUERY[] = "?req=GET_ADDR";
// The key, then one separator character.
constexpr size_t VALUE_START = sizeof(ADDRESS_KEY);

// The decimal number at the start of the text; 0 when it does not start with
// a digit or the number does not fit.
int leadingNumber(const std::string& text) {
    int number = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return 0;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() ? number : 0;
}

} // namespace

bool getServerAddress(const std::string& webHost, int webPort, const std::string& path,
                      std::string& host, int& port) {
    host = getAddressFromSite(webHost, webPort, path);
    size_t colon = host.find(':');
    if (host.empty() || colon == std::string::npos || colon == 0) {
        return false;
    }
    std::string value = host;
    port = leadingNumber(decipherText(value.substr(colon + 1), build::cipherKey));
    host = decipherText(value.substr(0, colon), build::cipherKey);
    // A port that is no port fails here rather than being cut to 16 bits
    // into somebody else's.
    return port >= 1 && port <= 0xFFFF;
}

std::string getAddressFromSite(const std::string& webHost, int port, const std::string& path) {
    WebAnswer answer = askWebServer(webHost, port, path + ADDRESS_QUERY, ADDRESS_KEY);
    if (!answer.connected) {
        LOG_ERROR_AS("getAddressFromSite", answer.error);
        return "";
    }
    if (!answer.line || answer.line->size() <= VALUE_START) {
        return "";
    }
    return answer.line->substr(VALUE_START);
}

std::string decipherText(const std::string& text, const std::string& key) {
    return decipherText(text, key, build::cipherAlphabet);
}
