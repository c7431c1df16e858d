/*
 * Checks the shared parts of the publisher framework: modules that register handlers on static hub
 * events, their logging, the on-screen console, and the notification texts with the desktop
 * scheduler. Calls on a hub such as PLAnalytics raise an event, which reaches whatever handlers
 * are registered at that moment; a recording module stands at the far end and keeps what arrives.
 * Hubs, settings, clock and notification presenter are shared between tests, so a test that
 * changes one has to put it back. Time is moved by a fake clock and not by waiting.
 */
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLAnalyticsAbstract.h"
#include "services/publisher/PLDebugConsole.h"
#include "services/publisher/PLDebugSettings.h"
#include "services/publisher/PLDesktopNotifications.h"
#include "services/publisher/PLMediation.h"
#include "services/publisher/PLNotification.h"
#include "services/publisher/PLNotificationCSV.h"
#include "services/publisher/PLRemoteConfig.h"
#include "tests/services/ServicesFixture.h"

#include <fstream>
#include <sstream>

using namespace Pellora;

namespace Pellora::Probe {
// An analytics provider that records what reaches its slots.
class RecordingAnalytics : public PLAnalyticsAbstract<RecordingAnalytics> {
public:
    // A field and not a constant, because the logging test changes it to see how the prefix is
    // built from it.
    std::string name = "Recorder";
    // One list for all slots, so the order between different kinds of event is checked too.
    std::vector<std::string> seen;
    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return name; }
    // Appears in the log as #FF8000: 0.5 of 255 is 127.5, which is written as 128, or 80 in
    // hexadecimal.
    engine::Color LogColor() const override { return engine::Color(1, 0.5f, 0, 1); }
    void Initialize() override { seen.push_back("init"); }
    void ProgressionEvent(LevelStatus status, const std::string& level, const std::string&, int) override {
        seen.push_back(std::string("progression ") + ToString(status) + " " + level);
    }
    void DesignEventSimple(const std::string& id, float) override { seen.push_back("design " + id); }
    void DesignEventDictio(const std::string& id, const PLAnalytics::Fields&, float) override {
        seen.push_back("dictio " + id);
    }
    void AdEvent(AdAction action, AdType, const std::string&, const std::string&) override {
        seen.push_back(std::string("ad ") + ToString(action));
    }
};
} // namespace Pellora::Probe

namespace {

using Pellora::Probe::RecordingAnalytics;
using PublisherTest = servicestest::ServicesFixture;

// Follows one module from creation to destruction. Instance creates it on first use and registers
// its handlers; destroying it must take them off the static events, which outlive it and would
// otherwise call into a dead object.
TEST_F(PublisherTest, HubHandlersAreGoneOnceTheirModuleIsDestroyed) {
    RecordingAnalytics* module = RecordingAnalytics::Instance();
    ASSERT_NE(module, nullptr);
    PLAnalytics::Init();
    PLAnalytics::NewProgressionEvent(LevelStatus::Start, "Shoe_Runner", "Design1", 0);
    PLAnalytics::NewDesignEvent("Tapped", 1.0f);
    PLAnalytics::NewAdEvent(AdAction::Show, AdType::RewardedVideo, "net", "");
    EXPECT_EQ(module->seen, (std::vector<std::string>{"init", "progression Start Shoe_Runner", "design Tapped", "ad Show"}));

    // Destroyed at once and not at the end of a frame, so the events can be checked on the next
    // line. The module pointer must not be used from here on.
    engine::Object::DestroyImmediate(module->gameObject());
    EXPECT_TRUE(PLAnalytics::Initialisation.Empty());
    EXPECT_TRUE(PLAnalytics::ProgressionEvent.Empty());
    EXPECT_TRUE(PLAnalytics::AdEvent.Empty());
    // Raising with no handler does nothing, and nothing reaches the destroyed module.
    PLAnalytics::NewDesignEvent("AfterDestroy", 0.0f);
    PLAnalytics::Init();

    // The next use makes a new module that registers afresh.
    RecordingAnalytics* next = RecordingAnalytics::Instance();
    ASSERT_NE(next, nullptr);
    PLAnalytics::NewDesignEvent("Again", 0.0f);
    // There is no "init" here: Init was raised before this module existed, and registering does
    // not replay earlier events.
    EXPECT_EQ(next->seen, (std::vector<std::string>{"design Again"}));
}

// The second copy recognises itself during AddComponent, before any frame runs, and logs under the
// module's prefix. The pointer to it is not used after Step, by which time the copy is expected to
// be gone.
TEST_F(PublisherTest, ASecondCopyDestroysItselfAndTheFirstKeepsItsHandlers) {
    RecordingAnalytics* first = engine::GameObject::Create("First")->AddComponent<RecordingAnalytics>();
    engine::LogCapture log;
    engine::GameObject* secondObject = engine::GameObject::Create("Second");
    RecordingAnalytics* second = secondObject->AddComponent<RecordingAnalytics>();
    EXPECT_TRUE(second->IsDuplicate());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[PL Recorder] Module already initialized"));
    Step();
    // One handler left means that the event below is recorded once and not once per copy.
    EXPECT_EQ(PLAnalytics::DesignEventSimple.Count(), 1u);
    PLAnalytics::NewDesignEvent("Once", 0.0f);
    EXPECT_EQ(first->seen, (std::vector<std::string>{"design Once"}));
}

// Assign replaces whatever was registered, so of the two handlers only b runs. A registration
// removes its own handler and no other, which is why resetting the replaced a leaves b working.
TEST_F(PublisherTest, AssignedHubEventsKeepTheLastRegistrationOnly) {
    std::vector<std::string> ran;
    PLRegistration a = PLMediation::InitializeAds.Assign([&] { ran.push_back("a"); });
    PLRegistration b = PLMediation::InitializeAds.Assign([&] { ran.push_back("b"); });
    PLMediation::Initialize();
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
    a.Reset(); // the replaced registration removes nothing
    PLMediation::Initialize();
    EXPECT_EQ(ran, (std::vector<std::string>{"b", "b"}));
    // Also needed for the test itself: the event is static, while the handler refers to the local
    // vector.
    b.Reset();
    EXPECT_TRUE(PLMediation::InitializeAds.Empty());
}

TEST_F(PublisherTest, LoggingCarriesTheTrimmedPrefixAndStopsWhenSwitchedOff) {
    RecordingAnalytics* module = RecordingAnalytics::Instance();
    // The surrounding spaces must be trimmed, giving "[PL Mediation]" and not "[PL  Mediation ]".
    module->name = " Mediation ";
    engine::LogCapture log;
    module->Log("hello");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=#FF8000>[PL Mediation] hello</color>"));

    PLDebugSettings& settings = PLDebugSettings::settings();
    // The settings object is shared by the whole process, so the flag is remembered and restored
    // before the checks run.
    const bool previous = settings.logEnabled;
    settings.logEnabled = false;
    log.Clear();
    module->Log("a");
    module->LogWarning("b");
    module->LogError("c");
    settings.logEnabled = previous;
    // Only entries with the module prefix are forbidden; other code may still log while the switch
    // is off.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.message.find("[PL "), std::string::npos) << entry.message;
}

TEST_F(PublisherTest, ConsoleDropsRepeatsColoursLevelsAndStartsANewChunkWhenFull) {
    engine::GameObject* object = engine::GameObject::Create("Console");
    auto* label = object->AddComponent<engine::Text>();
    auto* console = object->AddComponent<PLDebugConsole>();
    console->_text = label;
    console->MaxLogSize = 30; // the three lines below hold 34 characters

    // Only a message equal to the one just before it is dropped: the second "one" disappears,
    // while the one after "two" is kept.
    console->HandleLog(engine::LogLevel::Info, "one");
    console->HandleLog(engine::LogLevel::Info, "one");
    console->HandleLog(engine::LogLevel::Warning, "two");
    console->HandleLog(engine::LogLevel::Info, "one");
    // "one" and its line break take 4 characters and the coloured "two" takes 26, which makes
    // exactly 30, so the third line still joins. That brings the chunk to 34, and the next message
    // starts a new one.
    EXPECT_EQ(label->text(), "one\n<color=yellow>two</color>\none\n");
    console->HandleLog(engine::LogLevel::Error, "three");
    EXPECT_EQ(console->LogsDictionary.size(), 1u) << "the chunk was over its size";
    EXPECT_EQ(label->text(), "<color=red>three</color>\n") << "the label starts over with the new message";

    // Messages from another thread wait for the main thread's frame.
    std::thread([] { engine::Log::Info("from a worker"); }).join();
    // The join above guarantees that the worker has already logged, so the text is missing because
    // it is queued and not because the thread is late.
    EXPECT_EQ(label->text().find("from a worker"), std::string::npos);
    Step();
    EXPECT_NE(label->text().find("from a worker"), std::string::npos);
}

// The last input line has three fields and is dropped, which leaves three entries. Text that is
// not a number reads as 0, and quotation marks are removed from the body.
TEST(NotificationTexts, EveryLineEndingReadsAlikeAndTheFieldRulesHold) {
    const std::string lines[] = {
        R"(1,Come back,"Your store, misses you",8,0,0,Comeback)",
        R"(x,Paint,"Paint ""today""",4,30,oops,Design)",
        R"(3,Gift,Open it,20,0,0,Gift)",
        R"(4,Short,line)",
    };
    // The pair \r\n has to count as a single ending, and a lone \r has to count as well. The
    // failure message prints the character code, 10 or 13, since the character itself would be
    // invisible.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const std::string& line : lines) text += line + end;
        const std::vector<NotificationPL> parsed = PLNotificationCSV::Parse(text);
        ASSERT_EQ(parsed.size(), 3u) << "ending " << static_cast<int>(end[0]);
        // A comma splits even inside quotes: the body ends there and the rest shifts.
        EXPECT_EQ(parsed[0].body, "Your store");
        // With the body cut at its comma, " misses you" lands in the hours field and the intended
        // 8 moves on to the minutes.
        EXPECT_EQ(parsed[0].hours, 0) << "\" misses you\" is not a number";
        EXPECT_EQ(parsed[1].id, 0);
        EXPECT_EQ(parsed[1].body, "Paint today");
        EXPECT_EQ(parsed[1].minutes, 30);
        EXPECT_EQ(parsed[1].seconds, 0);
        EXPECT_EQ(parsed[1].category, "Design");
        EXPECT_EQ(parsed[2].category, "Gift") << "no line ending stays in the last field";
    }
}

TEST_F(PublisherTest, DesktopSchedulerReplacesCancelsAndDeliversWhatFallsDue) {
    // A local object installed through a pointer, so it has to be uninstalled at the end of the
    // test, before it goes out of scope.
    engine::FakeClock clock(engine::DateTime::FromUnixSeconds(1'780'000'000));
    engine::Clock::Set(&clock);
    std::vector<std::string> shown;
    engine::DesktopNotifier::SetPresenter([&](const std::string& title, const std::string&) {
        shown.push_back(title);
        return true;
    });
    auto* scheduler = PLDesktopNotifications::Instance();
    PLNotification::Init();

    auto* texts = engine::GameObject::Create("Texts")->AddComponent<PLNotificationCSV>();
    // The fields are id, title, body, hours, minutes, seconds and category. Two texts share
    // category A and fall due after 10 s; B1 falls due after an hour.
    texts->notifsCsvFile = "1,A1,a,0,0,10,A\n2,A2,a,0,0,10,A\n3,B1,b,1,0,0,B\n";
    Step(); // starts: parses the texts
    // Three lines but two entries, because the list groups the texts by category.
    ASSERT_EQ(texts->listNotif.size(), 2u);
    texts->InitCallback();
    ASSERT_EQ(scheduler->ScheduledNotifications().size(), 2u) << "one per category";
    // Takes over id 3 from B1 and shortens the delay from one hour to 20 s.
    PLNotification::CreateTimeIntervalNotifs("B again", "b", "channel_id", 3, 0, 0, 20);
    ASSERT_EQ(scheduler->ScheduledNotifications().size(), 2u) << "the same id replaces";

    // 15 s lies between the two delays: the A text (10 s) is due and "B again" (20 s) is not.
    clock.Advance(engine::TimeSpan::FromSeconds(15));
    scheduler->DeliverDue();
    ASSERT_EQ(shown.size(), 1u);
    // Only the first letter is checked, since either A1 or A2 may have been picked for the
    // category.
    EXPECT_EQ(shown[0].front(), 'A');
    {
        std::ifstream in(DataFile(PLDesktopNotifications::FileName));
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("B again"), std::string::npos) << "the rest stays in the file";
    }
    PLNotification::RemoveAllNotifs();
    // 75 s in total, well past the 20 s of "B again", so it would be delivered now had it not been
    // removed.
    clock.Advance(engine::TimeSpan::FromSeconds(60));
    scheduler->DeliverDue();
    EXPECT_EQ(shown.size(), 1u) << "cancelled";

    engine::DesktopNotifier::SetPresenter(nullptr);
    engine::Clock::Set(nullptr);
}

} // namespace
