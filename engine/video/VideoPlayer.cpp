/*
 * Runs a decoder on a worker thread and shows its frames according to a clock advanced on the main
 * thread. The two sides meet only in Worker: the worker fills a short queue there, and Update
 * takes out what is due and wakes it to decode more. Seeks and shutdown travel the other way as
 * values set under the mutex. Worker results become player state and events only in Update, so
 * handlers run on the main thread.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

// Everything the worker thread touches lives here, behind the mutex; the player's own fields are
// main-thread only.
struct VideoPlayer::Worker {
    /// Frames decoded ahead of the one shown: enough to ride out a slow frame, little memory.
    static constexpr std::size_t Capacity = 3;

    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    // Frame to seek to, or -1 for none. A newer request overwrites one not yet taken, so only the
    // last of several quick seeks is carried out.
    long seekTo = -1;

    bool opened = false;
    // Final for this worker: the thread returns after setting it, and Update then passes `error`
    // to Fail.
    bool failed = false;
    std::string error;
    int width = 0;
    int height = 0;
    double fps = 0.0;
    long count = 0;
    std::deque<VideoFrame> frames;
    bool endOfStream = false;

    std::thread thread;

    // Body of the worker thread. The decoder is local to it, so opening, seeking and decoding run
    // without the lock and cannot hold up the main thread.
    void Run(const std::string& path) {
        VideoDecoder decoder;
        std::string reason;
        if (!decoder.Open(path, reason)) {
            std::lock_guard lock(mutex);
            failed = true;
            error = reason;
            return;
        }
        {
            std::lock_guard lock(mutex);
            opened = true;
            width = decoder.width();
            height = decoder.height();
            fps = decoder.frameRate();
            count = decoder.frameCount();
        }
        VideoFrame decoded;
        for (;;) {
            long seek = -1;
            {
                std::unique_lock lock(mutex);
                // Sleeps when the queue is full or the stream has ended. A seek or quit gets
                // through in both cases, which is how a loop restarts after the last frame.
                wake.wait(lock, [this] { return quit || seekTo >= 0 || (!endOfStream && frames.size() < Capacity); });
                if (quit) return;
                if (seekTo >= 0) {
                    seek = seekTo;
                    seekTo = -1;
                    frames.clear();
                    endOfStream = false;
                }
            }
            if (seek >= 0) {
                if (!decoder.SeekToFrame(seek, reason)) {
                    std::lock_guard lock(mutex);
                    failed = true;
                    error = reason;
                    return;
                }
                // Goes back to the wait, so a quit or a newer seek that came in meanwhile is seen
                // before any decoding.
                continue;
            }
            const bool got = decoder.Next(decoded, reason);
            std::lock_guard lock(mutex);
            if (seekTo >= 0) continue; // decoded from before a seek the main thread asked for
            if (!got) {
                if (!reason.empty()) {
                    failed = true;
                    error = reason;
                    return;
                }
                endOfStream = true;
                continue;
            }
            frames.push_back(std::move(decoded));
        }
    }
};

// The texture is one pixel in size until the first clip's dimensions are known; Update resizes the
// same object.
VideoPlayer::VideoPlayer() : target(std::make_shared<Texture2D>(1, 1)) {
    target->wrapMode = TextureWrapMode::Clamp;
    target->name = "VideoPlayer target";
}

VideoPlayer::~VideoPlayer() { StopWorker(); }

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> value) {
    Stop();
    currentClip = std::move(value);
    failed = false;
}

void VideoPlayer::ReleaseTargetTexture() {
    std::fill(target->RawPixels().begin(), target->RawPixels().end(), Color32(0, 0, 0, 0));
    target->MarkRowsWritten(0, target->height() - 1);
    target->Apply(false);
}

// Starts the thread with its own copy of the path, so it never reads the player's fields. The raw
// pointer stays valid because StopWorker joins the thread before freeing the Worker.
void VideoPlayer::StartWorker() {
    if (worker) return;
    worker = std::make_unique<Worker>();
    const std::string path = currentClip ? currentClip->originalPath() : std::string();
    Worker* raw = worker.get();
    raw->thread = std::thread([raw, path] { raw->Run(path); });
    // A frame chosen before the worker existed could not be requested then, so it is sent now.
    if (currentFrame > 0) RequestSeek(currentFrame);
}

// Blocks until the worker finishes the step it is in. The mutex must not be held by the caller,
// since the worker may need it to get to its exit.
void VideoPlayer::StopWorker() {
    if (!worker) return;
    {
        std::lock_guard lock(worker->mutex);
        // Set under the lock, so the worker cannot check its condition, miss the notification and
        // then sleep for good.
        worker->quit = true;
    }
    worker->wake.notify_all();
    if (worker->thread.joinable()) worker->thread.join();
    worker.reset();
}

// Empties the queue at once, so Update can neither show a frame from before the jump nor take the
// old end of stream for the new one.
void VideoPlayer::RequestSeek(long index) {
    if (!worker) return;
    {
        std::lock_guard lock(worker->mutex);
        worker->seekTo = index;
        worker->frames.clear();
        worker->endOfStream = false;
    }
    worker->wake.notify_all();
}

void VideoPlayer::Prepare() {
    if (worker || prepared || !currentClip) return;
    endReported = false;
    StartWorker();
}

void VideoPlayer::Play() {
    if (!currentClip) {
        Fail("no clip set");
        return;
    }
    Prepare();
    if (failed) return;
    playing = true;
    paused = false;
    endReported = false;
}

void VideoPlayer::Pause() {
    if (!playing) return;
    playing = false;
    paused = true;
}

void VideoPlayer::Stop() {
    StopWorker();
    prepared = false;
    playing = false;
    paused = false;
    endReported = false;
    // At -1 the next StartWorker sends no seek and the clip begins at its first frame.
    currentFrame = -1;
    clock = 0.0;
}

// Moves the clock along with the frame: index 75 at 25 fps sets it to 3.0 s. Before the clip is
// prepared its length and rate are unknown, so Update applies the upper limit and sets the clock
// later.
void VideoPlayer::SetFrame(long index) {
    index = std::max(0L, index);
    if (prepared) index = std::min(index, std::max(0L, frames - 1));
    currentFrame = index;
    clock = fps > 0 ? static_cast<double>(index) / fps : 0.0;
    endReported = false;
    RequestSeek(index);
}

// Acts on the first enable only; enabling the component again does not restart the clip.
void VideoPlayer::OnEnable() {
    if (awoken) return;
    awoken = true;
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::OnDestroy() { StopWorker(); }

// Puts the player into its ended state before raising the events, so handlers see the final state.
// The worker is gone by then, so `reason` must not refer to a string inside it.
void VideoPlayer::Fail(const std::string& reason) {
    const std::string name = currentClip ? currentClip->name() : std::string("(none)");
    const std::string file = currentClip && !currentClip->originalPath().empty() ? currentClip->originalPath()
                                                                                  : std::string("no file");
    Log::Error("VideoPlayer: cannot play '" + name + "' (" + file + "): " + reason);
    StopWorker();
    failed = true;
    prepared = false;
    playing = false;
    paused = true;
    endReported = true;
    errorReceived.Raise(this, reason);
    loopPointReached.Raise(this);
}

void VideoPlayer::ReachEnd() {
    if (isLooping) {
        // The clock restarts at exactly zero; time run past the end is not carried into the next
        // round.
        clock = 0.0;
        RequestSeek(0);
    } else {
        playing = false;
        paused = true;
        endReported = true;
    }
    loopPointReached.Raise(this);
}

// Copies the worker's news under the lock and acts on it after release. Fail and the event
// handlers may join the worker, which would deadlock if this thread still held the mutex.
void VideoPlayer::Update() {
    if (!worker) return;
    std::optional<std::string> failure;
    bool justPrepared = false;
    {
        std::lock_guard lock(worker->mutex);
        if (worker->failed) failure = worker->error.empty() ? std::string("unknown decoding error") : worker->error;
        if (!prepared && worker->opened) {
            justPrepared = true;
            clipWidth = worker->width;
            clipHeight = worker->height;
            fps = worker->fps;
            frames = worker->count;
        }
    }
    if (failure) {
        Fail(*failure);
        return;
    }
    if (justPrepared) {
        prepared = true;
        if (target->width() != clipWidth || target->height() != clipHeight) target->Reinitialize(clipWidth, clipHeight);
        // Applies the limit SetFrame could not know earlier: frame 500 requested of a 250-frame
        // clip becomes 249. `prepared` has to be true by now for that clamp to work.
        if (currentFrame >= frames) SetFrame(frames - 1);
        if (currentFrame > 0) clock = static_cast<double>(currentFrame) / fps;
        prepareCompleted.Raise(this);
        if (!worker) return; // a handler stopped the player
    }
    if (!prepared) return;

    // A negative speed counts as 0, so the clock never runs backwards.
    if (playing) clock += static_cast<double>(Time::deltaTime()) * std::max(0.0f, playbackSpeed);
    const bool pastEnd = clock >= length();
    // The small addend keeps a product such as 28.9999999 from being floored to 28, which matters
    // after SetFrame, where the clock is index / fps. Past the end every remaining frame is due,
    // whatever its number.
    const long due = pastEnd ? LONG_MAX : static_cast<long>(std::floor(clock * fps + 1e-6));
    std::optional<VideoFrame> shown;
    bool drained = false;
    {
        std::lock_guard lock(worker->mutex);
        // Keeps only the newest due frame: with 4, 5 and 6 queued and 5 due, frame 4 is skipped, 5
        // is shown and 6 waits.
        while (!worker->frames.empty() && worker->frames.front().index <= due) {
            shown = std::move(worker->frames.front());
            worker->frames.pop_front();
        }
        drained = worker->endOfStream && worker->frames.empty();
    }
    worker->wake.notify_all();
    // Swapping the buffers avoids copying the pixels, but needs equal sizes; a frame of another
    // size is dropped and currentFrame stays as it was.
    if (shown && shown->pixels.size() == target->RawPixels().size()) {
        target->RawPixels().swap(shown->pixels);
        target->MarkRowsWritten(0, target->height() - 1);
        target->Apply(false);
        currentFrame = shown->index;
    }
    // The clock alone does not end the clip: a slow worker may still have frames to deliver, so
    // the queue must be empty and the stream finished too.
    if (playing && pastEnd && drained && !endReported) ReachEnd();
}

} // namespace engine
