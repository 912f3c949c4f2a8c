/*
 * Deciphers text with a key repeated over it, against the alphabet rotated by a checksum of the
 * key. workingAlphabet builds that rotation once per call, and decipherText then maps each
 * character of a copy of the text. Because c goes to (k - c) and k - (k - c) is c, the same call
 * also enciphers.
 */
#include "proto/Cipher.h"

#include <cstdio>

namespace {

long positiveModulo(long value, long modulus) {
    // C++ % keeps the sign of value, so the modulus is added and reduced again: -3 modulo 5 gives
    // 2, not -3.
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
    // Example: key "ab" over 26 letters gives sum 2 + 97 + 98 = 197 and shift 197 mod 26 = 15.
    auto shift = static_cast<size_t>(positiveModulo(sum, n));
    // The last shift characters come first; with shift 0 this substr is empty and the alphabet
    // stays as it is.
    std::string rotated(alphabet.substr(alphabet.size() - shift));
    rotated += alphabet.substr(0, alphabet.size() - shift);
    return rotated;
}

} // namespace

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
        // find takes the first match, so a character that appears twice in the alphabet always
        // uses its first position.
        size_t k = rotated.find(keyChar);
        if (k == std::string::npos) {
            std::printf("ERRORE: %d carattere non accettato!\n", static_cast<signed char>(keyChar));
            std::fflush(stdout);
            return "";
        }
        size_t c = rotated.find(result[i]);
        if (c != std::string::npos) {
            // Example with n = 26, k = 3 and c = 5: (3 - 5) mod 26 = 24.
            result[i] = rotated[positiveModulo(static_cast<long>(k) - static_cast<long>(c), n)];
        }
    }
    return result;
}
