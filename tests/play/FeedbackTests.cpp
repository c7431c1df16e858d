/*
 * Checks that feedback calls end as the right requests on a haptics device that records them, and
 * as the right bus and handle state on an audio mixer with a null backend. Triggers go through a
 * manager component, directly or by an animation event sent as a message, and the player's stored
 * settings decide whether they get through. The haptics backend and the mixer are static state
 * shared by the whole test program, so tests install them before creating the components and take
 * them out at the end.
 */
#include "game/play/HapticAnimatorHelper.h"
#include "game/play/HapticIntervalTimer.h"
#include "game/play/HapticManager.h"
#include "game/play/SoundManager.h"
#include "tests/play/RigsTestSupport.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/Haptics.h"
#include "framework/Managers/SoundManager.h"

#include <gtest/gtest.h>

#include <iterator>

using Vantorra::Managers::HapticIntervalTimer;
using Vantorra::Managers::HapticManager;
using Vantorra::Managers::HapticTypes;
using Request = engine::DesktopHaptics::Request;

namespace {

class HapticsTest : public rigtest::PlayerStateFixture {
protected:
    // The device goes in before the manager is created, because the manager contacts the haptics
    // engine as soon as it is initialised and enabled.
    void SetUp() override {
        PlayerStateFixture::SetUp();
        device = &engine::Haptics::InstallDesktop();
        haptics = engine::GameObject::Create("Haptics")->AddComponent<HapticManager>();
    }
    void TearDown() override {
        PlayerStateFixture::TearDown();
        engine::Haptics::SetBackend(nullptr);
    }

    engine::DesktopHaptics* device = nullptr;
    HapticManager* haptics = nullptr;
};

TEST_F(HapticsTest, TypedHapticsReachTheDeviceWithoutVibrationFallback) {
    const HapticTypes types[] = {HapticTypes::Selection,  HapticTypes::Success,     HapticTypes::Warning,
                                 HapticTypes::Failure,    HapticTypes::LightImpact, HapticTypes::MediumImpact,
                                 HapticTypes::HeavyImpact};
    // The triggers run in array order and the checks below pair request i with types[i], so the
    // device must record them one for one and in order.
    for (HapticTypes type : types)
        haptics->TriggerFeedback(type);
    ASSERT_EQ(device->Requests().size(), std::size(types));
    for (std::size_t i = 0; i < std::size(types); ++i) {
        const Request& r = device->Requests()[i];
        EXPECT_EQ(r.kind, Request::Kind::Play);
        // The cast compares raw numbers, so HapticTypes and engine::HapticStyle have to keep
        // matching values; inserting an entry in one enum alone fails here.
        EXPECT_EQ(static_cast<int>(r.style), static_cast<int>(types[i])) << engine::HapticStyleName(r.style);
        EXPECT_FALSE(r.fallbackToVibrate);
    }
    haptics->TriggerFeedback(HapticTypes::None);
    EXPECT_EQ(device->Requests().size(), std::size(types)) << "None plays nothing";
    haptics->TriggerFeedback();
    EXPECT_EQ(device->Count(Request::Kind::Vibrate), 1u);
}

TEST_F(HapticsTest, VibrationOffSilencesEveryHapticIncludingAnimationEvents) {
    auto* helper =
        engine::GameObject::Create("Animated")->AddComponent<Vantorra::Plugins::HapticAnimatorHelper>();
    // The setting changes after the manager was created, so it has to be consulted at trigger time
    // and not just remembered from start-up.
    userData->SetVibrationEnabled(false);
    haptics->TriggerFeedback(HapticTypes::HeavyImpact);
    haptics->TriggerFeedback();
    for (const char* event : {"TriggerLightImpact", "TriggerMediumImpact", "TriggerHeavyImpact",
                              "TriggerSuccess", "TriggerFailure"})
        helper->gameObject()->SendMessage(event);
    EXPECT_TRUE(device->Requests().empty());
}

TEST_F(HapticsTest, AnimationEventsPlayTheirHaptic) {
    auto* helper =
        engine::GameObject::Create("Animated")->AddComponent<Vantorra::Plugins::HapticAnimatorHelper>();
    const std::pair<const char*, engine::HapticStyle> events[] = {
        {"TriggerLightImpact", engine::HapticStyle::LightImpact},
        {"TriggerMediumImpact", engine::HapticStyle::MediumImpact},
        {"TriggerHeavyImpact", engine::HapticStyle::HeavyImpact},
        {"TriggerSuccess", engine::HapticStyle::Success},
        {"TriggerFailure", engine::HapticStyle::Failure}};
    for (const auto& [event, style] : events) {
        // Clearing per event makes Requests()[0] belong to the event just sent.
        device->Clear();
        EXPECT_EQ(helper->gameObject()->SendMessage(event), 1) << event;
        ASSERT_EQ(device->Requests().size(), 1u) << event;
        EXPECT_EQ(device->Requests()[0].style, style) << event;
    }
}

// No player state exists here, so there is no vibration setting to read; the manager must then
// stay quiet instead of taking its absence as permission.
TEST(HapticsWithoutPlayerState, StaySilent) {
    engine::Engine engine;
    engine::DesktopHaptics& device = engine::Haptics::InstallDesktop();
    auto* haptics = engine::GameObject::Create("Haptics")->AddComponent<HapticManager>();
    haptics->TriggerFeedback(HapticTypes::Success);
    haptics->TriggerFeedback();
    EXPECT_TRUE(device.Requests().empty());
    engine::Haptics::SetBackend(nullptr);
}

// The counts are cumulative because the device is not cleared: start gives 1 initialisation,
// disabling adds 1 release, and enabling again brings the initialisations to 2.
TEST(HapticsEngine, StartedOnInitReleasedOnDisableAndRestartedOnEnable) {
    engine::Engine engine;
    engine::DesktopHaptics& device = engine::Haptics::InstallDesktop(true);
    auto* haptics = engine::GameObject::Create("Haptics")->AddComponent<HapticManager>();
    EXPECT_TRUE(haptics->IsHapticsEngineStarted());
    EXPECT_EQ(device.Count(Request::Kind::InitializeEngine), 1u) << "Init and the first enable start it once";
    haptics->SetEnabled(false);
    EXPECT_EQ(device.Count(Request::Kind::ReleaseEngine), 1u);
    EXPECT_FALSE(haptics->IsHapticsEngineStarted());
    haptics->SetEnabled(true);
    EXPECT_EQ(device.Count(Request::Kind::InitializeEngine), 2u);
    engine::Haptics::SetBackend(nullptr);
}

TEST(HapticsEngine, NotTouchedWherePlatformHasNone) {
    engine::Engine engine;
    engine::DesktopHaptics& device = engine::Haptics::InstallDesktop(false);
    auto* haptics = engine::GameObject::Create("Haptics")->AddComponent<HapticManager>();
    haptics->SetEnabled(false);
    haptics->SetEnabled(true);
    EXPECT_TRUE(device.Requests().empty());
    engine::Haptics::SetBackend(nullptr);
}

// The painting buzz: one haptic per interval while painting, its timer restarting when it fires.
TEST(HapticIntervalTimer, FiresAtMostOncePerInterval) {
    struct Case {
        const char* name;
        float interval;
        std::vector<float> frames;
        std::vector<bool> fires;
    };
    // The first case shows that time left over is dropped. Frames of about 0.0167 s add up to 0.05
    // on the third, which passes 0.04 and restarts from zero, so the next firing is the sixth
    // frame. Carrying the extra 0.01 over would fire on the fifth, at about 0.043. The third case
    // fixes the comparison as strict: 0.25 against 0.25 waits, 0.26 fires.
    const Case cases[] = {
        {"60 fps against 0.04 s",
         0.04f,
         std::vector<float>(8, 1.0f / 60.0f),
         {false, false, true, false, false, true, false, false}},
        {"long frames fire once each", 0.01f, {0.1f, 0.1f, 0.005f, 0.006f}, {true, true, false, true}},
        {"exactly the interval waits for more", 0.25f, {0.25f, 0.01f, 0.25f}, {false, true, false}},
        {"no interval fires every frame", 0.0f, {0.016f, 0.016f}, {true, true}},
    };
    for (const Case& c : cases) {
        HapticIntervalTimer timer;
        for (std::size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(timer.Advance(c.frames[i], c.interval), c.fires[i]) << c.name << ", frame " << i;
    }
}

// Without the reset the second call would stand at 0.08 s and fire. After it the count is 0.04,
// which waits, then 0.06, which fires and sets the elapsed time back to zero.
TEST(HapticIntervalTimer, ResetMakesTheNextStrokeWaitAFullInterval) {
    HapticIntervalTimer timer;
    EXPECT_FALSE(timer.Advance(0.04f, 0.05f));
    timer.Reset();
    EXPECT_FALSE(timer.Advance(0.04f, 0.05f));
    EXPECT_TRUE(timer.Advance(0.02f, 0.05f));
    EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f);
}

// Sound effects through the game's sound manager and the application's mixer.
class SoundTest : public rigtest::PlayerStateFixture {
protected:
    // The fixture owns the mixer and hands the static SoundManager a plain pointer to it. If the
    // recipes fail to load, the fatal assertion makes gtest skip the test body, while TearDown
    // still runs.
    void SetUp() override {
        PlayerStateFixture::SetUp();
        mixer = std::make_unique<engine::AudioMixer>(std::make_unique<engine::NullAudioBackend>());
        Kestrion::Managers::SoundManager::SetMixer(mixer.get());
        ASSERT_TRUE(mixer->LoadRecipes(engine::Resources::AssetsRoot() + "/audio/sfx.json"));
    }
    // The static pointer is cleared before the mixer is destroyed; the other way round it would
    // dangle into the next test.
    void TearDown() override {
        PlayerStateFixture::TearDown();
        Kestrion::Managers::SoundManager::SetMixer(nullptr);
        mixer.reset();
    }

    // Called from the test body rather than SetUp so that a test can change the stored settings
    // before the component exists.
    Vantorra::Managers::SoundManager* MakeSound() {
        return engine::GameObject::Create("Sound")->AddComponent<Vantorra::Managers::SoundManager>();
    }

    std::unique_ptr<engine::AudioMixer> mixer;
};

TEST_F(SoundTest, TurningEffectsOffMutesTheBusAtOnceAndStoresTheChoice) {
    auto* sound = MakeSound();
    Step();
    EXPECT_FALSE(mixer->IsMuted("SFX"));
    // No Step follows, so the mute has to happen inside the call itself.
    sound->SetSFXEnabled(false);
    EXPECT_TRUE(mixer->IsMuted("SFX"));
    EXPECT_FALSE(userData->EnableSFX());
    sound->SetSFXEnabled(true);
    EXPECT_FALSE(mixer->IsMuted("SFX"));
    EXPECT_TRUE(userData->EnableSFX());
}

TEST_F(SoundTest, StoredChoiceIsAppliedBeforeTheFirstFrame) {
    userData->SetSFXEnabled(false); // as loaded from the save
    MakeSound();
    // Creating the component does not mute the bus yet; the stored choice takes effect during the
    // first Step.
    EXPECT_FALSE(mixer->IsMuted("SFX"));
    Step();
    EXPECT_TRUE(mixer->IsMuted("SFX"));
}

TEST_F(SoundTest, PlaysNamedGroupsThroughTheMixer) {
    auto* sound = MakeSound();
    const std::string name = "Button_Tap";
    engine::SoundHandle handle = sound->PlaySound(name);
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FLOAT_EQ(handle.Volume(), 1.0f);
    engine::SoundHandle quiet = sound->PlaySoundAtVolume(name, 0.25f);
    EXPECT_FLOAT_EQ(quiet.Volume(), 0.25f);
    sound->StopSound(name);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(sound->PlaySound("No_Such_Sound").IsValid());
}

TEST(SoundWithoutMixer, CallsDoNothing) {
    engine::Engine engine;
    Kestrion::Managers::SoundManager::SetMixer(nullptr);
    auto* sound = engine::GameObject::Create("Sound")->AddComponent<Vantorra::Managers::SoundManager>();
    EXPECT_FALSE(sound->PlaySound("Button_Tap").IsValid());
    sound->FadeOutSound("Button_Tap", 1.0f);
    sound->StopSound("Button_Tap");
    engine.Step(1.0f / 60.0f);
}

} // namespace
