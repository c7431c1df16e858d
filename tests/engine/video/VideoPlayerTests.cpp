/*
 * Plays short generated clips through VideoPlayer and checks the picture, the clock and the events
 * it reports. The fixture writes a clip of ten flat colours before each test, so one pixel of the
 * target texture is enough to identify the frame shown. Decoding runs on a worker thread, so tests
 * wait with StepUntil, which steps the engine until a condition holds or a frame limit is reached.
 * Further tests cover broken files, a missing clip, teardown during decoding and two clips loaded
 * as assets.
 */
#include "tests/engine/video/TestClipWriter.h"
#include "tests/support/SceneFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace {

using engine::Color32;
using engine::VideoClip;
using engine::VideoPlayer;

// Ten pictures at this rate last 1.0 second, the length the tests expect.
constexpr int Fps = 10;
constexpr float FrameTime = 1.0f / Fps;

// Frame i is a distinct flat colour, far enough from its neighbours to survive colour conversion.
std::vector<Color32> FrameColours(int count) {
    // Frame 0 is (20, 230, 40) and frame 9 is (218, 50, 200). Up to 11 colours fit: a twelfth
    // would need red 262, which wraps to 6 in a byte.
    std::vector<Color32> colours;
    for (int i = 0; i < count; ++i)
        colours.emplace_back(static_cast<std::uint8_t>(20 + 22 * i), static_cast<std::uint8_t>(230 - 20 * i),
                             static_cast<std::uint8_t>(i % 2 == 0 ? 40 : 200), 255);
    return colours;
}

// Gives each test its own folder, a 32 x 24 clip of ten pictures and a player that has no clip set
// yet.
class VideoPlayerTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Process id and test name keep test runs that happen side by side out of each other's
        // files.
        folder = std::filesystem::temp_directory_path() /
                 ("sneakers-video-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        colours = FrameColours(10);
        std::string error;
        clipPath = (folder / "flat.webm").string();
        ASSERT_TRUE(testsupport::WriteFlatColourClip(clipPath, colours, 32, 24, Fps, error)) << error;
        player = engine::GameObject::Create("Video")->AddComponent<VideoPlayer>();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    // Steps frames of `dt` until `done` holds; the worker thread gets a moment between frames.
    bool StepUntil(const std::function<bool()>& done, float dt, int maxFrames = 400) {
        // The condition is checked before each step, so one that already holds costs no frame, and
        // again after the loop, so `done` must bear being called twice in a row. The limit turns a
        // stalled decoder into a failed test instead of a hang.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step(1, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Which frame's colour the target shows, or -1.
    int ShownColour() const {
        const auto& texture = *player->targetTexture();
        // The middle of the pixel array; with a flat picture any other pixel would serve as well.
        const Color32 pixel = texture.RawPixels()[texture.RawPixels().size() / 2];
        for (std::size_t i = 0; i < colours.size(); ++i) {
            // Allows for rounding in the colour conversion. Neighbouring frames differ by 22 in
            // red, more than twice this tolerance, so no pixel can match two of them.
            const auto near = [](int a, int b) { return std::abs(a - b) <= 10; };
            if (near(pixel.r, colours[i].r) && near(pixel.g, colours[i].g) && near(pixel.b, colours[i].b))
                return static_cast<int>(i);
        }
        return -1;
    }

    std::filesystem::path folder;
    std::string clipPath;
    // Both the input of the clip and the key by which ShownColour recognises its pictures.
    std::vector<Color32> colours;
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, PrepareReadsTheClipsSizeRateAndFrameCount) {
    int prepared = 0;
    engine::Subscription subscription(player->prepareCompleted, [&](VideoPlayer*) { ++prepared; });
    player->SetClip(std::make_shared<VideoClip>("flat", clipPath));
    player->Prepare();
    // A zero time step gives the worker time to open the file without moving the playback clock.
    ASSERT_TRUE(StepUntil([&] { return player->isPrepared(); }, 0.0f));
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->frameCount(), 10);
    EXPECT_DOUBLE_EQ(player->frameRate(), 10.0);
    EXPECT_DOUBLE_EQ(player->length(), 1.0);
    EXPECT_EQ(player->width(), 32);
    EXPECT_EQ(player->height(), 24);
    EXPECT_EQ(player->targetTexture()->width(), 32);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, PlaysEachShownFrameInOrderAndReportsTheEndOnceThenHoldsPaused) {
    int ends = 0;
    engine::Subscription subscription(player->loopPointReached, [&](VideoPlayer*) { ++ends; });
    player->SetClip(std::make_shared<VideoClip>("flat", clipPath));
    player->Play();
    long last = -1;
    bool picturesMatch = true;
    // The condition doubles as the observer: it runs between steps and compares each reported
    // frame number with the colour on the target. A negative frame number means that there is
    // nothing to compare yet.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (player->frame() >= 0) {
                EXPECT_GE(player->frame(), last);
                last = player->frame();
                picturesMatch = picturesMatch && ShownColour() == player->frame();
            }
            return ends > 0;
        },
        FrameTime));
    EXPECT_TRUE(picturesMatch);
    // Frame numbers start at 0, so the last of ten is 9.
    EXPECT_EQ(last, 9);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->isPaused());
    // Twenty frames are 2 seconds, twice the clip's length, enough for a second end to show up if
    // playback went on.
    Step(20, FrameTime);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(ShownColour(), 9);
}

TEST_F(VideoPlayerTest, SetFrameZeroShowsTheFirstPictureAgainEvenWhilePaused) {
    player->SetClip(std::make_shared<VideoClip>("flat", clipPath));
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->frame() >= 5; }, FrameTime));
    player->Pause();
    // The frame number changes at once, which is checked before any step; the picture has to be
    // decoded first, so it is waited for.
    player->SetFrame(0);
    EXPECT_EQ(player->frame(), 0);
    ASSERT_TRUE(StepUntil([&] { return ShownColour() == 0; }, FrameTime, 100));
    EXPECT_EQ(player->frame(), 0);
    EXPECT_DOUBLE_EQ(player->time(), 0.0);
    Step(5, FrameTime);
    EXPECT_EQ(ShownColour(), 0) << "paused: the clock must not move";
    // Playing again has to go on from the frame that was set, so it passes frame 3 once more.
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->frame() >= 3; }, FrameTime));
}

TEST_F(VideoPlayerTest, LoopingStartsOverAtEveryEndAndKeepsPlaying) {
    int ends = 0;
    engine::Subscription subscription(player->loopPointReached, [&](VideoPlayer*) { ++ends; });
    player->isLooping = true;
    player->SetClip(std::make_shared<VideoClip>("flat", clipPath));
    player->Play();
    // A second end can only come if playback really started over after the first.
    ASSERT_TRUE(StepUntil([&] { return ends >= 2; }, FrameTime));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(player->isPaused());
    EXPECT_LT(player->time(), player->length());
}

TEST_F(VideoPlayerTest, ReleasingTheTargetLeavesNoPictureBehind) {
    player->SetClip(std::make_shared<VideoClip>("flat", clipPath));
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->frame() >= 1; }, FrameTime));
    // The target can still be read after its release; each of its pixels must then have alpha 0.
    player->ReleaseTargetTexture();
    for (const Color32& pixel : player->targetTexture()->RawPixels()) ASSERT_EQ(pixel.a, 0);
}

// A clip whose file is missing, is not a video, or breaks off half-way: the failure names the clip
// and the end comes at once, so a screen waiting for it goes on.
TEST_F(VideoPlayerTest, AFileThatDoesNotDecodeIsLoggedByNameAndEndsAtOnce) {
    std::string whole;
    {
        std::ifstream in(clipPath, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto write = [&](const std::string& name, const std::string& bytes) {
        const std::string path = (folder / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is used.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    struct Case {
        std::string name;
        std::string path;
    };
    // "headerOnly" holds the first 64 bytes of the good clip, so it starts like a real video and
    // then breaks off.
    const std::vector<Case> cases = {
        {"missing", (folder / "missing.webm").string()},
        {"garbage", write("garbage.webm", std::string(4096, '\x5a'))},
        {"empty", write("empty.webm", "")},
        {"headerOnly", write("headerOnly.webm", whole.substr(0, 64))},
        {"noPath", ""},
    };
    // One player runs through all the cases, so each also shows that a new clip can be set after a
    // failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        int ends = 0;
        int errors = 0;
        engine::Subscription endSub(player->loopPointReached, [&](VideoPlayer*) { ++ends; });
        engine::Subscription errorSub(player->errorReceived, [&](VideoPlayer*, const std::string&) { ++errors; });
        player->SetClip(std::make_shared<VideoClip>(c.name, c.path));
        player->Play();
        ASSERT_TRUE(StepUntil([&] { return ends > 0; }, FrameTime, 50));
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'" + c.name + "'"));
        EXPECT_TRUE(player->isPaused());
        EXPECT_FALSE(player->isPlaying());
        // Further frames must not report the end a second time.
        Step(5, FrameTime);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(VideoPlayerTest, WithoutAClipPlayReportsTheEndAtOnce) {
    int ends = 0;
    engine::Subscription subscription(player->loopPointReached, [&](VideoPlayer*) { ++ends; });
    player->Play();
    // No frame is stepped in between: the end is reported from within Play itself.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player->isPaused());
}

TEST_F(VideoPlayerTest, ChangingClipOrDestroyingThePlayerWhileDecodingEndsTheWorkerCleanly) {
    player->SetClip(std::make_shared<VideoClip>("flat", clipPath));
    player->Play();
    // Two frames are meant to leave the worker busy when the clip is replaced.
    Step(2, FrameTime);
    player->SetClip(std::make_shared<VideoClip>("again", clipPath));
    EXPECT_FALSE(player->isPrepared());
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->frame() >= 2; }, FrameTime));
    // The player is destroyed with its object while still playing, so `player` must not be used
    // from here on.
    engine::Object::DestroyImmediate(player->gameObject());
    Step(2, FrameTime);
}

} // namespace

namespace {

// The painting hint's clips as shipped: VP9 in WebM, which the FFmpeg build of the machine must
// decode, each a few seconds at most.
TEST_F(VideoPlayerTest, TheShippedHintClipsDecode) {
    for (const char* asset : {"videos/painting_step1", "videos/painting_step2"}) {
        SCOPED_TRACE(asset);
        auto clip = VideoClip::Load(asset);
        // Stops the test here, because file_size throws on an empty path.
        ASSERT_FALSE(clip->originalPath().empty());
        // The limit is 400 KiB, or 409,600 bytes, per clip.
        EXPECT_LE(std::filesystem::file_size(clip->originalPath()), 400u * 1024u);
        player->SetClip(clip);
        player->Play();
        ASSERT_TRUE(StepUntil([&] { return player->frame() >= 1; }, FrameTime));
        EXPECT_GT(player->frameCount(), 10);
        EXPECT_LT(player->length(), 5.0);
        EXPECT_GT(player->width(), player->height());
    }
}

} // namespace
