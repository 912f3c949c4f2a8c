/*
 * Builds the web port's reply texts once, in the constructor, and picks one for each request
 * target in answer. The path before the first '?' must match exactly, and two of the pages also
 * need a matching query parameter. Only the address text is rebuilt later, through point; the
 * version and download texts keep the version given at construction.
 */
#include "server/WebPages.h"

#include "proto/Cipher.h"

#include <BuildConfig.h>

namespace server {

namespace {

constexpr char PRODUCT[] = "brivola";

// True when the query (after "?") has the parameter `key` with `value`.
bool hasParameter(std::string_view query, std::string_view key, std::string_view value) {
    // Splits the query at each '&' and compares the text before a pair's first '=' with key and
    // the rest with value, without decoding. A pair without '=' never matches. For example,
    // "a=1&req=GET_ADDR" matches key "req" and value "GET_ADDR" on its second pair.
    while (!query.empty()) {
        std::size_t end = query.find('&');
        std::string_view pair = query.substr(0, end);
        std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos && pair.substr(0, equals) == key &&
            pair.substr(equals + 1) == value) {
            return true;
        }
        // The last pair has no '&' after it, so an npos end empties the query and ends the loop.
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    }
    return false;
}

// Passes the text through decipherText with the key and alphabet from the build configuration, so
// the result depends on the build.
std::string encipher(const std::string& text) {
    return decipherText(text, build::cipherKey, build::cipherAlphabet);
}

} // namespace

std::string addressLine(const std::string& publicHost, uint16_t gamePort) {
    return "BRIVOLA_SERVER=" + encipher(publicHost) + ":" + encipher(std::to_string(gamePort)) +
           "\r\n";
}

std::string versionLine(const std::string& version) {
    return "VERSION=" + version + "\r\n";
}

std::string downloadPage(const std::string& version) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Brivola " + version +
           "</title></head>\n<body><h1>Brivola " + version +
           "</h1>\n<p>The current version of Brivola is " + version +
           ". Ask the person who runs this server for the build, or build it from its "
           "sources with <code>bash scripts/run.sh</code>.</p></body></html>\n";
}

WebPages::WebPages(const std::string& publicHost, uint16_t gamePort, const std::string& version)
    : address(addressLine(publicHost, gamePort)), versionText(versionLine(version)),
      download(downloadPage(version)) {}

void WebPages::point(const std::string& publicHost, uint16_t gamePort) {
    address = addressLine(publicHost, gamePort);
}

HttpPort::Reply WebPages::answer(std::string_view target) const {
    std::size_t mark = target.find('?');
    std::string_view path = target.substr(0, mark);
    std::string_view query =
        mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
    // The trailing slash is part of the path, so "/brivolaserver?req=GET_ADDR" falls through to
    // the 404.
    if (path == "/brivolaserver/" && hasParameter(query, "req", "GET_ADDR")) {
        return {200, "text/plain", address};
    }
    if (path == "/product_version/" && hasParameter(query, "product_id", PRODUCT)) {
        return {200, "text/plain", versionText};
    }
    // The download page ignores any query.
    if (path == "/downloads/") {
        return {200, "text/html", download};
    }
    return {404, "text/plain", "not found\r\n"};
}

} // namespace server
