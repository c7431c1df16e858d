// The encrypted preferences: known answers of the cipher, defaults, and settings.

#include "SaveTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/Save/Cryptor.h"
#include "framework/Save/SPrefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::PlayerPrefs;
using SPrefsTest = savetest::SaveFixture;

// Computed once with an independent tool (openssl enc -aes-256-ecb, sha1sum) for the test settings.
TEST_F(SPrefsTest, CryptorKnownAnswers) {
    // This is the bare SHA-1 digest in lowercase hex. The text is hashed as given, so adding the
    // settings prefix inside GetSha1Hash would break this line.
    EXPECT_EQ(Cryptor::GetSha1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The text is the test prefix T3stPr3f followed by the key name SaveData. The encrypted
    // back-end keeps its document under this digest, so a changed result would leave documents
    // already stored out of reach.
    EXPECT_EQ(Cryptor::Hash("T3stPr3fSaveData"), "39611ec98e49560564ad3abdfe4fd74b4faef23b");
    EXPECT_EQ(Cryptor::Encrypt("hello sneakers"), "+hsosUq1oAZnhIh9Bj6iUQ==");
    // These 17 bytes spill into a second 16-byte block, so the cipher text has 32 bytes, or 44
    // base64 characters. The 14 bytes above fit one block and give 24.
    EXPECT_EQ(Cryptor::Encrypt(R"({"UserData":"{}"})"), "OqPHCpnwu2oHfoaGJzrfvNccNVE/NwvxSvmEartJS30=");
    EXPECT_EQ(Cryptor::Decrypt("OqPHCpnwu2oHfoaGJzrfvNccNVE/NwvxSvmEartJS30="), R"({"UserData":"{}"})");
}

TEST_F(SPrefsTest, CryptorRoundTripsAndFailsSoftly) {
    // The lengths probe the block padding: one byte, exactly 16 bytes (where padding adds a whole
    // further block), multi-byte UTF-8, and 1000 bytes, which end in the middle of a block.
    for (const std::string& text : std::vector<std::string>{
             "x", "exactly sixteen!", "ünïcödé ✓ and \"quotes\"", std::string(1000, 'z')})
        EXPECT_EQ(Cryptor::Decrypt(Cryptor::Encrypt(text)), text);
    EXPECT_EQ(Cryptor::Encrypt(""), "");
    EXPECT_EQ(Cryptor::Decrypt(""), "");
    // Empty input counts as a success with an empty result. A std::nullopt is kept for input that
    // cannot be decrypted.
    EXPECT_EQ(Cryptor::TryDecrypt(""), std::string());
    // Three ways to fail: characters outside base64, valid base64 that decodes to 3 bytes and so
    // to no whole block, and a known cipher text without its closing "==".
    for (const char* bad : {"not base64!", "QUJD", "+hsosUq1oAZnhIh9Bj6iUQ"})
        EXPECT_EQ(Cryptor::TryDecrypt(bad), std::nullopt) << bad;
}

TEST_F(SPrefsTest, GetStringGivesDefaultsForMissingAndUnreadableValues) {
    EXPECT_EQ(SPrefs::GetString("never", "fallback"), "fallback");
    EXPECT_EQ(SPrefs::GetString("never"), "");
    // An empty value is still a stored value, so the default must not replace it.
    SPrefs::SetString("empty", "");
    EXPECT_TRUE(SPrefs::HasKey("empty"));
    EXPECT_EQ(SPrefs::GetString("empty", "fallback"), "");
    SPrefs::SetString("name", "ana");
    EXPECT_EQ(SPrefs::GetString("name", "fallback"), "ana");
    EXPECT_FALSE(PlayerPrefs::HasKey("name")) << "keys are stored hashed";

    // The prefix stays the same, so the hashed key still finds the entry; just the value no longer
    // decrypts. GetString hides that behind the default, while Read reports it as Unreadable.
    SPrefsSettings other = savetest::TestSettings();
    other.key = "0therk3y0therk3y0therk3y0therk3y";
    SPrefsSettings::Set(other);
    EXPECT_EQ(SPrefs::GetString("name", "fallback"), "fallback") << "a value encrypted with another key";
    EXPECT_EQ(SPrefs::Read("name").status, SPrefs::ReadResult::Status::Unreadable);
}

TEST_F(SPrefsTest, StoredKeysAreFortyLowercaseHexDigits) {
    for (const char* key : {"", "SaveData", "ünïcödé", "a very long key with spaces"}) {
        const std::string stored = SPrefs::StoredKey(key);
        ASSERT_EQ(stored.size(), 40u) << key;
        EXPECT_EQ(stored.find_first_not_of("0123456789abcdef"), std::string::npos) << stored;
    }
}

TEST_F(SPrefsTest, SecureVariantsTakeKeysThatCarryThePrefix) {
    SPrefs::SetString("coins", "5");
    EXPECT_TRUE(SPrefs::SecureHasKey("T3stPr3fcoins"));
    EXPECT_EQ(SPrefs::SecureGetString("T3stPr3fcoins"), "5");
    SPrefs::SecureSetString("T3stPr3fgems", "9");
    EXPECT_EQ(SPrefs::GetString("gems"), "9");
    SPrefs::DeleteAll();
    EXPECT_FALSE(SPrefs::HasKey("coins"));
}

TEST_F(SPrefsTest, WithoutSettingsNothingIsWrittenOrRead) {
    SPrefsSettings::Set(std::nullopt);
    SPrefs::SetString("name", "ana");
    EXPECT_FALSE(SPrefs::HasKey("name"));
    EXPECT_EQ(SPrefs::GetString("name", "fallback"), "fallback");
    EXPECT_EQ(Cryptor::Encrypt("ana"), "");
    // With the settings back, an entry written in the meantime would become visible, so this
    // proves that SetString stored nothing.
    SPrefsSettings::Set(savetest::TestSettings());
    EXPECT_FALSE(SPrefs::HasKey("name"));
}

TEST_F(SPrefsTest, SettingsNeedTheirForm) {
    struct Case {
        const char* prefix;
        const char* key;
        bool valid;
    };
    // A valid prefix here has 8 letters or digits, and a valid key has 32 lowercase letters or
    // digits. The refused rows are empty, too short, contain a hyphen, use capitals, or stop at 31
    // characters.
    const Case cases[] = {
        {"T3stPr3f", "k3y0fth3s4v3st0r3f0rt3st1ng0nly0", true},
        {"", "", false},
        {"short", "k3y0fth3s4v3st0r3f0rt3st1ng0nly0", false},
        {"T3st-r3f", "k3y0fth3s4v3st0r3f0rt3st1ng0nly0", false},
        {"T3stPr3f", "K3Y0FTH3S4V3ST0R3F0RT3ST1NG0NLY0", false},
        {"T3stPr3f", "k3y0fth3s4v3st0r3f0rt3st1ng0nly", false},
    };
    for (const Case& c : cases) {
        SPrefsSettings settings;
        settings.prefix = c.prefix;
        settings.key = c.key;
        EXPECT_EQ(settings.Problem().empty(), c.valid) << c.prefix << " / " << c.key;
        engine::LogCapture capture;
        // The second row runs right after the valid first one, so IsConfigured() being false there
        // shows that refused settings also displace the ones set before.
        SPrefsSettings::Set(settings);
        EXPECT_EQ(SPrefs::IsConfigured(), c.valid);
        EXPECT_EQ(capture.Contains(engine::LogLevel::Error, "refused"), !c.valid);
        EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "k3y0fth3")) << "the key is never logged";
    }
}

TEST_F(SPrefsTest, SettingsComeFromTheEnvironmentOrTheSettingsFile) {
    const std::string oldData = engine::Application::persistentDataPath();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sneakers-sprefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    // The environment and the data path belong to the whole process, so values left behind would
    // reach the tests that run later.
    const auto restore = [&] {
        unsetenv(SPrefsSettings::PrefixName);
        unsetenv(SPrefsSettings::KeyName);
        engine::Application::SetPersistentDataPath(oldData);
        std::filesystem::remove_all(folder);
    };
    unsetenv(SPrefsSettings::PrefixName);
    unsetenv(SPrefsSettings::KeyName);

    SPrefsSettings::Reset();
    engine::LogCapture capture;
    EXPECT_FALSE(SPrefs::IsConfigured());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "encrypted preferences are off"));

    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the settings are looked up again.
    std::ofstream(folder / SPrefsSettings::FileName)
        << R"({"SNEAKERS_SPREFS_PREFIX":"F1leF1le","SNEAKERS_SPREFS_KEY":"f1lek3yf1lek3yf1lek3yf1lek3yf1le"})";
    SPrefsSettings::Reset();
    ASSERT_TRUE(SPrefs::IsConfigured());
    EXPECT_EQ(SPrefsSettings::Current()->prefix, "F1leF1le");

    // Just the prefix is set as a variable. The two values are looked up separately: the prefix
    // comes from the environment and the key still from the file.
    setenv(SPrefsSettings::PrefixName, "Env0Env0", 1);
    SPrefsSettings::Reset();
    ASSERT_TRUE(SPrefs::IsConfigured());
    EXPECT_EQ(SPrefsSettings::Current()->prefix, "Env0Env0") << "a variable wins over the file";
    EXPECT_EQ(SPrefsSettings::Current()->key, "f1lek3yf1lek3yf1lek3yf1lek3yf1le");

    std::ofstream(folder / SPrefsSettings::FileName) << "{ not json";
    unsetenv(SPrefsSettings::PrefixName);
    SPrefsSettings::Reset();
    // Clearing after Reset() loses nothing, because the file is read on the first use, in
    // IsConfigured(), and the error is logged there.
    capture.Clear();
    EXPECT_FALSE(SPrefs::IsConfigured());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "is not a JSON object"));
    restore();
}

} // namespace
