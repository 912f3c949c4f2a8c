/*
 * Checks the SHA-256 digest in fair on whole and split input, its hexadecimal form in both
 * directions, and its system random source.
 */
#include "support/Sha256.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Views the string's bytes without copying, so the span is valid only while the string lives; the
// temporaries in each test live until the end of their statement.
std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

} // namespace

TEST(Sha256, GivesTheStandardDigestsWholeOrInParts) {
    EXPECT_EQ(fair::toHex(fair::sha256(bytesOf(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(fair::toHex(fair::sha256(bytesOf("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string a = "abcdbcdecdefdefgefghfghighijhijkijkljklm";
    const std::string b = "klmnlmnomnopnopq";
    // The two parts are hashed as one message, so the digest must equal that of their
    // concatenation.
    EXPECT_EQ(fair::toHex(fair::sha256({bytesOf(a), bytesOf(b)})),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(Sha256, HexadecimalGoesBothWaysAndRefusesTheRest) {
    fair::Digest digest{};
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // i * 8 + 7 gives distinct bytes 7, 15, 23 and so on, so both hexadecimal digits vary
        // across positions.
        digest[i] = static_cast<uint8_t>(i * 8 + 7);
    }
    fair::Digest back{};
    ASSERT_TRUE(fair::fromHex(fair::toHex(digest), back));
    EXPECT_EQ(back, digest);
    // Only exactly 64 lowercase hex digits are accepted: one digit short, one digit long, a
    // non-hex letter and uppercase letters all fail.
    for (const std::string& bad : {std::string(63, 'a'), std::string(65, 'a'),
                                   std::string(63, 'a') + "g", std::string(64, 'A')}) {
        EXPECT_FALSE(fair::fromHex(bad, back)) << bad;
    }
}

// The system's source: every draw differs from the others.
TEST(Sha256, SystemRandomDrawsDifferentBytesEachTime) {
    std::set<fair::Digest> draws;
    for (int i = 0; i < 16; ++i) {
        fair::Digest draw{};
        ASSERT_TRUE(fair::systemRandom(draw));
        draws.insert(draw);
    }
    // A repeated draw would collapse in the set and leave fewer than 16 entries.
    EXPECT_EQ(draws.size(), 16U);
}
