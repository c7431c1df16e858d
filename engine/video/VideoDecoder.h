#pragma once
// Reads the first video stream of a file and turns it into RGBA8 frames, bottom row first (the
// layout of Texture2D). FFmpeg does the demuxing, decoding and colour conversion. One decoder is used
// by one thread at a time; the player runs it on its own worker thread.

#include "engine/math/Color32.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One decoded picture.
struct VideoFrame {
    /// Position in display order, 0 for the first frame.
    long index = 0;
    std::vector<Color32> pixels;
};

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /// Opens the file and counts its frames (a pass over the packets, no decoding). False with the
    /// reason in `error` when the file is missing, holds no video stream or has no decoder here.
    bool Open(const std::string& filePath, std::string& error);

    int width() const;
    int height() const;
    /// Frames per second of the stream (30 when the file states none).
    double frameRate() const;
    /// Frames in the stream.
    long frameCount() const;

    /// The next frame in display order. False at the end of the stream (`error` left empty) or when
    /// the data does not decode (`error` says why).
    bool Next(VideoFrame& out, std::string& error);
    /// Positions the stream so that the next frame Next returns is frame `index` (clamped to the
    /// stream). False with the reason when seeking fails.
    bool SeekToFrame(long index, std::string& error);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
