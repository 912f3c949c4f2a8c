#include "net/Rendezvous.h"

#include "net/WebRequest.h"
#include "support/LogFile.h"

#include "BuildConfig.h"

#include <charconv>
#include <cstdio>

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

long positiveModulo(long value, long modulus) {
    return ((value % modulus) + modulus) % modulus;
}

// The alphabet rotated right by the key's checksum: the key's length plus the
// codes of its characters taken as signed bytes.
std::string workingAlphabet(std::string_view alphabet, const std::string& key) {
    long sum = static_cast<long>(key.size());
    for (char c : key) {
        sum += static_cast<signed char>(c);
    }
    auto n = static_cast<long>(alphabet.size());
    auto shift = static_cast<size_t>(positiveModulo(sum, n));
    std::string rotated(alphabet.substr(alphabet.size() - shift));
    rotated += alphabet.substr(0, alphabet.size() - shift);
    return rotated;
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

// Each character c of the alphabet becomes the one at (k - c) in the working
// alphabet, k being the position of the key character at the same place; so
// the cipher is its own inverse.
std::string decipherText(const std::string& text, const std::string& key,
                         std::string_view alphabet) {
    if (key.empty() || alphabet.empty()) {
        return "";
    }
    const std::string rotated = workingAlphabet(alphabet, key);
    const auto n = static_cast<long>(rotated.size());
    std::string result = text;
    for (size_t i = 0; i < result.size(); ++i) {
        char keyChar = key[i % key.size()];
        size_t k = rotated.find(keyChar);
        if (k == std::string::npos) {
            std::printf("ERRORE: %d carattere non accettato!\n", static_cast<signed char>(keyChar));
            std::fflush(stdout);
            return "";
        }
        size_t c = rotated.find(result[i]);
        if (c != std::string::npos) {
            result[i] = rotated[positiveModulo(static_cast<long>(k) - static_cast<long>(c), n)];
        }
    }
    return result;
}
