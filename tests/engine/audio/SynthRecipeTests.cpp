/*
 * Covers the path from a JSON recipe to a playable sound: parsing, rendering to samples, loading
 * files into the mixer, and the game's shipped audio files. Early tests call SynthRecipe directly
 * and check length, level and note pitches. The file fixture writes recipes to a temporary path
 * and loads them through LoadRecipes, checking either the logged error or the resulting group. The
 * final tests load the real assets and hold them to limits on name, bus, length and level. Samples
 * are judged by a shared helper that finds the peak and spots values that are not finite.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

struct Stats {
    bool finite = true;
    float peak = 0.0f;
};

// Finiteness needs its own flag because a NaN would not show in the peak: std::max keeps its first
// argument when the comparison with NaN is false. An empty buffer gives peak 0, so it fails the
// audibility checks.
Stats Measure(const std::vector<float>& samples) {
    Stats stats;
    for (float s : samples) {
        if (!std::isfinite(s)) stats.finite = false;
        stats.peak = std::max(stats.peak, std::abs(s));
    }
    return stats;
}

// Falls back to an "assets" folder relative to the working directory when the variable is not set.
std::string AssetPath(const std::string& relative) {
    const char* root = std::getenv("SNEAKERS_ASSETS_DIR");
    return std::string(root ? root : "assets") + "/" + relative;
}

TEST(SynthRecipeTest, EveryWaveformRendersFiniteAudibleSamplesOfTheRightLength) {
    const char* waves[] = {"sine", "square", "triangle", "saw", "noise"};
    for (const char* wave : waves) {
        const Json json = {
            {"duration", 0.25},
            {"layers",
             {{{"wave", wave},
               {"note", "A4"},
               {"sweep", 5},
               {"lowpass", 3000},
               {"envelope", {{"attack", 0.01}, {"decay", 0.05}, {"sustain", 0.5}, {"release", 0.05}}}}}}};
        const std::vector<float> samples = SynthRecipe::FromJson(json, "").Render();
        // 0.25 s at 48000 samples per second.
        EXPECT_EQ(samples.size(), 12000u) << wave;
        const Stats stats = Measure(samples);
        EXPECT_TRUE(stats.finite) << wave;
        EXPECT_GT(stats.peak, 0.05f) << wave;
        // Looser than the limit of 1.0 that the shipped clips have to meet below.
        EXPECT_LE(stats.peak, 1.5f) << wave;
    }
}

// The steps add up to the duration: a chord for one step, a rest for one and A4 for two make 4 *
// 0.25 s = 1 s. The rest therefore covers 0.25 s to 0.5 s, and the sample at 0.4 s must be nearly
// silent.
TEST(SynthRecipeTest, SequenceAndLoopKeepTheDurationAndRenderDeterministically) {
    const Json json = Json::parse(R"({ "duration": 1.0, "loop": true, "layers": [
        { "wave": "triangle", "tremolo": { "rate": 2, "depth": 0.5 },
          "sequence": { "step": 0.25, "notes": ["C4 E4 G4", "-", "A4:2"] } } ] })");
    const SynthRecipe recipe = SynthRecipe::FromJson(json, "");
    ASSERT_EQ(recipe.layers.front().sequence.size(), 3u);
    EXPECT_EQ(recipe.layers.front().sequence[0].frequencies.size(), 3u);
    // "-" is kept as an entry without frequencies, so it still takes up its step.
    EXPECT_TRUE(recipe.layers.front().sequence[1].frequencies.empty());
    // The number after the colon is the note's length in steps.
    EXPECT_EQ(recipe.layers.front().sequence[2].steps, 2);
    const auto first = recipe.Render();
    EXPECT_EQ(first.size(), 48000u);
    // Compares the samples exactly, so rendering the same recipe twice may not depend on state
    // left by the first run.
    EXPECT_EQ(first, recipe.Render());
    // The rest between the chord's release and the next note is quiet.
    EXPECT_LT(std::abs(first[static_cast<std::size_t>(0.4 * 48000)]), 1e-4f);
}

// Each semitone is a factor of 2^(1/12) from A4 = 440 Hz. C4 lies nine semitones lower, which
// gives 440 * 2^(-9/12) = 261.626. A sharp and the flat of the next letter are the same pitch; an
// unknown letter or a missing octave throws.
TEST(SynthRecipeTest, NoteNamesMapToEqualTemperament) {
    EXPECT_NEAR(SynthRecipe::NoteFrequency("A4"), 440.0f, 1e-3f);
    EXPECT_NEAR(SynthRecipe::NoteFrequency("C4"), 261.626f, 1e-2f);
    EXPECT_NEAR(SynthRecipe::NoteFrequency("C#5"), SynthRecipe::NoteFrequency("Db5"), 1e-3f);
    EXPECT_THROW(SynthRecipe::NoteFrequency("H2"), std::invalid_argument);
    EXPECT_THROW(SynthRecipe::NoteFrequency("C"), std::invalid_argument);
}

// Gives each test a mixer on the null backend and one temporary recipe file, which the destructor
// deletes.
class RecipeFileTest : public ::testing::Test {
protected:
    RecipeFileTest() : mixer(std::make_unique<NullAudioBackend>()) {}
    ~RecipeFileTest() override { std::filesystem::remove(path); }

    // Replaces the previous content, so a test can call it repeatedly with the same path. The
    // stream is closed before the path is returned.
    std::string Write(const std::string& text) {
        std::ofstream(path) << text;
        return path.string();
    }

    // The running test's name is part of the file name, which keeps the tests of this fixture from
    // sharing a file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("audio_recipes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
    AudioMixer mixer;
};

// A wrong file is rejected as a whole, with an error that names the file and the position. The
// cases cover a trailing comma, an unknown waveform, a misspelled key, a missing duration, a bad
// note and a playlist entry without a clip. The misspelled "wav" shows that unknown keys are
// errors and are not skipped.
TEST_F(RecipeFileTest, MalformedFilesNameTheFileAndThePositionAndLoadNothing) {
    struct Case {
        const char* text;
        const char* position;
    };
    const Case cases[] = {
        {"{ \"sounds\": { \"A\": { \"duration\": 0.1, } } }", "line 1, column"},
        {"{ \"sounds\": { \"A\": { \"duration\": 0.1, \"layers\": [ { \"wave\": \"sin\" } ] } } }",
         "/sounds/A/layers/0/wave"},
        {"{ \"sounds\": { \"A\": { \"duration\": 0.1, \"layers\": [ { \"wav\": \"sine\" } ] } } }",
         "/sounds/A/layers/0/wav"},
        {"{ \"sounds\": { \"A\": { \"layers\": [ { } ] } } }", "/sounds/A"},
        {"{ \"sounds\": { \"A\": { \"duration\": 0.1, \"layers\": [ { \"sequence\": { \"step\": 0.1, "
         "\"notes\": [\"Q9\"] } } ] } } }",
         "/sounds/A/layers/0/sequence/notes/0"},
        {"{ \"playlists\": { \"Music\": [\"Missing\"] } }", "/playlists/Music/0"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier case cannot satisfy the
        // checks.
        LogCapture log;
        const std::string file = Write(c.text);
        EXPECT_FALSE(mixer.LoadRecipes(file)) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, file)) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.position)) << c.text;
        // The mixer is shared by the cases, so a group left behind by any rejected file would show
        // up here.
        EXPECT_EQ(mixer.FindSoundGroup("A"), nullptr);
    }
    LogCapture log;
    // A file that cannot be found is reported by return value and log, not by an exception.
    EXPECT_FALSE(mixer.LoadRecipes(path.string() + ".absent"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, ".absent"));
}

TEST_F(RecipeFileTest, LoadedSoundBecomesAPlayableGroupOnItsBus) {
    const std::string file = Write(R"({ "bus": "UI", "sounds": {
        "Tick": { "duration": 0.1, "baseVolume": 0.5, "layers": [ { "wave": "sine" } ] } } })");
    ASSERT_TRUE(mixer.LoadRecipes(file));
    const SoundGroup* group = mixer.FindSoundGroup("Tick");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->bus, "UI");
    // The fixture never adds this bus itself, so loading the recipe has to make it available.
    EXPECT_TRUE(mixer.HasBus("UI"));
    SoundHandle handle = mixer.Play("Tick", 0.5f);
    // The recipe's base volume and the volume passed to Play multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(handle.OutputGain(), 0.25f);
    // Exactly the clip's length, after which the one-shot sound has ended.
    mixer.Update(0.1f);
    EXPECT_FALSE(handle.IsValid());
}

// The list and the recipe file must match exactly: both have 39 entries and each listed name must
// be found, so an extra sound in the file fails as well. Adding or removing a sound means changing
// the list, both counts and the recipe file together.
TEST(GameAudioAssetsTest, EverySoundEffectNameHasAnAudibleRecipe) {
    // The sound-group names the game plays.
    const char* names[] = {"Accessory_Unlocked",
                           "Box_Open",
                           "Box_Close",
                           "Box_Select",
                           "Box_Spawn",
                           "Button_Shoe",
                           "Button_Soft",
                           "Button_Loud",
                           "Button_Close",
                           "Button_Tap",
                           "Button_PaintingComplete",
                           "Discard_Design",
                           "Fireworks",
                           "Lace_Loop_Ding",
                           "Lace_Loop_Confetti",
                           "Lace_Select",
                           "Lacing_Bow_Appear",
                           "Lacing_Complete",
                           "Objective_Complete",
                           "PaintingLoop_Brush",
                           "PaintingLoop_Gun",
                           "PaintingLoop_Roller",
                           "PaintingLoop_Sponge",
                           "PaintingLoop_SprayCan",
                           "Painting_Complete",
                           "Painting_Tool_Select",
                           "Price_Tag_Increase",
                           "Reveal_Star",
                           "Select_Tab",
                           "Shoes_Drop",
                           "Shoes_DropPair",
                           "Shoe_Section_Hover",
                           "Shoe_Section_Selected",
                           "Shoe_Locked",
                           "Shoe_Progress",
                           "Shoe_Spawn",
                           "Show_Shoe_Details",
                           "Special_Shoe_Unlocked",
                           "Upgrade_Store"};
    ASSERT_EQ(std::size(names), 39u);

    AudioMixer mixer(std::make_unique<NullAudioBackend>());
    ASSERT_TRUE(mixer.LoadRecipes(AssetPath("audio/sfx.json")));
    EXPECT_EQ(mixer.SoundGroupNames().size(), 39u);
    // Copies each name into a std::string, which provides starts_with and serves the lookups.
    for (const std::string name : names) {
        const SoundGroup* group = mixer.FindSoundGroup(name);
        ASSERT_NE(group, nullptr) << name;
        ASSERT_EQ(group->clips.size(), 1u) << name;
        EXPECT_EQ(group->bus, "SFX") << name;
        // The prefix decides, not the word: "Lace_Loop_Ding" must be a one-shot sound although its
        // name contains Loop.
        EXPECT_EQ(group->loop, name.starts_with("PaintingLoop_")) << name;
        const AudioClip& clip = *group->clips.front();
        EXPECT_GT(clip.LengthSeconds(), 0.01f) << name;
        EXPECT_LE(clip.LengthSeconds(), 3.0f) << name;
        const Stats stats = Measure(clip.Samples());
        EXPECT_TRUE(stats.finite) << name;
        // Rules out a recipe that loads but renders next to nothing.
        EXPECT_GT(stats.peak, 0.02f) << name;
        EXPECT_LE(stats.peak, 1.0f) << name;
    }
}

// Loads music and mixer settings into the same mixer, because the snapshot is checked against the
// playlist that is already running.
TEST(GameAudioAssetsTest, MusicPlaylistLoopsAGentleTrackAndSnapshotsLoad) {
    AudioMixer mixer(std::make_unique<NullAudioBackend>());
    ASSERT_TRUE(mixer.LoadRecipes(AssetPath("audio/music.json")));
    ASSERT_TRUE(mixer.LoadRecipes(AssetPath("audio/mixer.json")));
    ASSERT_TRUE(mixer.PlaylistStart("Music"));
    // The playlist reports a clip name, which FindClip resolves to the samples measured below.
    const auto clip = mixer.FindClip(mixer.PlaylistCurrentClip("Music"));
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->LengthSeconds(), 8.0f);
    EXPECT_LE(clip->LengthSeconds(), 16.0f);
    const Stats stats = Measure(clip->Samples());
    EXPECT_TRUE(stats.finite);
    EXPECT_GT(stats.peak, 0.05f);
    EXPECT_LE(stats.peak, 1.0f);
    // 30 s is longer than the 16 s upper limit on the track, so it has to wrap at least once and
    // still be playing.
    for (int i = 0; i < 30; ++i)
        mixer.Update(1.0f);
    EXPECT_TRUE(mixer.IsPlaylistPlaying("Music"));

    EXPECT_TRUE(mixer.HasSnapshot("Normal"));
    ASSERT_TRUE(mixer.TransitionTo("AdPlaying", 0.25f));
    // One update spans the whole 0.25 s transition, so the final levels apply right after it.
    mixer.Update(0.25f);
    EXPECT_FLOAT_EQ(mixer.BusVolume("Music"), 0.0f);
    // The bus level set by the snapshot also reaches the playlist's own output gain.
    EXPECT_FLOAT_EQ(mixer.PlaylistOutputGain("Music"), 0.0f);
}

} // namespace
} // namespace engine
