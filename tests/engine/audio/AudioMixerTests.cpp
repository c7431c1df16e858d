/*
 * Exercises the mixer on the null backend, where time moves just when a test calls Update, so
 * fades, delays and clip ends come out the same on each run. Sounds are started from groups and
 * followed through handles, while playlists are controlled by name. Gains are read on the handle
 * and in places also on the backend voice, to show that mixer state reaches the output. The
 * fixture registers a short one-shot sound and a looping one, both on the SFX bus.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace engine {
namespace {

std::shared_ptr<const AudioClip> ConstantClip(const std::string& name, float seconds) {
    // Rounds to the nearest frame, because a float product such as 0.1 * 48000 may fall just below
    // the whole number and truncation would lose a frame.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 48000.0f));
    return std::make_shared<const AudioClip>(name, std::vector<float>(frames, 0.5f), 48000);
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() {
        auto owned = std::make_unique<NullAudioBackend>();
        // The mixer takes ownership in the next statement; this pointer just observes and is valid
        // as long as the mixer lives.
        backend = owned.get();
        mixer = std::make_unique<AudioMixer>(std::move(owned));
        AddGroup("Blip", 0.2f, false);
        AddGroup("Loop", 0.1f, true);
    }

    void AddGroup(const std::string& name, float seconds, bool loop, const std::string& bus = "SFX") {
        SoundGroup group;
        group.name = name;
        group.clips.push_back(ConstantClip(name, seconds));
        group.loop = loop;
        group.bus = bus;
        mixer->AddSoundGroup(group);
    }

    // Advances time in slices of at most dt, shortening the last one to hit the total. The small
    // tolerance stops float error in t from adding a tiny extra update.
    void Step(float seconds, float dt = 0.05f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            mixer->Update(std::min(dt, seconds - t));
    }

    NullAudioBackend* backend = nullptr;
    std::unique_ptr<AudioMixer> mixer;
};

TEST_F(AudioMixerTest, MutingABusSilencesItsSoundsWithoutEndingThem) {
    SoundHandle loop = mixer->Play("Loop");
    ASSERT_TRUE(loop.IsValid());
    EXPECT_FALSE(mixer->IsMuted("SFX"));

    mixer->Mute("SFX");
    EXPECT_TRUE(mixer->IsMuted("SFX"));
    EXPECT_FALSE(mixer->IsMuted("Music"));
    // Five times the clip's length, to show that a muted loop is still alive rather than just not
    // yet finished.
    mixer->Update(0.5f);
    EXPECT_TRUE(loop.IsValid());
    EXPECT_FLOAT_EQ(loop.OutputGain(), 0.0f);
    EXPECT_FLOAT_EQ(*backend->VoiceGain(loop.Id()), 0.0f);

    mixer->Unmute("SFX");
    EXPECT_FALSE(mixer->IsMuted("SFX"));
    // The gain is back without another Update, so unmuting acts at once.
    EXPECT_FLOAT_EQ(loop.OutputGain(), 1.0f);
    EXPECT_FLOAT_EQ(*backend->VoiceGain(loop.Id()), 1.0f);
}

// Levels move linearly in decibels, not in gain. From 0 dB towards -20 dB over 1 s, a quarter of
// the way is -5 dB, and Music on its way to -80 dB is at -20 dB. The sample at 1.5 s checks that
// the level holds after the end.
TEST_F(AudioMixerTest, SnapshotTransitionInterpolatesDecibelsOverTime) {
    mixer->AddSnapshot({"Quiet", {{"SFX", -20.0f}, {"Music", -80.0f}}});
    ASSERT_TRUE(mixer->TransitionTo("Quiet", 1.0f));
    EXPECT_EQ(mixer->CurrentSnapshot(), "Quiet");

    struct Sample {
        float at;
        float sfxDb;
        float musicDb;
    };
    const Sample samples[] = {
        {0.25f, -5.0f, -20.0f}, {0.5f, -10.0f, -40.0f}, {1.0f, -20.0f, -80.0f}, {1.5f, -20.0f, -80.0f}};
    float now = 0.0f;
    for (const Sample& s : samples) {
        // Sample times are absolute, so just the difference from the previous one is stepped.
        Step(s.at - now, 0.025f);
        now = s.at;
        EXPECT_NEAR(mixer->BusVolumeDb("SFX"), s.sfxDb, 1e-3f) << "at " << s.at;
        EXPECT_NEAR(mixer->BusVolumeDb("Music"), s.musicDb, 1e-3f) << "at " << s.at;
    }
    EXPECT_FALSE(mixer->IsTransitioning());
    // -20 dB is a gain of 10^(-20 / 20) = 0.1.
    EXPECT_NEAR(mixer->BusVolume("SFX"), 0.1f, 1e-4f);
    // -80 dB counts as full silence and reads as 0, not as the 0.0001 the formula would give.
    EXPECT_FLOAT_EQ(mixer->BusVolume("Music"), 0.0f);

    // Back to normal at once, and a play follows the bus level.
    mixer->AddSnapshot({"Normal", {{"SFX", 0.0f}, {"Music", 0.0f}}});
    // A zero duration applies the snapshot inside the call, with no Update in between.
    ASSERT_TRUE(mixer->TransitionTo("Normal", 0.0f));
    EXPECT_FLOAT_EQ(mixer->BusVolumeDb("Music"), 0.0f);
    EXPECT_FLOAT_EQ(mixer->Play("Loop").OutputGain(), 1.0f);
}

TEST_F(AudioMixerTest, TransitionToUnknownSnapshotWarnsAndChangesNothing) {
    LogCapture log;
    EXPECT_FALSE(mixer->TransitionTo("Nowhere", 0.5f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nowhere"));
    EXPECT_FLOAT_EQ(mixer->BusVolumeDb("SFX"), 0.0f);
}

// The fade multiplies the volume each instance was played with: half way through, the first is at
// 0.5 and the second at 0.5 * 0.5 = 0.25. When the fade completes, the voices are released as
// well, although a loop would not end by itself.
TEST_F(AudioMixerTest, FadeOutReachesSilenceThenEndsEveryInstance) {
    SoundHandle first = mixer->Play("Loop");
    SoundHandle second = mixer->Play("Loop", 0.5f);
    SoundHandle other = mixer->Play("Blip");

    mixer->FadeOut("Loop", 1.0f);
    Step(0.5f);
    EXPECT_TRUE(first.IsValid());
    EXPECT_NEAR(first.OutputGain(), 0.5f, 1e-3f);
    EXPECT_NEAR(second.OutputGain(), 0.25f, 1e-3f);

    Step(0.45f);
    EXPECT_TRUE(first.IsValid());
    // At 0.95 s of the 1 s fade about 0.05 is left.
    EXPECT_LT(first.OutputGain(), 0.06f);

    Step(0.05f);
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(second.IsValid());
    EXPECT_EQ(mixer->PlayingCount("Loop"), 0);
    EXPECT_EQ(backend->VoiceCount(), 0u);
    EXPECT_FALSE(other.IsValid()); // the 0.2 s blip ended on its own meanwhile
}

TEST_F(AudioMixerTest, FadeOutWithoutTimeOrBeforeADelayEndsAtOnce) {
    SoundHandle playing = mixer->Play("Loop");
    // The arguments after the name are volume, pitch and delay, so this one would start after 2 s.
    SoundHandle waiting = mixer->Play("Loop", 1.0f, 1.0f, 2.0f);
    mixer->FadeOut("Loop", 0.5f);
    EXPECT_TRUE(playing.IsValid());
    // A sound that has not started has nothing to fade, so it is dropped even though the fade has
    // a duration.
    EXPECT_FALSE(waiting.IsValid());

    mixer->FadeOut("Loop", 0.0f);
    EXPECT_FALSE(playing.IsValid());
}

TEST_F(AudioMixerTest, StopEndsOnlyThatGroupAndStopAllSparesPlaylists) {
    SoundHandle a = mixer->Play("Loop");
    SoundHandle b = mixer->Play("Loop");
    SoundHandle blip = mixer->Play("Blip");
    mixer->Stop("Loop");
    EXPECT_FALSE(a.IsValid());
    EXPECT_FALSE(b.IsValid());
    EXPECT_TRUE(blip.IsValid());
    // Just the blip still holds a voice.
    EXPECT_EQ(backend->VoiceCount(), 1u);

    mixer->AddClip("Song", ConstantClip("Song", 3.0f));
    mixer->AddPlaylist({"Music", {"Song"}});
    ASSERT_TRUE(mixer->PlaylistStart("Music"));
    mixer->StopAll();
    EXPECT_FALSE(blip.IsValid());
    EXPECT_TRUE(mixer->IsPlaylistPlaying("Music"));
    // The remaining voice belongs to the playlist, which StopAll leaves running.
    EXPECT_EQ(backend->VoiceCount(), 1u);
}

// While it waits, a delayed sound has a valid handle but no backend voice, and PlayingCount leaves
// it out. Callers that want to know whether it can be heard need IsPlaying rather than IsValid.
TEST_F(AudioMixerTest, DelayedPlayStartsAfterItsDelay) {
    SoundHandle handle = mixer->Play("Blip", 1.0f, 1.0f, 0.5f);
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(handle.IsPlaying());
    EXPECT_EQ(mixer->PlayingCount("Blip"), 0);
    EXPECT_EQ(backend->VoiceCount(), 0u);

    Step(0.45f);
    EXPECT_FALSE(handle.IsPlaying());
    Step(0.05f);
    EXPECT_TRUE(handle.IsPlaying());
    EXPECT_EQ(backend->VoiceCount(), 1u);

    // Its 0.2 s clip then runs in full from the moment it started.
    Step(0.15f);
    EXPECT_TRUE(handle.IsValid());
    Step(0.1f);
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(AudioMixerTest, LoopingHandleStaysValidAndControlsItsVoice) {
    // Volume 0 does not end a sound; it stays under the handle's control and can be raised later.
    SoundHandle loop = mixer->Play("Loop", 0.0f);
    Step(3.0f); // thirty times the clip's length
    ASSERT_TRUE(loop.IsValid());
    EXPECT_FLOAT_EQ(*backend->VoiceGain(loop.Id()), 0.0f);

    loop.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(loop.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(loop.OutputGain(), 0.25f);
    EXPECT_FLOAT_EQ(*backend->VoiceGain(loop.Id()), 0.25f);
    loop.SetPitch(1.5f);
    EXPECT_FLOAT_EQ(loop.Pitch(), 1.5f);

    loop.Stop();
    EXPECT_FALSE(loop.IsValid());
    EXPECT_EQ(backend->VoiceCount(), 0u);
    loop.SetVolume(1.0f); // a dead handle is harmless
    // Reads through a dead handle return 0 instead of the last value set.
    EXPECT_FLOAT_EQ(loop.Volume(), 0.0f);
}

// Pitch scales how fast the clip is used up, so the 0.2 s blip lasts 0.2 / pitch: 0.1 s at pitch 2
// and 0.4 s at pitch 0.5.
TEST_F(AudioMixerTest, HandleReadsInvalidOnceTheClipEnded) {
    struct Case {
        float pitch;
        float before; // still playing at this time
        float after;  // ended by this time
    };
    const Case cases[] = {{1.0f, 0.15f, 0.2f}, {2.0f, 0.05f, 0.1f}, {0.5f, 0.35f, 0.4f}};
    for (const Case& c : cases) {
        SoundHandle handle = mixer->Play("Blip", 1.0f, c.pitch);
        Step(c.before, 0.05f);
        EXPECT_TRUE(handle.IsValid()) << "pitch " << c.pitch;
        Step(c.after - c.before, 0.05f);
        EXPECT_FALSE(handle.IsValid()) << "pitch " << c.pitch;
        EXPECT_EQ(mixer->PlayingCount("Blip"), 0);
    }
    // A handle that was never tied to a sound reads as invalid too.
    SoundHandle empty;
    EXPECT_FALSE(empty.IsValid());
}

TEST_F(AudioMixerTest, HandlesOutliveTheMixerSafely) {
    SoundHandle loop = mixer->Play("Loop");
    // Destroys the backend as well, so the fixture's raw pointer must not be used after this.
    mixer.reset();
    EXPECT_FALSE(loop.IsValid());
    loop.Stop();
}

TEST_F(AudioMixerTest, UnknownGroupGivesInvalidHandleAndWarnsOnce) {
    LogCapture log;
    EXPECT_FALSE(mixer->Play("Nope").IsValid());
    EXPECT_FALSE(mixer->Play("Nope").IsValid());
    // Two failed plays of the same name leave a single warning in the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope"));
}

// Clip A fills the first 0.5 s and B the next 0.25 s, after which the list wraps round to A. A
// second start while playing returns true and does not restart the clip, or the switch to B would
// still be expected after a full A.
TEST_F(AudioMixerTest, PlaylistPlaysClipsInOrderAndLoops) {
    mixer->AddClip("A", ConstantClip("A", 0.5f));
    mixer->AddClip("B", ConstantClip("B", 0.25f));
    mixer->AddPlaylist({"Music", {"A", "B"}});
    ASSERT_TRUE(mixer->PlaylistStart("Music"));
    EXPECT_EQ(mixer->PlaylistCurrentClip("Music"), "A");
    EXPECT_TRUE(mixer->PlaylistStart("Music")); // already playing: goes on
    Step(0.5f);
    EXPECT_EQ(mixer->PlaylistCurrentClip("Music"), "B");
    Step(0.25f);
    EXPECT_EQ(mixer->PlaylistCurrentClip("Music"), "A");

    EXPECT_FLOAT_EQ(mixer->PlaylistOutputGain("Music"), 1.0f);

    mixer->StopAllPlaylists();
    EXPECT_FALSE(mixer->IsPlaylistPlaying("Music"));
    // A stopped playlist reports an empty clip name.
    EXPECT_EQ(mixer->PlaylistCurrentClip("Music"), "");
    EXPECT_EQ(backend->VoiceCount(), 0u);

    LogCapture log;
    EXPECT_FALSE(mixer->PlaylistStart("Elsewhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Elsewhere"));
}

TEST_F(AudioMixerTest, MutedPlaylistsAreSilentButKeepTheirPlace) {
    mixer->AddClip("A", ConstantClip("A", 1.0f));
    mixer->AddPlaylist({"Music", {"A"}});
    mixer->MuteAllPlaylists();
    ASSERT_TRUE(mixer->PlaylistStart("Music"));
    // Muting does not prevent the start: the voice exists and runs at gain 0.
    ASSERT_EQ(backend->VoiceCount(), 1u);
    EXPECT_FLOAT_EQ(mixer->PlaylistOutputGain("Music"), 0.0f);
    // Two and a half passes of the 1 s clip, still on one voice.
    Step(2.5f);
    EXPECT_TRUE(mixer->IsPlaylistPlaying("Music")); // a single clip loops
    EXPECT_EQ(backend->VoiceCount(), 1u);
    mixer->UnmuteAllPlaylists();
    EXPECT_FLOAT_EQ(mixer->PlaylistOutputGain("Music"), 1.0f);
    // Muting the bus is separate from muting playlists, yet it silences this playlist too, since
    // it plays through Music.
    mixer->Mute("Music");
    EXPECT_FLOAT_EQ(mixer->PlaylistOutputGain("Music"), 0.0f);
}

} // namespace
} // namespace engine
