/*
 * These tests compare SHA-1, MD5 and HMAC-SHA256 results with known answers and check that the
 * raw, hex and Base64 forms agree. Input counts as plain bytes, so encoding and embedded NULs
 * affect the digest.
 */
#include "engine/crypto/Digest.h"
#include "engine/crypto/Hex.h"
#include "engine/crypto/Hmac.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Expected digests are lowercase hex and compared as text: 40 characters for SHA-1 and 32 for MD5.
struct DigestCase {
    std::string input;
    std::string sha1;
    std::string md5;
};

TEST(DigestTests, KnownAnswers) {
    const DigestCase cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d", "900150983cd24fb0d6963f7d28e17f72"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "d41d8cd98f00b204e9800998ecf8427e"},
    };
    for (const DigestCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Digest::Sha1Hex(c.input), c.sha1);
        EXPECT_EQ(Digest::Md5Hex(c.input), c.md5);
        // Encoding the raw digest must give the same text as the direct hex call, which ties the
        // two forms together.
        EXPECT_EQ(Hex::Encode(Digest::Sha1(AsBytes(c.input))), c.sha1);
        EXPECT_EQ(Digest::Md5(c.input).size(), 16u);
    }
}

TEST(DigestTests, HashesRawUtf8Bytes) {
    // "é" is two bytes in UTF-8; a digest of one Latin-1 byte would differ.
    EXPECT_EQ(Digest::Sha1Hex("\xc3\xa9"), Hex::Encode(Digest::Sha1(Bytes{0xc3, 0xa9})));
    EXPECT_NE(Digest::Sha1Hex("\xc3\xa9"), Digest::Sha1Hex("\xe9"));
}

TEST(DigestTests, EmbeddedNulIsPartOfTheInput) {
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // stop at the NUL and equal "a".
    const std::string withNul("a\0b", 3);
    EXPECT_NE(Digest::Sha1Hex(withNul), Digest::Sha1Hex("a"));
}

struct HmacCase {
    const char* name;
    std::string key;
    std::string data;
    std::string hex;
};

// The 131-byte key exceeds SHA-256's 64-byte block, so it takes a different path from the 4-byte
// one.
TEST(HmacTests, KnownAnswers) {
    const HmacCase cases[] = {
        // RFC 4231 test case 2.
        {"short key", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        // RFC 4231 test case 6: a key longer than the block is hashed first.
        {"long key", std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"empty key and data", "", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const HmacCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hmac::Sha256Hex(c.key, c.data), c.hex);
        // The raw form has 32 bytes, half the 64 hex characters.
        EXPECT_EQ(Hmac::Sha256(c.key, c.data).size(), 32u);
    }
}

// Base64 is taken over the raw bytes, not over the hex text: 5b dc c1 becomes "W9zB".
TEST(HmacTests, Base64FormOfCase2) {
    EXPECT_EQ(Hmac::Sha256Base64("Jefe", "what do ya want for nothing?"),
              "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

} // namespace
} // namespace engine
