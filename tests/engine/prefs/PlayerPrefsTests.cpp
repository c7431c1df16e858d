/*
 * Checks the static preferences interface on top of an in-memory store: defaults, strict value
 * types, deletion and swapping the store. The store is shared by the whole process, so the fixture
 * resets it before and after each test to keep values from leaking into the next one.
 */
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class PlayerPrefsTests : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetStore(nullptr); }
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }
};

TEST_F(PlayerPrefsTests, MissingKeysGiveDefaults) {
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_EQ(PlayerPrefs::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_F(PlayerPrefsTests, GetOfAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetString("text", "5");
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 5.0f);

    // Values are not converted on reading: the text "5" is not parsed as a number, and below, the
    // int 5 is not widened to a float. Each default differs from the stored value so that a
    // conversion would show.
    EXPECT_EQ(PlayerPrefs::GetInt("text", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);

    EXPECT_EQ(PlayerPrefs::GetString("text"), "5");
    EXPECT_EQ(PlayerPrefs::GetInt("int"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 5.0f);
}

TEST_F(PlayerPrefsTests, SetReplacesAValueOfAnotherType) {
    PlayerPrefs::SetString("key", "text");
    // A key holds one value whatever its type, so the int replaces the text and does not sit
    // beside it.
    PlayerPrefs::SetInt("key", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("key"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("key", "d"), "d");
}

TEST_F(PlayerPrefsTests, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "2");
    PlayerPrefs::SetFloat("c", 3.0f);
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist must do no harm.
    PlayerPrefs::DeleteKey("never set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTests, WithoutAStoreUsesMemory) {
    EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(&PlayerPrefs::Store()), nullptr);
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTests, SetStoreSwitchesWhatIsSeen) {
    PlayerPrefs::SetInt("key", 1);
    auto store = std::make_unique<MemoryPrefsStore>();
    // Ownership moves to PlayerPrefs in the next line, so this plain pointer is kept to look
    // inside the store. It is good only until the store is replaced again.
    MemoryPrefsStore* raw = store.get();
    PlayerPrefs::SetStore(std::move(store));
    EXPECT_FALSE(PlayerPrefs::HasKey("key"));
    PlayerPrefs::SetInt("key", 2);
    PlayerPrefs::Save();
    EXPECT_EQ(&PlayerPrefs::Store(), raw);
    // Compares type and value together, so a float 2 would not match.
    EXPECT_EQ(raw->Get("key"), PrefValue(2));
    EXPECT_EQ(raw->SaveCount(), 1u);

    PlayerPrefs::SetStore(nullptr);
    // Neither the 1 set at the start nor the 2 from the replaced store comes back: dropping a
    // store yields an empty one.
    EXPECT_FALSE(PlayerPrefs::HasKey("key"));
}

} // namespace
} // namespace engine
