/*
 * Runs the start-up consent sequence against a local geo server and checks when the player is
 * asked, which consent results and what is stored. Launch builds a new engine with the manager,
 * prompt and panel; RunUntilSettledOrAsked then steps frames until the OnInitialized counter moves
 * or the panel shows, and AcceptPanel answers as the player would. Consent lives in static flags
 * and in PlayerPrefs, so set-up and tear-down reset both. A relaunch is an engine reset followed
 * by another Launch with PlayerPrefs left alone, while table-driven cases clear PlayerPrefs before
 * each launch.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/DesktopAdNetwork.h"
#include "engine/ui/Button.h"
#include "services/ads/AdsManager.h"
#include "services/ads/PelloraAdMediator.h"
#include "services/publisher/LocalisationUtils.h"
#include "services/publisher/PLAudioAdProvider.h"
#include "services/publisher/PLAudioAdsManager.h"
#include "services/publisher/PLCrosspromoManager.h"
#include "services/publisher/PLGDPR.h"
#include "services/publisher/PLMediationManager.h"
#include "services/publisher/PLMediationProvider.h"
#include "services/publisher/PLTrackingAutorizationManager.h"
#include "services/publisher/PLTrackingPrompt.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/GeoServer.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

using namespace Pellora;
using engine::PlayerPrefs;

namespace {

using testsupport::GeoServer;

// The consent sequence as the game's first scene holds it: the main module, the tracking prompt and
// the privacy panel (plain objects in place of the laid-out panel), with the stored tracking choice
// preset so the dialog stays away unless a test wants it.
class ConsentTest : public servicestest::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ::unsetenv("SNEAKERS_GEO_HOST");
        // Gives the test an empty set of keys. The tables depend on this too: a case expecting
        // "-/-" directly follows one that ended with "1/1".
        PlayerPrefs::SetStore(nullptr);
        PLTrackingAutorization::ResetState();
        PLTrackingAutorizationManager::ResetReport();
        // This subscription survives the ResetState call in Launch, so one registration counts the
        // settle events of all launches in a test.
        settledRegistration = PLTrackingAutorization::OnInitialized.Add([this] { ++settled; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it goes first, before the rest of the tear-down.
        settledRegistration.Reset();
        // The builder and the flag hook below may hold lambdas that refer to locals of the test
        // body. Those locals are gone by now, so both hooks must be emptied before another test
        // builds a prompt or a panel.
        PLTrackingPrompt::SetViewBuilder(nullptr);
        PLGDPR::UpdatedGDPRFlag = nullptr;
        engine::HttpClient::CancelAll();
        ServicesFixture::TearDown();
        ::unsetenv("SNEAKERS_GEO_HOST");
        PlayerPrefs::SetStore(nullptr);
        PLTrackingAutorization::ResetState();
    }

    // A new launch: a fresh scene with the modules; the sequence starts on the first frame.
    void Launch(bool withPrompt = true, bool withPanel = true) {
        // make_unique finishes the new engine before the assignment deletes a previous one. Tests
        // that relaunch therefore reset the engine themselves first, so that two launches do not
        // overlap.
        engine = std::make_unique<::engine::Engine>();
        // Comes after the old engine is gone, so flags from the previous launch do not pass for
        // results of this one. PlayerPrefs are left as they are, which is what makes this a
        // relaunch and not a new install.
        PLTrackingAutorization::ResetState();
        settled = 0;
        // The objects below name no scene; the scope directs them into the new engine's scene and
        // must stay open until the last one is created.
        engine::Scene::BuildScope scope(engine->GetScene());
        manager = engine::GameObject::Create("~Pellora.PLTrackingAutorizationManager")
                      ->AddComponent<PLTrackingAutorizationManager>();
        if (withPrompt)
            prompt = engine::GameObject::Create("~Pellora.PLTrackingPrompt")->AddComponent<PLTrackingPrompt>();
        // Without a panel the member keeps the pointer from an earlier launch, whose object died
        // with its engine. A caller that leaves the panel out after such a launch must null the
        // member first, because RunUntilSettledOrAsked calls any non-null panel.
        if (withPanel) {
            engine::GameObject* root = engine::GameObject::Create("PLGDPR");
            panel = root->AddComponent<PLGDPR>();
            // Children start inactive, so an active one later in a test was switched on by the
            // panel.
            auto child = [root](const char* name) {
                engine::GameObject* object = engine::GameObject::Create(name, root->transform());
                object->SetActive(false);
                return object;
            };
            panel->GPDR = child("GDPR");
            panel->GPDRV2 = child("GDPRV2");
            panel->settingsPanelV2 = child("SettingsPanel");
            panel->backButtonV2 = child("BackButton");
            panel->PlayButton = child("PlayButton")->AddComponent<engine::Button>();
        }
    }
    // Steps frames (waiting a little real time for the look-up) until the sequence settled or the
    // panel asks; true when one of them happened.
    bool RunUntilSettledOrAsked() {
        // At most 2000 frames with a 2 ms pause each, so at least four seconds of real time before
        // giving up. The pause matters because the look-up answers in real time, not on the frame
        // clock.
        for (int i = 0; i < 2000; ++i) {
            Step();
            // Either event ends the wait, so a caller that cares which one it was has to look at
            // IsShown or settled afterwards.
            if (settled > 0 || (panel != nullptr && panel->IsShown())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // The click settles the sequence inside the call, so callers check settled and the stored keys
    // without stepping another frame. A failed ASSERT here leaves only this helper; the calling
    // test carries on.
    void AcceptPanel() {
        for (int i = 0; i < PLGDPR::RequiredToggles; ++i)
            panel->CheckToggle(true);
        ASSERT_TRUE(panel->PlayButton->interactable());
        panel->PlayButton->onClick.Invoke();
    }
    // An empty optional writes neither key: "never asked" is the absence of both, which is
    // different from a stored refusal (answered 1, consent 0). Must run after the store is cleared
    // and before Launch.
    static void StoreAnswer(std::optional<bool> accepted) {
        if (!accepted) return;
        PlayerPrefs::SetInt(PLTrackingAutorization::GdprAnsweredKey, 1);
        PlayerPrefs::SetInt(PLTrackingAutorization::GdprConsentKey, *accepted ? 1 : 0);
    }
    // Puts both keys in one string, for instance "1/0" for a stored refusal and "-/-" when nothing
    // was written. The dash keeps an absent key apart from a stored 0.
    static std::string Keys() {
        auto key = [](const char* name) {
            return PlayerPrefs::HasKey(name) ? std::to_string(PlayerPrefs::GetInt(name)) : std::string("-");
        };
        return key(PLTrackingAutorization::GdprAnsweredKey) + "/" + key(PLTrackingAutorization::GdprConsentKey);
    }

    // The scene owns these three objects; the pointers are valid until the engine is reset or
    // replaced.
    PLTrackingAutorizationManager* manager = nullptr;
    PLTrackingPrompt* prompt = nullptr;
    PLGDPR* panel = nullptr;
    // Settle events since the last Launch. Tests compare it with exactly 1, which catches a second
    // start as well as a missing one.
    int settled = 0;
    PLRegistration settledRegistration;
};

TEST_F(ConsentTest, CountryStoredAnswerAndLookupDecideThePanelTheConsentAndWhatIsStored) {
    // NotJson uses the same server mode as Answer and differs just in its body; it has its own
    // value so that the error count check at the end of the loop can leave it out.
    enum class Lookup { Answer, Error, NotJson, Hang, NoHost };
    struct Case {
        const char* name;
        Lookup lookup;
        const char* body;
        std::optional<bool> stored;
        bool panelShown; // then accepted by the player
        bool consent;
        const char* keysAfter; // "answered/consent", "-" for a key that is absent
    };
    // Two rows store nothing yet differ in consent: New York is known to be outside the rules and
    // gives true, while an answer without a country gives false. The last row shows that a stored
    // acceptance still counts when the look-up fails.
    const Case cases[] = {
        {"France, never asked", Lookup::Answer, R"({"countryCode":"FR","region":"IDF"})", std::nullopt, true, true, "1/1"},
        {"United Kingdom, never asked", Lookup::Answer, R"({"countryCode":"GB","region":"ENG"})", std::nullopt, true, true, "1/1"},
        {"France, accepted before", Lookup::Answer, R"({"countryCode":"FR","region":"IDF"})", true, false, true, "1/1"},
        {"Germany, refused before: stays refused, not asked again", Lookup::Answer, R"({"countryCode":"DE","region":"BE"})", false, false, false, "1/0"},
        {"California, never asked", Lookup::Answer, R"({"countryCode":"US","region":"CA"})", std::nullopt, true, true, "1/1"},
        {"New York: not needed, nothing stored", Lookup::Answer, R"({"countryCode":"US","region":"NY"})", std::nullopt, false, true, "-/-"},
        {"New York, refused before: stays refused", Lookup::Answer, R"({"countryCode":"US","region":"NY"})", false, false, false, "1/0"},
        {"an answer without a country", Lookup::Answer, R"({"status":"fail"})", std::nullopt, false, false, "-/-"},
        {"the host answers an error", Lookup::Error, "", std::nullopt, false, false, "-/-"},
        {"the host answers no JSON", Lookup::NotJson, "<html>busy</html>", std::nullopt, false, false, "-/-"},
        {"the host never answers", Lookup::Hang, "", std::nullopt, false, false, "-/-"},
        {"no host set", Lookup::NoHost, "", std::nullopt, false, false, "-/-"},
        {"the host answers an error, accepted before", Lookup::Error, "", true, false, true, "1/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetStore(nullptr);
        // The tracking choice is preset to allowed, so the privacy answer alone decides the
        // consent in this table.
        PlayerPrefs::SetInt(PLTrackingPrompt::ChoiceKey, 1);
        StoreAnswer(c.stored);
        // Declared outside the branches so that it lives through the whole iteration; the engine
        // is reset at the end of the body, before this server is destroyed.
        std::optional<GeoServer> server;
        if (c.lookup == Lookup::Answer || c.lookup == Lookup::NotJson) server.emplace(GeoServer::Mode::Answer, c.body);
        if (c.lookup == Lookup::Error) server.emplace(GeoServer::Mode::Error, "");
        if (c.lookup == Lookup::Hang) server.emplace(GeoServer::Mode::Hang, "");
        // No server runs in this case, and the variable is cleared in case an earlier iteration
        // left it set.
        if (c.lookup == Lookup::NoHost) ::unsetenv("SNEAKERS_GEO_HOST");
        // The log keeps a running total, so the check below compares against the count before this
        // launch.
        const int errorsBefore = engine::Log::ErrorCount();
        Launch();
        if (c.lookup == Lookup::Hang) {
            // The frame clock passes the step's time limit long before the request's own deadline.
            Step(2);
            // Two frames have already put the sequence under way; this jump then carries it half a
            // second past its limit.
            StepSeconds(manager->stepTimeoutSeconds + 0.5f);
        }
        ASSERT_TRUE(RunUntilSettledOrAsked());
        EXPECT_EQ(panel->IsShown(), c.panelShown);
        if (c.panelShown) {
            EXPECT_EQ(settled, 0) << "the services wait for the player";
            EXPECT_EQ(Keys(), "-/-") << "nothing is stored before the player answers";
            AcceptPanel();
        }
        EXPECT_EQ(settled, 1) << "the services start once";
        EXPECT_EQ(PLTrackingAutorization::isGDPRCompliant, c.consent);
        EXPECT_EQ(PLTrackingAutorization::HasFullConsent(), c.consent);
        // The flag, the combined consent and the settled value are separate outputs that other
        // services read. They agree here because tracking was allowed beforehand.
        EXPECT_EQ(PLTrackingAutorizationManager::SettledConsent(), std::optional<bool>(c.consent));
        EXPECT_EQ(Keys(), c.keysAfter);
        // The comparison is with the optional itself: an empty one and a stored true both differ
        // from false, so only a stored refusal is excluded among the answered look-ups. Failing
        // and hanging look-ups are not checked for their error count.
        if (c.lookup == Lookup::NoHost || (c.lookup == Lookup::Answer && c.stored != false)) {
            EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore) << "nothing here is an error";
        }
        engine.reset();
    }
}

TEST_F(ConsentTest, AnEuPlayerOfflineAtFirstIsAskedOnceBackOnline) {
    PlayerPrefs::SetInt(PLTrackingPrompt::ChoiceKey, 1);
    {
        // Lives in its own block so that it is gone before the French server starts, and the
        // engine is reset inside the block so that it does not outlast its server.
        GeoServer offline(GeoServer::Mode::Error, "");
        Launch();
        ASSERT_TRUE(RunUntilSettledOrAsked());
        EXPECT_FALSE(panel->IsShown());
        // Had this launch stored its lack of consent as an answer, the next one would find a
        // refusal and not ask.
        EXPECT_FALSE(PLTrackingAutorization::HasFullConsent()) << "an unknown country gives no consent";
        engine.reset();
    }
    GeoServer france(GeoServer::Mode::Answer, R"({"countryCode":"FR","region":"IDF"})");
    Launch();
    ASSERT_TRUE(RunUntilSettledOrAsked());
    ASSERT_TRUE(panel->IsShown()) << "asked once the country is known";
    AcceptPanel();
    EXPECT_TRUE(PLTrackingAutorization::HasFullConsent());
    engine.reset();

    Launch();
    ASSERT_TRUE(RunUntilSettledOrAsked());
    EXPECT_FALSE(panel->IsShown()) << "the stored acceptance holds";
    EXPECT_TRUE(PLTrackingAutorization::HasFullConsent());
    // One look-up for each of the two launches against this server: the country is requested again
    // even though an acceptance is already stored.
    EXPECT_EQ(france.hits, 2);
}

TEST_F(ConsentTest, WithoutProvidersTheSequenceEndsAfterItsStepTimeoutWithoutConsent) {
    struct Case {
        const char* name;
        bool prompt;
        bool panel;
    };
    for (const Case& c : {Case{"no tracking provider", false, true}, Case{"no privacy provider", true, false},
                          Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::SetInt(PLTrackingPrompt::ChoiceKey, 1);
        // The previous iteration's panel was destroyed with its engine, and two of the cases build
        // no new one.
        panel = nullptr;
        Launch(c.prompt, c.panel);
        Step(2);
        EXPECT_EQ(settled, 0);
        // Stops one second short of the limit, to show that a missing provider is waited for and
        // not skipped at once.
        StepSeconds(manager->stepTimeoutSeconds - 1.0f);
        EXPECT_EQ(settled, 0) << "still within the step's time";
        // Together with the step above this makes three times the limit, enough for two missing
        // providers to time out one after the other.
        StepSeconds(2.0f * manager->stepTimeoutSeconds + 1.0f);
        EXPECT_EQ(settled, 1) << "ended once, not never";
        EXPECT_FALSE(PLTrackingAutorization::HasFullConsent());
        EXPECT_EQ(Keys(), "-/-") << "a timeout is not an answer";
        // More time passes after the end to show that no late timeout raises the event a second
        // time.
        StepSeconds(manager->stepTimeoutSeconds * 2.0f);
        EXPECT_EQ(settled, 1);
        engine.reset();
    }
}

TEST_F(ConsentTest, TheTrackingDialogAsksOnceAndTheSequenceWaitsForThePlayerMeanwhile) {
    // Declared outside both launches, because the count has to span them: the builder stays
    // installed for the second start.
    int built = 0;
    PLTrackingPrompt::SetViewBuilder([&built](PLTrackingPrompt&) {
        ++built;
        return engine::GameObject::Create("TrackingDialog");
    });
    // No tracking choice is preset in this test, which is what brings up the dialog.
    Launch();
    Step(2);
    ASSERT_TRUE(prompt->IsShowing());
    StepSeconds(manager->stepTimeoutSeconds * 3.0f);
    EXPECT_EQ(settled, 0) << "no timeout while the player reads";
    prompt->Answer(false);
    // No geo host is set, so once the dialog is answered the sequence ends without the privacy
    // panel.
    ASSERT_TRUE(RunUntilSettledOrAsked());
    EXPECT_EQ(settled, 1);
    EXPECT_FALSE(PLTrackingAutorization::isATTCompliant);
    // The default of -1 keeps a key that was not written apart from the stored refusal, 0.
    EXPECT_EQ(PlayerPrefs::GetInt(PLTrackingPrompt::ChoiceKey, -1), 0);
    engine.reset();

    Launch();
    ASSERT_TRUE(RunUntilSettledOrAsked());
    EXPECT_EQ(built, 1) << "the stored choice answers later starts";
    EXPECT_FALSE(PLTrackingAutorization::isATTCompliant) << "a refusal stays one";
    // value_or(true) makes a consent that has not settled fail this check too, instead of passing
    // as a refusal.
    EXPECT_FALSE(PLTrackingAutorizationManager::SettledConsent().value_or(true));
}

TEST_F(ConsentTest, PanelShowsItsVersionOnceTheFlagsAreKnownAndAcceptsOnlyWithThreeToggles) {
    // Empty means the A/B values have not arrived. The hook returns the current value of this
    // local, so the test can change it while the panel is open.
    std::optional<bool> updatedGdpr;
    PLGDPR::UpdatedGDPRFlag = [&updatedGdpr] { return updatedGdpr; };
    PlayerPrefs::SetInt(PLTrackingPrompt::ChoiceKey, 1);
    GeoServer france(GeoServer::Mode::Answer, R"({"countryCode":"FR","region":"IDF"})");
    Launch();
    ASSERT_TRUE(RunUntilSettledOrAsked());
    ASSERT_TRUE(panel->IsShown());
    Step(3);
    // The panel counts as shown although neither version is visible: IsShown reports that it is
    // asking, not which layout is on screen.
    EXPECT_FALSE(panel->GPDR->activeSelf() || panel->GPDRV2->activeSelf()) << "waits for the A/B values";
    updatedGdpr = true;
    Step(2);
    EXPECT_TRUE(panel->GPDRV2->activeSelf());
    EXPECT_FALSE(panel->GPDR->activeSelf());

    panel->OnPressSettingsButtonV2();
    EXPECT_TRUE(panel->settingsPanelV2->activeSelf() && panel->backButtonV2->activeSelf());
    panel->OnPressBackButtonV2();
    EXPECT_FALSE(panel->settingsPanelV2->activeSelf() || panel->backButtonV2->activeSelf());

    // The panel keeps a count: two checks give 2 and the button stays off, the third gives 3 and
    // turns it on, an uncheck goes back to 2 and turns it off again.
    panel->CheckToggle(true);
    panel->CheckToggle(true);
    EXPECT_FALSE(panel->PlayButton->interactable()) << "two of three";
    panel->CheckToggle(true);
    EXPECT_TRUE(panel->PlayButton->interactable());
    panel->CheckToggle(false);
    EXPECT_FALSE(panel->PlayButton->interactable());
    StepSeconds(manager->stepTimeoutSeconds * 2.0f);
    EXPECT_EQ(settled, 0) << "the panel has no refusal and no timeout: it waits";
    panel->CheckToggle(true);
    panel->PlayButton->onClick.Invoke();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(panel->GPDRV2->activeSelf());
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(Keys(), "1/1");
}

TEST_F(ConsentTest, TheAdNetworkHearsThePublishersConsentTogetherWithTheGames) {
    struct Case {
        const char* name;
        const char* country;
        // An empty value means the game's own screen was not answered; the first row shows that
        // this does not hold consent back.
        std::optional<bool> gameConsent; // the game's consent screen, when answered before settling
        bool expected;
    };
    const Case cases[] = {
        {"outside the rules", R"({"countryCode":"US","region":"NY"})", std::nullopt, true},
        {"country unknown", "not json", std::nullopt, false},
        {"game consent refused", R"({"countryCode":"US","region":"NY"})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::SetInt(PLTrackingPrompt::ChoiceKey, 1);
        // The country column holds the whole response body, so "not json" is sent as a normal
        // answer that cannot be read.
        GeoServer server(GeoServer::Mode::Answer, c.country);
        Launch();
        Vantorra::Ads::AdsManager* ads = nullptr;
        PLMediationProvider* provider = nullptr;
        {
            // The scope opened in Launch closed when it returned, so these objects need their own.
            // No frame has run yet, so they are in place before the sequence starts.
            engine::Scene::BuildScope scope(engine->GetScene());
            engine::GameObject::Create("~Pellora.PLMediationManager")->AddComponent<PLMediationManager>();
            provider = engine::GameObject::Create("~Pellora.PLMediationProvider")->AddComponent<PLMediationProvider>();
            engine::GameObject* adsObject = engine::GameObject::Create("AdsManager");
            auto* mediator = adsObject->AddComponent<Vantorra::Ads::PelloraAdMediator>();
            ads = adsObject->AddComponent<Vantorra::Ads::AdsManager>();
            ads->adMediator = mediator;
        }
        // Given before the first frame, so the game's refusal is already known when the
        // publisher's consent settles.
        if (c.gameConsent) ads->SetUserConsent(*c.gameConsent);
        ASSERT_TRUE(RunUntilSettledOrAsked());
        Step(2);
        EXPECT_TRUE(provider->Network()->IsInitialized());
        // Checks both ends: what the ads manager passed on and what the network ended up holding.
        // The network is initialised in all three cases; a refusal changes the consent it gets,
        // not whether it starts.
        EXPECT_EQ(ads->ForwardedConsent(), std::optional<bool>(c.expected));
        EXPECT_EQ(provider->Network()->HasUserConsent(), c.expected);
        engine.reset();
    }
}

TEST_F(ConsentTest, MediationAudioAdsAndCrossPromotionStartOnlyOnceConsentIsSettled) {
    GeoServer server(GeoServer::Mode::Answer, R"({"countryCode":"FR","region":"IDF"})");
    Launch();
    PLAudioAdProvider* audio = nullptr;
    PLMediationProvider* mediation = nullptr;
    int crossPromotionStarts = 0;
    PLRegistration crossPromotion = PLCrosspromo::Initialization.Add([&] { ++crossPromotionStarts; });
    {
        engine::Scene::BuildScope scope(engine->GetScene());
        engine::GameObject::Create("~Pellora.PLMediationManager")->AddComponent<PLMediationManager>();
        mediation = engine::GameObject::Create("~Pellora.PLMediationProvider")->AddComponent<PLMediationProvider>();
        engine::GameObject::Create("~Pellora.PLAudioAdsManager")->AddComponent<PLAudioAdsManager>();
        audio = engine::GameObject::Create("~Pellora.PLAudioAdProvider")->AddComponent<PLAudioAdProvider>();
        engine::GameObject::Create("~Pellora.PLCrosspromoManager")->AddComponent<PLCrosspromoManager>();
    }
    // The play count is static, so it is cleared to make the later count of 1 belong to this test.
    PLAudioAdProvider::ResetCounts();
    // The first start: the tracking dialog has no view here, so it is answered "no" for the run and
    // the panel asks.
    ASSERT_TRUE(RunUntilSettledOrAsked());
    ASSERT_TRUE(panel->IsShown());
    PLAudioAds::PlaySkippableAd(PLAudioAdsNetwork::AUDIO_PRIMARY, true, 7.0f);
    EXPECT_FALSE(audio->IsPlaying()) << "no ad while the player is being asked";
    EXPECT_EQ(crossPromotionStarts, 0);
    // Extra frames give mediation the chance to start too early, which the next check would catch.
    Step(3);
    EXPECT_FALSE(mediation->Network()->IsInitialized());
    AcceptPanel();
    // Cross-promotion starts inside the click, while the mediation network gets two more frames
    // before it is checked.
    EXPECT_EQ(crossPromotionStarts, 1);
    Step(2);
    EXPECT_TRUE(mediation->Network()->IsInitialized());
    EXPECT_FALSE(mediation->Network()->HasUserConsent()) << "tracking was not allowed";
    PLAudioAds::PlaySkippableAd(PLAudioAdsNetwork::AUDIO_PRIMARY, true, 7.0f);
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_EQ(PLAudioAdProvider::PlayedCount(), 1);
    // Ends the playback and clears the static count, so neither reaches the next test.
    audio->StopPlayingAd();
    PLAudioAdProvider::ResetCounts();
}

TEST(LocalisationUtilsTest, TheRulesApplyInTheEuTheUkAndCalifornia) {
    // The 27 EU member states and the United Kingdom.
    EXPECT_EQ(LocalisationUtils::GDPRCountries().size(), 28u);
    EXPECT_TRUE(LocalisationUtils::isGDPRApplied({"FR", ""}));
    EXPECT_TRUE(LocalisationUtils::isGDPRApplied({"US", "CA"}));
    EXPECT_FALSE(LocalisationUtils::isGDPRApplied({"US", "NY"}));
    // Switzerland lies in Europe but outside the EU, so the rules do not apply there.
    EXPECT_FALSE(LocalisationUtils::isGDPRApplied({"CH", ""}));
    // A region counts only together with its country: "CA" without "US" is not California.
    EXPECT_FALSE(LocalisationUtils::isGDPRApplied({"", "CA"}));
    std::string error;
    EXPECT_FALSE(LocalisationUtils::ReadLocation("[1,2]", error)) << "not an object";
    const auto location = LocalisationUtils::ReadLocation(R"({"countryCode":7,"region":"IDF"})", error);
    // The answer as a whole is still readable; the number is just not taken as a country, so the
    // result is an unknown location and not a read error, even with a region present.
    ASSERT_TRUE(location);
    EXPECT_TRUE(location->IsUnknown()) << "a country that is not text is no country";
}

} // namespace
