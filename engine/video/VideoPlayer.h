#pragma once
// Plays a VideoClip into a texture that a RawImage (or a material) shows.
//
// Decoding runs on a worker thread owned by the player: it opens the file, then keeps a few frames
// decoded ahead in a small queue and sleeps while the queue is full. The main thread only takes the
// frame that is due from the queue and copies it into the target texture in Update, so a frame costs
// the main thread one copy, whatever the codec. The worker starts at Prepare (or Play) and is joined
// at Stop, when the clip changes, and when the component is disabled or destroyed.
//
// Time is game time: the playback clock advances by Time::deltaTime() x playbackSpeed while playing.
// A frame that the worker has not decoded yet is shown when it arrives (late frames are skipped
// over, never waited for), so a slow machine drops frames instead of stalling the game.
//
// End of the clip: loopPointReached is raised; a looping player starts over at frame 0, another one
// stops on the last frame and reports itself paused (isPaused), which is what watchers of "the video
// has ended" poll. A clip that cannot be opened or decoded is logged as an error with the clip's name
// and file, errorReceived is raised, and the end is reported at once (loopPointReached, paused), so
// nothing waits for a video that will never play. Main thread only, apart from the worker.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/video/VideoClip.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    /// Start playing the clip when the component is first enabled.
    bool playOnAwake = false;
    /// Start over at frame 0 at the end instead of stopping.
    bool isLooping = false;
    /// Multiplier of game time (0 holds the picture).
    float playbackSpeed = 1.0f;

    /// Raised on the main thread once the file is open and its size, rate and frame count are known.
    Event<VideoPlayer*> prepareCompleted;
    /// Raised on the main thread each time the clip reaches its end (also for a clip that failed).
    Event<VideoPlayer*> loopPointReached;
    /// Raised on the main thread when the clip cannot be opened or decoded, with the reason.
    Event<VideoPlayer*, const std::string&> errorReceived;

    const std::shared_ptr<VideoClip>& clip() const { return currentClip; }
    /// Changes the clip: stops what plays (the target keeps its picture until a new frame comes).
    void SetClip(std::shared_ptr<VideoClip> value);

    /// The texture frames are copied into; the same object for the player's whole life (its size
    /// follows the clip), so a RawImage can be given it once.
    const std::shared_ptr<Texture2D>& targetTexture() const { return target; }
    /// Clears the target to transparent black (its size stays): no picture of the last clip is left.
    void ReleaseTargetTexture();

    /// Opens the clip on the worker thread; prepareCompleted follows on a later frame. Nothing
    /// without a clip (Play without one reports the end at once).
    void Prepare();
    /// Prepares when needed and plays from the current frame.
    void Play();
    /// Holds the current picture; Play goes on from there.
    void Pause();
    /// Ends playback and the worker; the next Play starts at frame 0.
    void Stop();

    bool isPrepared() const { return prepared; }
    bool isPlaying() const { return playing; }
    bool isPaused() const { return paused; }

    /// Index of the frame shown (or requested by SetFrame and not shown yet); -1 before the first.
    long frame() const { return currentFrame; }
    /// Jumps to frame `index` (clamped to the clip once it is prepared); works while paused too.
    void SetFrame(long index);
    /// Frames in the clip; 0 until prepared.
    long frameCount() const { return frames; }
    /// Frames per second of the clip; 0 until prepared.
    double frameRate() const { return fps; }
    /// Seconds of the clip; 0 until prepared.
    double length() const { return fps > 0 ? static_cast<double>(frames) / fps : 0.0; }
    /// Playback clock in seconds from the start of the clip.
    double time() const { return clock; }
    /// Pixel size of the clip; 0 until prepared.
    int width() const { return clipWidth; }
    int height() const { return clipHeight; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Takes the worker's news and shows the frame that is due.
    void Update() override;

private:
    struct Worker;
    void StartWorker();
    void StopWorker();
    void RequestSeek(long index);
    void ReachEnd();
    void Fail(const std::string& reason);

    std::shared_ptr<VideoClip> currentClip;
    std::shared_ptr<Texture2D> target;
    std::unique_ptr<Worker> worker;
    bool prepared = false;
    bool playing = false;
    bool paused = false;
    bool failed = false;
    bool awoken = false;
    bool endReported = false;
    long currentFrame = -1;
    long frames = 0;
    double fps = 0.0;
    double clock = 0.0;
    int clipWidth = 0;
    int clipHeight = 0;
};

} // namespace engine
