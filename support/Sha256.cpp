/*
 * Computes SHA-256 through OpenSSL's EVP digest interface, either over one buffer or over several
 * parts fed in order. It also fills a 32-byte Digest from getrandom and converts a Digest to and
 * from 64 lower-case hexadecimal characters.
 */
#include "support/Sha256.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <memory>

namespace fair {

Digest sha256(std::initializer_list<std::span<const uint8_t>> parts) {
    Digest digest{};
    // The unique_ptr frees the context on every return path; a null context from EVP_MD_CTX_new
    // makes ok false, so no EVP call below ever receives it.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    unsigned int length = 0;
    bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    for (std::span<const uint8_t> part : parts) {
        ok = ok && EVP_DigestUpdate(context.get(), part.data(), part.size()) == 1;
    }
    ok = ok && EVP_DigestFinal_ex(context.get(), digest.data(), &length) == 1;
    // Any failed step, or a length other than 32, gives back a digest of zeros rather than partial
    // output.
    if (!ok || length != DigestBytes) {
        digest.fill(0);
    }
    return digest;
}

Digest sha256(std::span<const uint8_t> bytes) {
    return sha256({bytes});
}

bool systemRandom(Digest& out) {
    std::size_t filled = 0;
    while (filled < out.size()) {
        // getrandom may return fewer bytes than asked for, so the loop advances by what it got;
        // EINTR is retried, and any other error ends with false.
        const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

std::string toHex(const Digest& digest) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}
} // namespace

bool fromHex(const std::string& text, Digest& out) {
    if (text.size() != 2 * DigestBytes) {
        return false;
    }
    for (std::size_t i = 0; i < DigestBytes; ++i) {
        // The even index holds the high nibble, so "a5" gives 0xa5. Only lower-case digits pass,
        // so "A5" fails, and bytes decoded before a failing pair stay in out.
        const int high = hexValue(text[2 * i]);
        const int low = hexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        out[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return true;
}

} // namespace fair
