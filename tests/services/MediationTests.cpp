/*
 * Plays rewarded ads through the whole chain on a simulated desktop ad network and checks what
 * each requester hears. Build makes the provider, the hub's manager and the game's mediator, then
 * signals consent, which starts the first load. A show is requested either through the mediator or
 * directly through the hub, simulated time is stepped past the load and the countdown, and Close
 * ends the ad. Callbacks and hub events append to one shared list, heard, so the tests can compare
 * order as well as content.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "services/ads/AdsManager.h"
#include "services/ads/PelloraAdMediator.h"
#include "services/publisher/PLAnalytics.h"
#include "services/publisher/PLDebugMediationExample.h"
#include "services/publisher/PLMediation.h"
#include "services/publisher/PLMediationManager.h"
#include "services/publisher/PLMediationProvider.h"
#include "services/publisher/PLTrackingAutorization.h"
#include "tests/services/ServicesFixture.h"
#include "ui/DebugMenuScreen.h"

#include <string>
#include <vector>

using namespace Pellora;
using engine::DesktopAdNetwork;

namespace {

// The publisher's mediation started as the game starts it, with the game's mediator on top, and a
// record of what the game and the hub heard.
class MediationTest : public servicestest::ServicesFixture {
protected:
    void Build(float fillRate = 1.0f) {
        // A view that stays until the player closes it (without one the ad closes itself).
        DesktopAdNetwork::presenter = [](DesktopAdNetwork&) {};
        {
            // The mediator is assigned to AdsManager before the scope closes, so both components
            // are wired by the time any frame is stepped.
            engine::Scene::BuildScope scope(engine->GetScene());
            engine::GameObject::Create("~Pellora.PLMediationManager")->AddComponent<PLMediationManager>();
            provider = engine::GameObject::Create("~Pellora.PLMediationProvider")->AddComponent<PLMediationProvider>();
            engine::GameObject* adsObject = engine::GameObject::Create("AdsManager");
            mediator = adsObject->AddComponent<Vantorra::Ads::PelloraAdMediator>();
            adsObject->AddComponent<Vantorra::Ads::AdsManager>()->adMediator = mediator;
        }
        // These values must be in place before consent is signalled below, because that leads to
        // the first load. With them a load takes 1 s and the close button appears 5 s into an ad,
        // which is where the waits of 1.1 s and 5.2 s in the tests come from.
        network()->loadSeconds = 1.0f;
        network()->fillRate = fillRate;
        network()->countdownSeconds = 5.0f;
        // Both handlers capture this, so their registrations are members that TearDown resets
        // before the fixture goes away.
        revenue = PLMediation::OnRewardedAdRevenuePaidEvent.Add(
            [this](const std::string& format, const PLadInfo& info) { heard.push_back("revenue " + format + " " + info.NetworkName); });
        adEvents = PLAnalytics::AdEvent.Add([this](AdAction action, AdType, const std::string&, const std::string&) {
            heard.push_back(std::string("ad ") + ToString(action));
        });
        // Consent settled, as the consent sequence ends: mediation initialises and asks for the first ad.
        PLTrackingAutorization::Initialized();
        // Two frames let mediation initialise, yet they are far too short for the 1 s load, so a
        // test starts with the first ad still pending.
        Step(2);
    }
    // The presenter is static and would carry over into the next test. It and the two
    // registrations are released before the base fixture takes down the rest.
    void TearDown() override {
        DesktopAdNetwork::presenter = nullptr;
        revenue.Reset();
        adEvents.Reset();
        ServicesFixture::TearDown();
    }
    // Usable only after Build, which sets provider. The test that runs without an ad network must
    // not call it.
    DesktopAdNetwork* network() const { return provider->Network(); }

    // Asks the game's mediator for a show, recording the close and reward callbacks.
    void Show(const std::string& who) {
        // The result is recorded as its number: the tests expect 0 for a show that ended without
        // the reward and 2 for one watched to the end.
        mediator->ShowRewardedAd([this, who](Vantorra::Ads::ShowResult r) {
            heard.push_back(who + " closed " + std::to_string(static_cast<int>(r)));
        }, [this, who] { heard.push_back(who + " rewarded"); });
    }
    // Asks the hub directly, as the debug panel does, recording the results.
    void ShowThroughHub(const std::string& who) {
        // The hub answers in up to two steps: "succeeded" when the ad opens, then "success" or
        // "fail" when it closes. A show that cannot open gets a single "fail".
        PLMediation::ShowRewarded([this, who](const std::string& result, const std::string&, int) {
            heard.push_back(who + " " + result);
        }, "", "0", 0);
    }
    // rfind with position 0 matches at the start of the line only, so "game" selects "game closed
    // 2" but not a line that merely contains the word.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : heard)
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

    PLMediationProvider* provider = nullptr;
    Vantorra::Ads::PelloraAdMediator* mediator = nullptr;
    std::vector<std::string> heard;
    PLRegistration revenue;
    PLRegistration adEvents;
};

TEST_F(MediationTest, WatchedToTheEndGivesSucceededThenSuccessAndTheRewardBeforeTheClose) {
    Build();
    EXPECT_FALSE(mediator->IsRewardedAdLoaded()) << "the first ad takes a second to load";
    StepSeconds(1.1f);
    ASSERT_TRUE(mediator->IsRewardedAdLoaded());
    EXPECT_EQ(PLMediationProvider::timeSinceLastAd(), -1.0f) << "no ad displayed yet";

    ShowThroughHub("panel");
    EXPECT_EQ(Only("panel"), (std::vector<std::string>{"panel succeeded"}));
    EXPECT_TRUE(network()->IsShowing());
    // 3.0 s is still inside the 5 s countdown; the further 2.2 s brings the total to 5.2 s, just
    // past it.
    StepSeconds(3.0f);
    EXPECT_FALSE(network()->CanClose()) << "the close button waits for the countdown";
    StepSeconds(2.2f);
    ASSERT_TRUE(network()->CanClose());
    heard.clear();
    network()->Close();
    // The list was emptied just before Close, so this is the complete sequence that closing sets
    // off: the reward event, the requester's answer, then the revenue.
    EXPECT_EQ(heard, (std::vector<std::string>{"ad RewardReceived", "panel success", "revenue REWARDED DesktopAds"}));
    EXPECT_GE(PLMediationProvider::timeSinceLastAd(), 0.0f);

    // The game's mediator over the same protocol, once the next ad has loaded.
    StepSeconds(1.1f);
    ASSERT_TRUE(mediator->IsRewardedAdLoaded());
    heard.clear();
    Show("game");
    EXPECT_TRUE(mediator->IsRewardedAdShowing());
    StepSeconds(5.2f);
    network()->Close();
    EXPECT_EQ(Only("game"), (std::vector<std::string>{"game rewarded", "game closed 2"})) << "Finished, once";
    EXPECT_FALSE(mediator->IsRewardedAdShowing());
}

// Covers two ways to miss the reward, closing early and having no ad, each through both request
// routes. Only the hub route reports the opening, so its early close yields two lines where the
// game's yields one.
TEST_F(MediationTest, EveryShowThatEndsWithoutTheRewardClosesOnceAsFailed) {
    struct Case {
        const char* name;
        float fillRate;
        bool closeEarly;
        bool viaHub;
        std::vector<std::string> expected; // what the requester heard, in order
    };
    const std::vector<Case> cases = {
        {"hub: closed before the countdown ends", 1.0f, true, true, {"panel succeeded", "panel fail"}},
        {"hub: no fill", 0.0f, false, true, {"panel fail"}},
        {"game: closed before the countdown ends", 1.0f, true, false, {"game closed 0"}},
        {"game: no fill", 0.0f, false, false, {"game closed 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty scene. The old registrations go before Build adds new
        // ones, so no event is recorded twice, and provider and mediator are stale until Build
        // sets them again.
        engine->GetScene().Clear();
        heard.clear();
        revenue.Reset();
        adEvents.Reset();
        Build(c.fillRate);
        StepSeconds(1.1f);
        if (c.viaHub) ShowThroughHub("panel");
        else Show("game");
        if (c.closeEarly) {
            // 2 s into a 5 s countdown, so the ad is closed before the reward is earned.
            StepSeconds(2.0f);
            network()->Close();
        }
        // Six seconds outlast the rest of the countdown and, with no fill, the first retry (2 s
        // wait plus 1 s load), so a late or second answer would show up in the comparison.
        StepSeconds(6.0f); // nothing more arrives later
        EXPECT_EQ(Only(c.viaHub ? "panel" : "game"), c.expected);
        EXPECT_TRUE(Only("revenue").empty()) << "no reward, no revenue";
        EXPECT_FALSE(mediator->IsRewardedAdShowing());
    }
}

// Both refusals, through the mediator and through the hub, arrive inside the call, with no frame
// stepped. They must not overwrite the callbacks of the open show, which still gets its reward and
// close at the end.
TEST_F(MediationTest, ASecondShowWhileOneIsOpenFailsAtOnceAndLeavesTheOpenOne) {
    Build();
    StepSeconds(1.1f);
    Show("first");
    Show("second");
    ShowThroughHub("panel");
    EXPECT_EQ(Only("second"), (std::vector<std::string>{"second closed 0"})) << "answered at once";
    EXPECT_EQ(Only("panel"), (std::vector<std::string>{"panel fail"}));
    EXPECT_TRUE(Only("first").empty()) << "the open show keeps its requester";
    StepSeconds(5.2f);
    network()->Close();
    EXPECT_EQ(Only("first"), (std::vector<std::string>{"first rewarded", "first closed 2"}));
}

TEST_F(MediationTest, FailedLoadsRetryWithGrowingCappedWaitsAndASuccessResetsThem) {
    struct Case {
        int attempts;
        float seconds;
    };
    // The wait is 2 to the power of the attempt count, with the exponent held at 6: attempt 3
    // gives 8 s, attempt 6 gives 64 s and so does attempt 40. The count of 100000 shows that the
    // cap also holds where the bare power would overflow a float.
    for (const Case& c : {Case{1, 2}, Case{2, 4}, Case{3, 8}, Case{6, 64}, Case{40, 64}, Case{100000, 64}})
        EXPECT_EQ(PLMediationProvider::RetryDelaySeconds(c.attempts), c.seconds) << c.attempts;

    // Nothing fills, so the load started by Build fails after about 1 s and counts as attempt 1.
    Build(0.0f);
    StepSeconds(1.1f);
    EXPECT_EQ(provider->RewardedRetryAttempt(), 1);
    StepSeconds(2.0f + 1.1f); // waits 2 s, then a load of 1 s fails again
    EXPECT_EQ(provider->RewardedRetryAttempt(), 2);
    // Changed during the 4 s wait after attempt 2, so the next load is the first to succeed. It
    // ends about 5 s later, hence 4.0 + 1.1, and sets the count back to 0.
    network()->fillRate = 1.0f;
    StepSeconds(4.0f + 1.1f);
    EXPECT_EQ(provider->RewardedRetryAttempt(), 0);
    EXPECT_TRUE(mediator->IsRewardedAdLoaded());
}

TEST_F(MediationTest, AvailabilityChangesAreRaisedAndTheMediatorSetsUpItsUnitsOnce) {
    std::vector<bool> changes;
    // Subscribed before Build so that the first change is not missed. It is declared after changes
    // and therefore destroyed before the vector its handler writes to.
    engine::Subscription listen(Vantorra::Ads::AdMediator::OnRewardedAdAvailabilityChanged,
                                [&](bool available) { changes.push_back(available); });
    Build();
    StepSeconds(1.2f);
    Show("game");
    Step(2);
    // An exact list: true when the ad loads, false when the show uses it up, and no extra false at
    // start-up.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(mediator->hasInitAdUnits);
    // 123 serves as a marker: if the second InitAdUnits ran its set-up again, the changed
    // frequency would turn up in timeUntilNextAd.
    mediator->adFrequency = 123.0f;
    mediator->InitAdUnits();
    EXPECT_NE(mediator->timeUntilNextAd, 123.0f) << "a second call sets nothing up again";
}

TEST_F(MediationTest, DebugPanelLogsLoadResultsAndItsDiagnosticStartsNothingAgain) {
    Build(0.0f);
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<PLDebugMediationExample>();
    // Gives the panel a frame to start while the first load is still running, so it hears that
    // load fail.
    Step();
    engine::LogCapture log;
    StepSeconds(1.1f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Rewarded : NOK!"));
    EXPECT_FALSE(panel->_rewardedLoaded);
    network()->fillRate = 1.0f;
    StepSeconds(2.0f + 1.1f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=green>Rewarded : OK!</color>\n"));
    EXPECT_TRUE(panel->_rewardedLoaded);

    log.Clear();
    // An equal count before and after shows that the diagnostic adds no second show handler, which
    // could answer one request twice.
    const std::size_t showHandlers = PLMediation::ShowRV.Count();
    panel->ShowFullDiagnostic();
    EXPECT_EQ(PLMediation::ShowRV.Count(), showHandlers);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Initialize started")) << "mediation is not started again";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=green>SDK initialised: OK!"));

    // Its rewarded request runs the normal protocol with no requester to tell.
    panel->ShowRewarded();
    EXPECT_TRUE(network()->IsShowing());
    StepSeconds(5.2f);
    network()->Close();
    EXPECT_FALSE(network()->IsShowing());
}

TEST_F(MediationTest, WhileTheDeveloperMenuHidesAdsAShowGrantsItsRewardWithoutAnAd) {
    Build();
    StepSeconds(1.1f);
    ASSERT_TRUE(mediator->IsRewardedAdLoaded());
    // The flag carries whether ads are shown, not whether they are hidden: false turns them off,
    // and true further down brings them back.
    Vantorra::UI::DebugMenuScreen::OnHideAdsChanged.Raise(false);
    EXPECT_FALSE(mediator->ShowsAds());
    Show("hidden");
    EXPECT_EQ(Only("hidden"), (std::vector<std::string>{"hidden rewarded", "hidden closed 2"})) << "at once";
    EXPECT_FALSE(network()->IsShowing());
    EXPECT_FALSE(mediator->IsRewardedAdShowing());

    Vantorra::UI::DebugMenuScreen::OnHideAdsChanged.Raise(true);
    Show("shown");
    EXPECT_TRUE(network()->IsShowing()) << "ads are back";
    // The ad is open but not closed, so its requester has heard nothing yet.
    EXPECT_TRUE(Only("shown").empty());
}

TEST_F(MediationTest, TheDebuggerListsTheNetworksStateOnceItIsInitialised) {
    std::vector<DesktopAdNetwork::DebuggerRow> shown;
    DesktopAdNetwork::debuggerPresenter = [&](DesktopAdNetwork& ad) { shown = ad.DebuggerRows(); };
    Build();
    StepSeconds(1.1f);
    mediator->ShowMediationDebugger();
    // The presenter is static and its lambda refers to the local shown, so it is removed before
    // the test returns.
    DesktopAdNetwork::debuggerPresenter = nullptr;
    auto value = [&](const std::string& name) {
        for (const auto& row : shown)
            if (row.name == name) return row.value;
        // An absent row gives this text, so the equality checks below fail with a readable
        // message.
        return std::string("(missing)");
    };
    EXPECT_EQ(value("Network"), DesktopAdNetwork::NetworkName);
    EXPECT_EQ(value("Initialised"), "yes");
    EXPECT_NE(value("Ready units"), "none") << "the first ad has loaded";
    EXPECT_EQ(value("Showing"), "no");
    EXPECT_EQ(value("Fill rate"), "100 %");
}

// Skips Build, so there is no provider and no hub manager in the scene. The request still has to
// be answered within the call, or the game would wait for a close that never comes.
TEST_F(MediationTest, AMediatorWithoutAnAdNetworkFailsAtOnce) {
    {
        engine::Scene::BuildScope scope(engine->GetScene());
        engine::GameObject* adsObject = engine::GameObject::Create("AdsManager");
        mediator = adsObject->AddComponent<Vantorra::Ads::PelloraAdMediator>();
        adsObject->AddComponent<Vantorra::Ads::AdsManager>()->adMediator = mediator;
    }
    Step();
    Show("game");
    EXPECT_EQ(heard, (std::vector<std::string>{"game closed 0"}));
    EXPECT_FALSE(mediator->IsRewardedAdShowing());
}

} // namespace
