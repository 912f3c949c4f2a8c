#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

// SHA-256 from OpenSSL's libcrypto, and the operating system's random bytes
// (getrandom): what a fair online deal is built from. Nothing here is
// cryptography of our own.
namespace fair {

inline constexpr std::size_t DigestBytes = 32;
using Digest = std::array<uint8_t, DigestBytes>;

// The SHA-256 of the parts, one after the other.
Digest sha256(std::initializer_list<std::span<const uint8_t>> parts);
Digest sha256(std::span<const uint8_t> bytes);

// 32 bytes from the operating system's random source; false when it gave
// none (the caller does not deal then).
bool systemRandom(Digest& out);

// Lower-case hexadecimal, and back (nothing for anything else).
std::string toHex(const Digest& digest);
bool fromHex(const std::string& text, Digest& out);

} // namespace fair
