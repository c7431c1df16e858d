/*
 * Checks that generated ids have the version 4 shape and do not repeat, through both the free
 * function and Guid.
 */
#include "engine/crypto/Guid.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

namespace engine {
namespace {

TEST(GuidTests, LowercaseGroupsOf8_4_4_4_12) {
    // The fixed 4 is the version; 8, 9, a or b carries the variant bits 10.
    const std::regex shape("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    for (int i = 0; i < 20; ++i) {
        const std::string id = NewGuid();
        EXPECT_TRUE(std::regex_match(id, shape)) << id;
    }
}

TEST(GuidTests, ValuesDoNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 10000; ++i)
        seen.insert(Guid::NewGuid());
    EXPECT_EQ(seen.size(), 10000u);
}

} // namespace
} // namespace engine
