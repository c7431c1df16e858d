/*
 * Tests the SDL backend's mixing and how the mixer picks a backend. Some tests call Mix by hand on
 * an unopened backend, which makes sample values and voice ends exact. Others go through
 * AudioMixer::Create and steer SDL with an environment variable, either to a driver that does not
 * exist or to the dummy one. The last of these depends on real time, since a callback thread
 * consumes the sound.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace engine {
namespace {

// A flat signal of 0.5 makes each output sample simply 0.5 times the sum of the sounding voices'
// gains.
std::shared_ptr<const AudioClip> ConstantClip(std::size_t frames) {
    return std::make_shared<const AudioClip>("c", std::vector<float>(frames, 0.5f),
                                             SdlAudioBackend::DeviceRate);
}

TEST(SdlAudioBackendTest, MixesVoicesIntoBothChannelsAndReportsTheirEnd) {
    SdlAudioBackend backend; // not opened: Mix is driven by hand
    backend.StartVoice(1, ConstantClip(100), 0.5f, 1.0f, false);
    backend.StartVoice(2, ConstantClip(10), 1.0f, 1.0f, true);
    // Room for 64 interleaved stereo frames: frame i has its left sample at 2 * i and its right
    // one at 2 * i + 1.
    std::vector<float> out(2 * 64);
    backend.Mix(out.data(), 64);
    // 0.5 * 0.5 from the first voice plus 0.5 * 1.0 from the looping one.
    EXPECT_NEAR(out[0], 0.75f, 1e-5f);
    EXPECT_NEAR(out[1], 0.75f, 1e-5f);
    EXPECT_TRUE(backend.TakeFinishedVoices().empty());

    backend.Mix(out.data(), 64); // the 100-frame voice ends inside this buffer
    EXPECT_NEAR(out[2 * 63], 0.5f, 1e-5f);
    EXPECT_EQ(backend.TakeFinishedVoices(), std::vector<AudioBackend::VoiceId>{1});
    // Taking the list empties it, so an end is reported once.
    EXPECT_TRUE(backend.TakeFinishedVoices().empty());

    backend.StopVoice(2); // ramps out over one buffer, never reported as finished
    backend.Mix(out.data(), 64);
    EXPECT_NEAR(out[0], 0.5f, 1e-2f);
    EXPECT_NEAR(out[2 * 63], 0.0f, 1e-2f);
    EXPECT_EQ(backend.VoiceCount(), 0u);
    EXPECT_TRUE(backend.TakeFinishedVoices().empty());
}

TEST(SdlAudioBackendTest, PitchChangesPlaybackRate) {
    SdlAudioBackend backend;
    backend.StartVoice(7, ConstantClip(100), 1.0f, 2.0f, false);
    std::vector<float> out(2 * 64);
    backend.Mix(out.data(), 64); // 128 clip frames at double speed: done
    EXPECT_EQ(backend.TakeFinishedVoices(), std::vector<AudioBackend::VoiceId>{7});
}

TEST(AudioMixerCreateTest, FallsBackToTheSilentBackendWithAWarning) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    auto mixer = AudioMixer::Create(true);
    // Restored ahead of the assertions, since a failing ASSERT leaves the test at once.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    ASSERT_NE(mixer, nullptr);
    EXPECT_STREQ(mixer->Backend().Name(), "Null");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio device"));
    EXPECT_TRUE(mixer->HasBus("SFX"));
    EXPECT_TRUE(mixer->HasBus("Music"));
    EXPECT_STREQ(AudioMixer::Create(false)->Backend().Name(), "Null");
}

TEST(AudioMixerCreateTest, DeviceCallbackEndsSoundsOnItsOwnThread) {
    // SDL's dummy driver runs the real callback thread without hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = AudioMixer::Create(true);
    unsetenv("SDL_AUDIODRIVER");
    if (std::string(mixer->Backend().Name()) != "SDL") GTEST_SKIP() << "no SDL dummy audio driver";

    SoundGroup group;
    group.name = "Short";
    group.clips.push_back(ConstantClip(SdlAudioBackend::DeviceRate / 20)); // 50 ms
    mixer->AddSoundGroup(group);
    SoundHandle handle = mixer->Play("Short");
    // Waits in real time for up to about 3 s, far more than the 50 ms clip needs, and stops as
    // soon as the handle turns invalid.
    for (int i = 0; i < 300 && handle.IsValid(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer->Update(0.01f);
    }
    EXPECT_FALSE(handle.IsValid());
}

} // namespace
} // namespace engine
