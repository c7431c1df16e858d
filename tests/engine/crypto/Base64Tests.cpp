#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64Tests, Rfc4648Vectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64::Encode(plain), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(ToText(*decoded), plain);
    }
}

TEST(Base64Tests, EveryByteValueRoundTrips) {
    Bytes all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(i));
    const std::string text = Base64::Encode(all);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64Tests, InvalidTextGivesNothing) {
    const char* cases[] = {
        "Zg=",      // length not a multiple of four
        "Zm9v\n",   // whitespace
        "Zm 9",     // space inside
        "Zm9-",     // URL-safe alphabet is not accepted
        "Z===",     // too much padding
        "====",     // padding only
        "Zg==Zm9v", // padding before the end
        "Zm=v",     // padding inside the last group
        "Zm9\xc3",  // non-ASCII byte
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Base64::Decode(text).has_value());
    }
}

TEST(Base64Tests, EmbeddedNulIsInvalid) {
    EXPECT_FALSE(Base64::Decode(std::string("Zm\09", 4)).has_value());
}

} // namespace
} // namespace engine
