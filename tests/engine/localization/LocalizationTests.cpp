/*
 * Checks how translations are loaded from CSV text, looked up by key and pushed to labels. The
 * fixture resets the static LocalizationManager and wipes PlayerPrefs around a test, because the
 * chosen language is stored in the prefs and would leak into the next one. After a reset the terms
 * must be loaded again before a lookup can find them. Other tests feed malformed text to the
 * loader, or point the asset root at a missing folder to see lookups fall back to plain keys.
 */
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/localization/CsvParser.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/localization/Localize.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Doubled quotes stand for one quote, and a comma or newline inside quotes stays in the field. The
// rows with empty French or German cells feed the English fallback.
const char* kTerms = "Key,English,French,German\r\n"
                     "Menu/Play,Play,Jouer,Spielen\r\n"
                     "Menu/Quote,\"Say \"\"hi\"\", then go\",\"Dis \"\"salut\"\"\",\r\n"
                     "Menu/Lines,\"one\ntwo\",,\r\n"
                     "Menu/EnglishOnly,Only English,,\r\n";

class LocalizationTest : public testsupport::SceneFixture {
protected:
    // Prefs are cleared before the terms load, otherwise a language stored earlier would be picked
    // up and the tests could not assume English.
    void SetUp() override {
        SceneFixture::SetUp();
        PlayerPrefs::DeleteAll();
        LocalizationManager::Reset();
        LocalizationManager::LoadTermsFromCsv(kTerms, "terms.csv");
    }
    void TearDown() override {
        LocalizationManager::Reset();
        PlayerPrefs::DeleteAll();
        SceneFixture::TearDown();
    }
};

TEST_F(LocalizationTest, ReadsLanguagesAndQuotedFields) {
    EXPECT_EQ(LocalizationManager::Languages(), (std::vector<std::string>{"English", "French", "German"}));
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
    EXPECT_EQ(LocalizationManager::GetTranslation("Menu/Quote"), "Say \"hi\", then go");
    EXPECT_EQ(LocalizationManager::GetTranslation("Menu/Lines"), "one\ntwo");
}

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheKey) {
    ASSERT_TRUE(LocalizationManager::SetCurrentLanguage("French"));
    EXPECT_EQ(LocalizationManager::GetTranslation("Menu/Play"), "Jouer");
    EXPECT_EQ(LocalizationManager::GetTranslation("Menu/EnglishOnly"), "Only English");
    LogCapture capture;
    EXPECT_EQ(LocalizationManager::GetTranslation("Menu/Missing"), "Menu/Missing");
    // The plain lookup hands back the key, so this variant is how a caller can tell a missing term
    // from a real text.
    EXPECT_FALSE(LocalizationManager::TryGetTranslation("Menu/Missing").has_value());
}

TEST_F(LocalizationTest, MissingTermIsLoggedOnce) {
    LogCapture capture;
    LocalizationManager::GetTranslation("Shop/Nothing");
    LocalizationManager::GetTranslation("Shop/Nothing");
    // Both lookup functions share the record of reported terms, so three misses still give one
    // warning.
    LocalizationManager::TryGetTranslation("Shop/Nothing");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Shop/Nothing"));
}

TEST_F(LocalizationTest, LanguageChangeRaisesTheEventAndIsStored) {
    int raised = 0;
    Subscription sub(LocalizationManager::OnLanguageChanged, [&] { ++raised; });
    EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("German"));
    // Choosing the current language again succeeds but raises no event, which is why the count
    // stays at 1.
    EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("German"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(PlayerPrefs::GetString(LocalizationManager::LanguagePrefsKey), "German");
    LogCapture capture;
    EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "German");

    // A later start picks the stored language up.
    LocalizationManager::Reset();
    // Reset leaves the prefs alone, so German survives it.
    LocalizationManager::LoadTermsFromCsv(kTerms, "terms.csv");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "German");
}

TEST_F(LocalizationTest, LocalizeRelabelsOnLanguageChangeWhileEnabled) {
    GameObject* go = GameObject::Create("Label");
    auto* localize = go->AddComponent<Localize>();
    std::string shown;
    localize->SetTextSetter([&](const std::string& text) { shown = text; });
    localize->SetTerm("Menu/Play");
    EXPECT_EQ(shown, "Play");
    LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(shown, "Jouer");
    // An inactive label ignores the change to German and keeps "Jouer"; enabling it refreshes the
    // text from the current language.
    go->SetActive(false);
    LocalizationManager::SetCurrentLanguage("German");
    EXPECT_EQ(shown, "Jouer");
    go->SetActive(true);
    EXPECT_EQ(shown, "Spielen");
    Object::DestroyImmediate(go);
    LocalizationManager::SetCurrentLanguage("English"); // no handler left behind
}

TEST_F(LocalizationTest, ShippedTableLoads) {
    // A failed load must stop the test here, since front() on an empty list is undefined.
    ASSERT_TRUE(LocalizationManager::LoadTerms());
    EXPECT_EQ(LocalizationManager::Languages().front(), "English");
    EXPECT_TRUE(LocalizationManager::HasTerm("Tutorial/BoxingTutorial"));
}

// The name becomes the test name suffix, so it may hold just letters, digits and underscores.
struct BadCsv {
    const char* name;
    const char* text;
    const char* fragment;
};

class MalformedTerms : public ::testing::TestWithParam<BadCsv> {};

TEST_P(MalformedTerms, NameTheFile) {
    try {
        LocalizationManager::LoadTermsFromCsv(GetParam().text, "localization/terms.csv");
        FAIL() << GetParam().name;
    } catch (const AssetError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("localization/terms.csv"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().fragment), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedTerms,
                         ::testing::Values(BadCsv{"no_key", "Term,English\na,b\n", "\"Key\""},
                                           BadCsv{"open_quote", "Key,English\na,\"never closed\nb,c\n",
                                                  "line 2"},
                                           BadCsv{"after_quote", "Key,English\n\na,\"x\"y\n", "line 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvParser, EmptyFieldsAndBom) {
    // The byte order mark must be stripped or the first header would not equal "Key". The blank
    // line yields no row, and "k,," yields three fields although the header has two.
    auto rows = CsvParser::Parse("\xEF\xBB\xBFKey,A\n\nk,,\n", "t.csv");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "Key");
    EXPECT_EQ(rows[1], (std::vector<std::string>{"k", "", ""}));
}

TEST_F(LocalizationTest, MissingTableKeepsWorkingWithKeys) {
    // Drops the fixture's terms; with them still loaded, "Menu/Play" would translate and hide the
    // failed load.
    LocalizationManager::Reset();
    const std::string root = Resources::AssetsRoot();
    Resources::SetAssetsRoot("/nonexistent-assets");
    LogCapture capture;
    EXPECT_FALSE(LocalizationManager::LoadTerms());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "localization/terms.csv"));
    EXPECT_EQ(LocalizationManager::GetTranslation("Menu/Play"), "Menu/Play");
    Resources::SetAssetsRoot(root);
}

} // namespace
