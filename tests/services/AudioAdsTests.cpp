// Our audio ad: what the level-start request plays, when it may be skipped, how it ends, and the
// mixer handler's snapshot moves, including the mix given back when an ad never reports its end.

#include "services/publisher/PLAudioAdProvider.h"
#include "services/publisher/PLAudioAds.h"
#include "tests/services/ServicesFixture.h"

#include "framework/Managers/SoundManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Pellora;

// Runs the ads against a mixer on a null backend and records the hub's events in order, so tests
// can check what was announced as well as what the mix did.
class AudioAdsTest : public servicestest::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        mixer = std::make_unique<engine::AudioMixer>(std::make_unique<engine::NullAudioBackend>());
        // The two mixes the handler moves between. Full level is 0 dB and the ad mix takes both
        // buses down to -80 dB.
        mixer->AddSnapshot({"Normal", {{"SFX", 0.0f}, {"Music", 0.0f}}});
        mixer->AddSnapshot({"AdPlaying", {{"SFX", -80.0f}, {"Music", -80.0f}}});
        // SoundManager gets a raw pointer while the fixture keeps ownership, so TearDown has to
        // take it back before the mixer is destroyed.
        Kestrion::Managers::SoundManager::SetMixer(mixer.get());
        PLAudioAdProvider::ResetCounts();
        // The handlers capture this, so their registrations are kept and dropped in TearDown while
        // the fixture is still whole.
        registrations.push_back(PLAudioAds::OnSkippableStarted.Add([this] { heard.push_back("skippable started"); }));
        registrations.push_back(PLAudioAds::OnSkippableCompleted.Add([this] { heard.push_back("skippable completed"); }));
        registrations.push_back(PLAudioAds::OnRewardedStarted.Add([this] { heard.push_back("rewarded started"); }));
        registrations.push_back(PLAudioAds::OnRewardedCompleted.Add([this] { heard.push_back("rewarded completed"); }));
    }
    void TearDown() override {
        registrations.clear();
        // The base teardown runs while the mixer is still set, so objects that go away in it can
        // still reach it.
        ServicesFixture::TearDown();
        Kestrion::Managers::SoundManager::SetMixer(nullptr);
        PLAudioAdProvider::ResetCounts();
    }
    // A provider started as the consent sequence's end starts it.
    PLAudioAdProvider* MakeProvider() {
        // The component is added before Init so that there is a provider for Init to start.
        auto* provider = engine::GameObject::Create("~Pellora.PLAudioAdProvider")->AddComponent<PLAudioAdProvider>();
        PLAudioAds::Init();
        return provider;
    }
    PLAudioMixerHandler* MakeHandler(bool mute = true) {
        auto* object = engine::GameObject::Create("Mixer");
        // The object stays inactive until the flag is set, so the handler already sees its final
        // value when it wakes.
        object->SetActive(false);
        auto* handler = object->AddComponent<PLAudioMixerHandler>();
        handler->muteOtherInGameAudio = mute;
        object->SetActive(true);
        return handler;
    }
    // Advances engine and mixer together in frames of 1/60 s. The engine goes first, so a snapshot
    // change made in a frame starts fading in that same frame.
    void StepMixer(float seconds) {
        const float dt = 1.0f / 60.0f;
        for (float t = 0; t < seconds; t += dt) {
            Step(1, dt);
            mixer->Update(dt);
        }
    }

    std::unique_ptr<engine::AudioMixer> mixer;
    std::vector<std::string> heard;
    std::vector<PLRegistration> registrations;
};

TEST_F(AudioAdsTest, TheLevelStartAdPlaysTheLogoAdSkippableAfterItsCountdownUnderTheAdMix) {
    PLAudioAdProvider* provider = MakeProvider();
    PLAudioMixerHandler* handler = MakeHandler();
    PLAudioAds::PlaySkippableAd(PLAudioAdsNetwork::AUDIO_PRIMARY, true, 7.0f);
    ASSERT_TRUE(provider->IsPlaying());
    EXPECT_EQ(provider->CurrentFormat(), PLAudioAdFormat::AudioLogoAd);
    EXPECT_EQ(heard, (std::vector<std::string>{"skippable started"}));
    // The snapshot's name changes at once, while the bus volumes take time to follow; that is why
    // the volume is checked only after stepping.
    EXPECT_EQ(mixer->CurrentSnapshot(), "AdPlaying");
    EXPECT_EQ(mixer->PlayingCount(PLAudioAdProvider::JingleSound), 0) << "no recipe loaded, nothing to play";
    StepMixer(0.3f);
    EXPECT_LE(mixer->BusVolumeDb("Music"), -79.0f) << "the ad mix is reached after 0.25 s";

    // A second request while one plays is ignored.
    PLAudioAds::PlaySkippableAd(PLAudioAdsNetwork::AUDIO_PRIMARY, false, 1.0f);
    EXPECT_EQ(PLAudioAdProvider::PlayedCount(), 1);

    // 0.3 + 6.0 = 6.3 seconds have now passed, still short of the 7 second countdown, so Skip is
    // refused and returns false. One more second makes 7.3 and allows it.
    StepMixer(6.0f);
    EXPECT_FALSE(provider->CanSkip());
    EXPECT_FALSE(provider->Skip());
    StepMixer(1.0f);
    ASSERT_TRUE(provider->CanSkip());
    EXPECT_TRUE(provider->Skip());
    EXPECT_FALSE(provider->IsPlaying());
    // A skipped ad raises the same completed event as one played to its end; SkippedCount is what
    // tells them apart.
    EXPECT_EQ(heard, (std::vector<std::string>{"skippable started", "skippable completed"}));
    EXPECT_EQ(PLAudioAdProvider::SkippedCount(), 1);
    EXPECT_EQ(mixer->CurrentSnapshot(), "Normal");
    EXPECT_FALSE(handler->AdMixActive());
    StepMixer(0.3f);
    EXPECT_EQ(mixer->BusVolumeDb("Music"), 0.0f);
}

TEST_F(AudioAdsTest, AnAdPlayedToItsEndReportsOnceAndARewardedOnePaysFirst) {
    struct Row {
        const char* what;
        std::function<void()> request;
        std::vector<std::string> heard;
    };
    // The secondary network's request must raise no event and play nothing, which is why
    // PlayedCount is 2 after three rows.
    const std::vector<Row> rows = {
        {"skippable banner", [] { PLAudioAds::PlaySkippableAd(PLAudioAdsNetwork::AUDIO_PRIMARY, false, 7.0f); },
         {"skippable started", "skippable completed"}},
        {"rewarded logo", [] { PLAudioAds::PlayRewarded.Raise(PLAudioAdsNetwork::AUDIO_PRIMARY, true); },
         {"rewarded started", "rewarded completed"}},
        {"secondary network", [] { PLAudioAds::PlaySkippableAd(PLAudioAdsNetwork::AUDIO_SECONDARY, true, 7.0f); }, {}},
    };
    PLAudioAdProvider* provider = MakeProvider();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        heard.clear();
        row.request();
        // Steps a second past the ad's length, so rounding in the frame times can't leave it just
        // short of its end.
        StepMixer(PLAudioAdProvider::AdLengthSeconds + 1.0f);
        EXPECT_FALSE(provider->IsPlaying());
        EXPECT_EQ(heard, row.heard);
    }
    EXPECT_EQ(PLAudioAdProvider::PlayedCount(), 2);
    EXPECT_EQ(PLAudioAdProvider::SkippedCount(), 0);
}

TEST_F(AudioAdsTest, TheMixComesBackWhenAnAdNeverEndsOrTheGamePauses) {
    // There is no provider in this test. The started event is raised by hand, so no ad exists to
    // report its end and the handler has to restore the mix by itself.
    PLAudioMixerHandler* handler = MakeHandler();
    PLAudioAds::SkippableAdStarted();
    EXPECT_EQ(mixer->CurrentSnapshot(), "AdPlaying");
    StepMixer(handler->timeoutSeconds - 1.0f);
    EXPECT_EQ(mixer->CurrentSnapshot(), "AdPlaying");
    // Brings the total to half a second past the timeout.
    StepMixer(1.5f);
    EXPECT_EQ(mixer->CurrentSnapshot(), "Normal") << "restored after the timeout";
    PLAudioAds::SkippableAdCompleted(); // a late end changes nothing
    EXPECT_FALSE(handler->AdMixActive());

    // A new ad takes the mix again after a timeout, so the timeout hasn't switched the handler
    // off.
    PLAudioAds::RewardedAdStarted();
    EXPECT_EQ(mixer->CurrentSnapshot(), "AdPlaying");
    // The mix is expected back straight away, with no frame stepped in between.
    engine->SetPaused(true);
    EXPECT_EQ(mixer->CurrentSnapshot(), "Normal") << "restored on pause";
    engine->SetPaused(false);
}

TEST_F(AudioAdsTest, WithoutMutingTheMixNeverChangesAndSoundsOffSilenceTheJingle) {
    MakeProvider();
    // The handler is present but told not to mute, so this tests the flag and not a missing
    // handler.
    MakeHandler(false);
    // Muted before the ad starts, as with sounds switched off in the game. Only SFX is muted here,
    // yet the ads bus must follow it.
    mixer->Mute("SFX");
    PLAudioAds::PlaySkippableAd(PLAudioAdsNetwork::AUDIO_PRIMARY, true, 7.0f);
    EXPECT_TRUE(mixer->IsMuted(PLAudioAdProvider::AdsBus)) << "sounds off: the jingle is silent too";
    StepMixer(PLAudioAdProvider::AdLengthSeconds + 1.0f);
    EXPECT_EQ(mixer->CurrentSnapshot(), "");
    // The ad still runs its full length and reports both events, so silence doesn't hold up
    // whatever waits for its end.
    EXPECT_EQ(heard, (std::vector<std::string>{"skippable started", "skippable completed"}));
}

} // namespace
