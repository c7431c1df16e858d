/*
 * These tests check AES-256 in ECB mode with PKCS#7 padding against a published answer, by round
 * trips and with bad input. Encrypt returns bytes and throws on a key of the wrong length, whereas
 * Decrypt returns an optional that is empty for any input it cannot accept. The file-level keys
 * are shared by the tests and never changed.
 */
#include "engine/crypto/Aes256Ecb.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Hex.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

// Turns each pair of digits into one byte, so "6b" gives 107. The loop condition needs a full
// pair, which means a lone last digit is ignored and empty text gives no bytes.
Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

const Bytes nistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
// Ten digits and 22 letters make exactly the 32 bytes that the cipher needs.
const Bytes testKey = ToBytes("0123456789abcdefghijklmnopqrstuv");
const Bytes otherKey = ToBytes("vutsrqponmlkjihgfedcba9876543210");

TEST(Aes256EcbTests, NistEcbAes256FirstBlock) {
    // ECB-AES256 example, block 1; the trailing block is the padding this class always adds.
    const Bytes cipher = Aes256Ecb::Encrypt(nistKey, FromHex("6bc1bee22e409f96e93d7e117393172a"));
    // Has to hold before first(16) below, which is undefined on a shorter span.
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_EQ(Hex::Encode(std::span(cipher).first(16)), "f3eed1bdb5d2a03c064b5a7e3db181f8");
}

TEST(Aes256EcbTests, Pkcs7RoundTripAtBlockEdges) {
    // The sizes sit on and on either side of the 16-byte block edges, where the padding length
    // changes.
    for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        SCOPED_TRACE(size);
        Bytes plain(size);
        for (std::size_t i = 0; i < size; ++i)
            plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        const Bytes cipher = Aes256Ecb::Encrypt(testKey, plain);
        // Padding is never empty: 15 bytes give 16, but 16 bytes give 32, since a full block gets
        // a whole block of padding.
        EXPECT_EQ(cipher.size(), (size / 16 + 1) * 16);
        EXPECT_EQ(Aes256Ecb::Decrypt(testKey, cipher), plain);
    }
}

TEST(Aes256EcbTests, TextThroughBase64RoundTrips) {
    // The hex escapes spell one non-ASCII letter as two UTF-8 bytes, so the round trip also covers
    // bytes above 127.
    const std::string text = "{\"UserData\":\"{\\\"coins\\\":100.0,\\\"name\\\":\\\"J\xc3\xbcrgen\\\"}\"}";
    const std::string stored = Base64::Encode(Aes256Ecb::Encrypt(testKey, AsBytes(text)));
    const auto cipher = Base64::Decode(stored);
    ASSERT_TRUE(cipher.has_value());
    const auto plain = Aes256Ecb::Decrypt(testKey, *cipher);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(ToText(*plain), text);
}

TEST(Aes256EcbTests, WrongKeyGivesNothing) {
    const Bytes cipher = Aes256Ecb::Encrypt(testKey, AsBytes("a saved value"));
    EXPECT_FALSE(Aes256Ecb::Decrypt(otherKey, cipher).has_value());
    EXPECT_FALSE(Aes256Ecb::Decrypt(nistKey, cipher).has_value());
}

TEST(Aes256EcbTests, MalformedInputGivesNothing) {
    const Bytes cipher = Aes256Ecb::Encrypt(testKey, AsBytes("twenty bytes of text"));
    // 20 bytes of text plus 12 of padding fill two blocks; the cases below cut and alter them on
    // that basis.
    ASSERT_EQ(cipher.size(), 32u);
    Bytes tamperedLast = cipher;
    // Flipping one bit of a cipher block scrambles the whole decrypted block, and with it the
    // padding.
    tamperedLast.back() ^= 0x01;
    struct Case {
        const char* name;
        Bytes key;
        Bytes cipher;
    };
    // Each row breaks one thing. With the second block dropped, the length is still a multiple of
    // 16, but the text then ends in a space (32), which is no valid padding length.
    const Case cases[] = {
        {"empty cipher", testKey, {}},
        {"partial block", testKey, Bytes(cipher.begin(), cipher.end() - 1)},
        {"padding block dropped", testKey, Bytes(cipher.begin(), cipher.begin() + 16)},
        {"last block changed", testKey, tamperedLast},
        {"short key", Bytes(testKey.begin(), testKey.end() - 1), cipher},
        {"empty key", {}, cipher},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Aes256Ecb::Decrypt(c.key, c.cipher).has_value());
    }
}

TEST(Aes256EcbTests, EncryptRejectsKeyOfWrongLength) {
    // Encrypting reports a bad key by throwing, unlike Decrypt, which returns an empty optional
    // for the short key above.
    EXPECT_THROW(Aes256Ecb::Encrypt(ToBytes("short"), AsBytes("x")), std::invalid_argument);
}

} // namespace
} // namespace engine
