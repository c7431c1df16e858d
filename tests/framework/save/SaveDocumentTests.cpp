// The saved document's exact text for every member kind, and reading it back.

#include "SaveTestSupport.h"

#include "engine/core/Log.h"
#include "framework/Save/SaveFields.h"
#include "framework/Save/SaveJsonText.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Kestrion::Probe {

// Saved as its number: Happy appears as 3 in the golden text. The gap between the values tells the
// number apart from the position, which would be 1.
enum class Mood : int { Calm = 0, Happy = 3 };

// A plain record without the saveable base class. Having DescribeSaveFields is enough for it to be
// written as a JSON object inside the list of its owner.
struct Design {
    std::string DesignID;
    int Rating = 0;
    float Price = 0.0f;
    std::optional<std::string> BoxId;

    // One description serves both directions: the writer takes the values from the named members
    // and the reader assigns to them. The order of the calls is the order in the text.
    void DescribeSaveFields(SaveFields& fields) {
        fields.Add("DesignID", DesignID).Add("Rating", Rating).Add("Price", Price).Add("BoxId", BoxId);
    }
    // Needed to compare whole lists of designs after loading.
    bool operator==(const Design&) const = default;
};

class BaseProgress : public SaveableBehaviour {
public:
    void DescribeSaveFields(SaveFields& fields) override {
        // baseSecret is saved when the object itself is a BaseProgress. When a derived class pulls
        // this description in through Inherit, the private field is left out.
        fields.Add("baseLevel", baseLevel).AddPrivate("baseSecret", baseSecret);
    }
    int& BaseLevel() { return baseLevel; }
    int& BaseSecret() { return baseSecret; }

protected:
    int baseLevel = 7;

private:
    int baseSecret = 5;
};

class Progress : public BaseProgress {
public:
    // The defaults are exactly the values in the golden text, so a fresh State{} also serves as
    // the expected result after loading. Changing a default means changing both golden constants.
    struct State {
        std::optional<std::string> nickname;
        std::string appVersion = "1.2";
        bool flag = true;
        int count = -3;
        // Too large for 32 bits, so a detour through int would show up.
        std::int64_t bigNumber = 9'000'000'000;
        float whole = 100.0f;
        // Must be written as 0.1. Widened to double before printing, the same float would come out
        // as 0.10000000149011612.
        float fraction = 0.1f;
        double precise = 0.1;
        Mood mood = Mood::Happy;
        std::vector<std::string> ids{"a", "b\"q"};
        // Together with emptyLevels this keeps null and [] apart: an unset optional is written as
        // null, and a set but empty list as [].
        std::optional<std::vector<int>> maybeLevels;
        std::optional<std::vector<int>> emptyLevels = std::vector<int>{};
        std::vector<Design> designs{{"d1", 3, 12.5f, std::nullopt}};
        std::map<std::string, int> adWatchCounts{{"x", 1}};
        // 1234567 ticks of 100 nanoseconds are 0.1234567 seconds, which gives the full seven
        // decimals in "06:07:08.1234567Z".
        engine::DateTime utcDate =
            engine::DateTime(2024, 3, 5, 6, 7, 8, 0, engine::DateTimeKind::Utc).AddTicks(1234567);
        // The golden text ends in "12:00:00.5+02:00": trailing zeros of the 500 milliseconds are
        // dropped, and the offset is that of the time zone in force on this July date.
        engine::DateTime localDate = engine::DateTime(2024, 7, 1, 12, 0, 0, 500, engine::DateTimeKind::Local);
        engine::DateTime plainDate;
        int level = 4;
    };

    /// Public: must never be saved.
    int publicCounter = 99;

    // Returns a live reference, so a test can hold it across Load() and see the loaded values
    // through it.
    State& Persisted() { return state; }

    void DescribeSaveFields(SaveFields& fields) override {
        // A property goes through a getter and a setter instead of a member. It is added first
        // here, yet "Level" ends the golden text: properties are written after all fields, the
        // inherited ones included.
        fields.AddProperty<int>(
            "Level", [this] { return state.level; }, [this](int v) { state.level = v; });
        fields.Add("nickname", state.nickname)
            .Add("appVersion", state.appVersion)
            .Add("flag", state.flag)
            .Add("count", state.count)
            .Add("bigNumber", state.bigNumber)
            .Add("whole", state.whole)
            .Add("fraction", state.fraction)
            .Add("precise", state.precise)
            .Add("mood", state.mood)
            .Add("ids", state.ids)
            .Add("maybeLevels", state.maybeLevels)
            .Add("emptyLevels", state.emptyLevels)
            .Add("designs", state.designs)
            .Add("adWatchCounts", state.adWatchCounts)
            .Add("utcDate", state.utcDate)
            .Add("localDate", state.localDate)
            .Add("plainDate", state.plainDate);
        // The qualified call is needed: a plain virtual call would land in this override again and
        // never end. The inherited fields follow the own ones, so baseLevel comes after plainDate.
        fields.Inherit([this](SaveFields& base) { BaseProgress::DescribeSaveFields(base); });
    }

    void OnLoadComplete() override { ++loadCompletes; }
    void OnFirstLoad() override { ++firstLoads; }
    int loadCompletes = 0;
    int firstLoads = 0;

private:
    State state;
};

} // namespace Kestrion::Probe

namespace {

using Kestrion::Probe::BaseProgress;
using Kestrion::Probe::Design;
using Kestrion::Probe::Mood;
using Kestrion::Probe::Progress;
using SaveDocumentTest = savetest::SaveFixture;

// Written once by hand from the format's rules; any change of the writer shows up here.
constexpr const char* kGoldenEntry =
    R"({"nickname":null,"appVersion":"1.2","flag":true,"count":-3,"bigNumber":9000000000,"whole":100.0,)"
    R"("fraction":0.1,"precise":0.1,"mood":3,"ids":["a","b\"q"],"maybeLevels":null,"emptyLevels":[],)"
    R"("designs":[{"DesignID":"d1","Rating":3,"Price":12.5,"BoxId":null}],"adWatchCounts":{"x":1},)"
    R"("utcDate":"2024-03-05T06:07:08.1234567Z","localDate":"2024-07-01T12:00:00.5+02:00",)"
    R"("plainDate":"0001-01-01T00:00:00","baseLevel":7,"Level":4})";

// The document maps each id to the text of its entry, not to a nested object, so the entry is
// escaped once more. The id b"q is b\"q in the entry and b\\\"q here.
constexpr const char* kGoldenDocument =
    R"({"Progress":"{\"nickname\":null,\"appVersion\":\"1.2\",\"flag\":true,\"count\":-3,)"
    R"(\"bigNumber\":9000000000,\"whole\":100.0,\"fraction\":0.1,\"precise\":0.1,\"mood\":3,)"
    R"(\"ids\":[\"a\",\"b\\\"q\"],\"maybeLevels\":null,\"emptyLevels\":[],)"
    R"(\"designs\":[{\"DesignID\":\"d1\",\"Rating\":3,\"Price\":12.5,\"BoxId\":null}],)"
    R"(\"adWatchCounts\":{\"x\":1},\"utcDate\":\"2024-03-05T06:07:08.1234567Z\",)"
    R"(\"localDate\":\"2024-07-01T12:00:00.5+02:00\",\"plainDate\":\"0001-01-01T00:00:00\",)"
    R"(\"baseLevel\":7,\"Level\":4}"})";

TEST_F(SaveDocumentTest, GoldenDocumentForEveryMemberKind) {
    CreateStore();
    Progress* progress = CreateSaveable<Progress>();
    EXPECT_EQ(progress->UUID(), "Progress") << "short class name, no namespace";
    EXPECT_EQ(SaveManager::SerializeSaveable(*progress), kGoldenEntry);

    std::string raised;
    // Listeners must get the same text that is stored, so both are compared with one constant
    // below.
    SaveManager::OnSave.Add([&](const std::string& text) { raised = text; });
    SaveManager::Instance()->Save();
    EXPECT_EQ(Stored(), kGoldenDocument);
    EXPECT_EQ(raised, kGoldenDocument);
}

TEST_F(SaveDocumentTest, GoldenDocumentLoadsBackIntoFreshObjects) {
    // The document has to be in the preferences before the store is created, because the store
    // loads as it wakes and then serves the saveable.
    engine::PlayerPrefs::SetString(SaveManager::SAVE_KEY, kGoldenDocument);
    CreateStore();
    Progress* progress = CreateSaveable<Progress>();
    ASSERT_EQ(progress->loadCompletes, 1);
    EXPECT_EQ(progress->firstLoads, 0);

    // Overwrite every member, then load again: every value must come back exactly.
    Progress::State& s = progress->Persisted();
    // Starts from the defaults and then moves the members away from them. Without that, a member
    // the reader skips would still hold its expected value and the test would pass.
    s = Progress::State{};
    s.nickname = "changed";
    s.appVersion = "x";
    s.flag = false;
    s.count = 0;
    s.bigNumber = 0;
    s.whole = 1.0f;
    s.fraction = 2.0f;
    s.precise = 3.0;
    s.mood = Mood::Calm;
    s.ids.clear();
    s.maybeLevels = std::vector<int>{1};
    s.emptyLevels.reset();
    s.designs.clear();
    s.adWatchCounts.clear();
    s.utcDate = s.localDate = s.plainDate = engine::DateTime(2000, 1, 1);
    s.level = 0;
    progress->BaseLevel() = 0;
    // This value must survive the load. The document holds no baseSecret, and the read through
    // Progress does not offer the field either.
    progress->BaseSecret() = 1;
    progress->publicCounter = 1;
    SaveManager::Instance()->Load();

    const Progress::State expected{};
    EXPECT_EQ(s.nickname, std::nullopt);
    EXPECT_EQ(s.appVersion, "1.2");
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.count, -3);
    EXPECT_EQ(s.bigNumber, 9'000'000'000);
    EXPECT_EQ(s.whole, 100.0f);
    EXPECT_EQ(s.fraction, 0.1f);
    EXPECT_EQ(s.precise, 0.1);
    EXPECT_EQ(s.mood, Mood::Happy);
    EXPECT_EQ(s.ids, expected.ids);
    EXPECT_EQ(s.maybeLevels, std::nullopt) << "null stays null";
    ASSERT_TRUE(s.emptyLevels.has_value()) << "empty stays empty, not null";
    EXPECT_TRUE(s.emptyLevels->empty());
    EXPECT_EQ(s.designs, expected.designs);
    EXPECT_EQ(s.adWatchCounts, expected.adWatchCounts);
    // Ticks and kind are compared separately, so a date with the right time that lost its Utc or
    // Local mark still fails.
    EXPECT_EQ(s.utcDate.Ticks(), expected.utcDate.Ticks());
    EXPECT_EQ(s.utcDate.Kind(), engine::DateTimeKind::Utc);
    EXPECT_EQ(s.localDate.Ticks(), expected.localDate.Ticks());
    EXPECT_EQ(s.localDate.Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(s.plainDate.Kind(), engine::DateTimeKind::Unspecified);
    EXPECT_EQ(s.level, 4) << "properties are read too";
    EXPECT_EQ(progress->BaseLevel(), 7);
    EXPECT_EQ(progress->BaseSecret(), 1) << "a base's private field is not persisted";
    EXPECT_EQ(progress->publicCounter, 1) << "public fields are neither written nor read";
    EXPECT_EQ(progress->loadCompletes, 2);

    // And the round trip writes the same text again.
    SaveManager::Instance()->Save();
    // baseSecret and publicCounter still hold 1 at this point, so the equal text also proves that
    // neither is written.
    EXPECT_EQ(Stored(), kGoldenDocument);
}

TEST_F(SaveDocumentTest, BasePrivateFieldsCountForTheRunTimeClassItself) {
    CreateStore();
    BaseProgress* base = CreateSaveable<BaseProgress>();
    // Here BaseProgress is the run-time class, so its private field belongs to the entry. In the
    // golden entry of Progress the same field is absent.
    EXPECT_EQ(SaveManager::SerializeSaveable(*base), R"({"baseLevel":7,"baseSecret":5})");
}

TEST_F(SaveDocumentTest, MissingMembersKeepDefaultsAndExtraMembersAreIgnored) {
    // "Count" comes after "count", so a reader that ignored case would end with 5 instead of 12.
    engine::PlayerPrefs::SetString(SaveManager::SAVE_KEY,
                                   R"({"Progress":"{\"count\":12,\"unknown\":[1,2],\"Count\":5}"})");
    CreateStore();
    engine::LogCapture capture;
    Progress* progress = CreateSaveable<Progress>();
    EXPECT_EQ(progress->loadCompletes, 1);
    EXPECT_EQ(progress->Persisted().count, 12) << "names match exactly, case-sensitive";
    EXPECT_EQ(progress->Persisted().appVersion, "1.2");
    EXPECT_EQ(progress->Persisted().whole, 100.0f);
    // Neither the unknown member nor the absent ones count as a problem, which lets documents of
    // other versions load quietly.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SaveDocumentTest, ValueTextOfNumbersAndStrings) {
    struct Case {
        std::string expected;
        std::string actual;
    };
    // The type of the argument picks the codec, so 0.1f tests the float writer and 0.1 + 0.2 the
    // double writer.
    const auto text = [](auto value) {
        std::string out;
        SaveCodec<decltype(value)>::Write(out, value);
        return out;
    };
    // Whole floats keep ".0" and negative zero keeps its sign. JSON has no NaN or infinity, so
    // these become quoted words. Control characters and U+2028 are escaped while é stays as it is,
    // and a byte that is not valid UTF-8 turns into U+FFFD. The ordered map keeps "b" before "a",
    // which is the order of insertion.
    const Case cases[] = {
        {"100.0", text(100.0f)},
        {"0.1", text(0.1f)},
        {"-0.0", text(-0.0f)},
        {"1E-07", text(1e-7f)},
        {R"("NaN")", text(std::numeric_limits<float>::quiet_NaN())},
        {R"("-Infinity")", text(-std::numeric_limits<float>::infinity())},
        {"0.30000000000000004", text(0.1 + 0.2)},
        {"-2147483648", text(std::numeric_limits<int>::min())},
        {"false", text(false)},
        {R"("tab\there\nquote\" back\\ \u0001 \u2028 é")",
         text(std::string("tab\there\nquote\" back\\ \x01 \xE2\x80\xA8 \xC3\xA9"))},
        {"\"bad \xEF\xBF\xBD byte\"", text(std::string("bad \xFF byte"))},
        {R"({"b":2,"a":1})", text(nlohmann::ordered_map<std::string, int>{{"b", 2}, {"a", 1}})},
        {"null", text(std::optional<std::string>{})},
        {R"("")", text(std::optional<std::string>{""})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST_F(SaveDocumentTest, ReadingAcceptsTheWrittenFormsAndRefusesOthers) {
    struct Case {
        const char* json;
        bool converts;
    };
    // The witness lends just its type; its value is not used. SaveFormatError alone counts as a
    // refusal, so a typing error in the JSON of a case throws out of the test instead of passing
    // as "does not convert".
    const auto reads = [](auto witness, const char* json) {
        SaveReadContext context;
        try {
            SaveCodec<decltype(witness)>::Read(nlohmann::ordered_json::parse(json), context);
            return true;
        } catch (const SaveFormatError&) {
            return false;
        }
    };
    // int
    for (const Case& c :
         {Case{"5", true}, Case{"3.0", true}, Case{"3.5", false}, Case{"\"5\"", false}, Case{"null", false},
          Case{"3000000000", false}, Case{"-2147483648", true}, Case{"true", false}})
        EXPECT_EQ(reads(0, c.json), c.converts) << "int " << c.json;
    // float
    for (const Case& c :
         {Case{"0.1", true}, Case{"7", true}, Case{"\"NaN\"", true}, Case{"\"-Infinity\"", true},
          Case{"\"abc\"", false}, Case{"null", false}, Case{"[]", false}})
        EXPECT_EQ(reads(0.0f, c.json), c.converts) << "float " << c.json;
    // bool, string, date, list
    EXPECT_FALSE(reads(false, "1"));
    // Strings are lenient with null, unlike int, float and DateTime, which refuse it.
    EXPECT_TRUE(reads(std::string(), "null")) << "null into a plain string gives the empty text";
    EXPECT_FALSE(reads(std::string(), "12"));
    EXPECT_TRUE(reads(engine::DateTime(), R"("2024-01-02T03:04:05Z")"));
    EXPECT_FALSE(reads(engine::DateTime(), R"("yesterday")"));
    EXPECT_FALSE(reads(engine::DateTime(), "null"));
    // One bad element refuses the whole list. A record is treated differently: it loses just the
    // bad member, as the next test shows.
    EXPECT_FALSE(reads(std::vector<int>(), R"([1,"2"])"));
    EXPECT_FALSE(reads(std::map<std::string, int>(), R"({"a":"b"})"));
    EXPECT_TRUE(reads(Mood::Calm, "3"));
}

TEST_F(SaveDocumentTest, ABadMemberInsideARecordKeepsTheRestOfTheRecord) {
    CreateStore();
    Progress* progress = CreateSaveable<Progress>();
    const auto json = nlohmann::ordered_json::parse(
        R"({"designs":[{"DesignID":"d9","Rating":"three","Price":1.5},{"DesignID":"d10"}],"count":8})");
    // Copy does not throw for a bad member but returns one message for each problem, with the path
    // to the member in it.
    const std::vector<std::string> problems = SaveManager::Copy(*progress, json);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("designs[0].Rating"), std::string::npos) << problems[0];
    // The list replaces the default one: appending to the single default design would give three.
    // The second record has no Rating or Price and is accepted all the same.
    ASSERT_EQ(progress->Persisted().designs.size(), 2u);
    EXPECT_EQ(progress->Persisted().designs[0].DesignID, "d9");
    EXPECT_EQ(progress->Persisted().designs[0].Rating, 0);
    EXPECT_EQ(progress->Persisted().designs[0].Price, 1.5f);
    // count follows the bad record in the document, so reading went on after the problem.
    EXPECT_EQ(progress->Persisted().count, 8);
}

} // namespace
