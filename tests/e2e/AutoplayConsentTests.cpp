// Headless autoplay runs of a player in France: the first start asks for tracking and shows the
// privacy panel, which the scripted player answers through injected touches; the answers are kept,
// so the next start asks nothing and settles on the same consent.

#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/support/GeoServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

Json RunGame(const fs::path& folder, const std::string& name) {
    const fs::path report = folder / (name + ".json");
    const fs::path log = folder / (name + ".log");
    const std::string command = std::string("env -u SNEAKERS_PUBLISHER_API '") + SNEAKERS_EXECUTABLE +
                                "' --headless --autoplay --seconds 6 --data-dir '" + (folder / "data").string() +
                                "' --report '" + report.string() + "' > '" + log.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << log;
    std::ifstream in(report);
    if (!in) {
        ADD_FAILURE() << "no report; see " << log;
        return Json();
    }
    return Json::parse(in);
}

TEST(AutoplayConsent, APlayerInFranceIsAskedOnceAndTheAnswersAreKept) {
    const fs::path folder = fs::temp_directory_path() / ("sneakers-e2e-consent-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    testsupport::GeoServer geo(R"({"countryCode":"FR","region":"IDF"})");

    const Json first = RunGame(folder, "first");
    EXPECT_EQ(first["consent"], (Json{{"asked", true}, {"answer", true}})) << first.dump(2);
    EXPECT_EQ(first["errors"], 0) << "see " << (folder / "first.log");
    {
        engine::SqlitePrefsStore prefs(folder / "data" / engine::SqlitePrefsStore::FileName);
        EXPECT_EQ(prefs.Get("trackingAuthorization"), std::optional<engine::PrefValue>(1));
        EXPECT_EQ(prefs.Get("isGdrpAnswered"), std::optional<engine::PrefValue>(1));
        EXPECT_EQ(prefs.Get("hasGdprConsent"), std::optional<engine::PrefValue>(1));
    }

    const Json second = RunGame(folder, "second");
    EXPECT_EQ(second["consent"], (Json{{"asked", false}, {"answer", true}})) << second.dump(2);
    if (!HasFailure()) fs::remove_all(folder);
}

} // namespace
