/*
 * Wraps FFmpeg's demuxer, decoder and scaler behind a pull interface. Open sets up the stream,
 * counts its packets and rewinds; Next then feeds packets to the codec until a picture comes out,
 * numbers it from its timestamp and converts it. SeekToFrame jumps to an earlier point in the file
 * and leaves a threshold below which Next drops pictures. All state sits in one Impl, which Open
 * replaces as a whole.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

// Gives FFmpeg's text for a negative return code; the zeroed buffer keeps the result terminated.
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's own log goes to stderr; our decoder reports every failure itself, with the file's name.
void QuietLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

} // namespace

// Owns every FFmpeg object of one opened file. Pointers stay null until Open reaches them, so an
// Open that stops halfway leaves something the destructor can still release.
struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // Stays at this value when the stream states no usable rate; IndexOf and SeekToFrame both
    // depend on it being positive.
    double fps = 30.0;
    long count = 0;
    long skipBefore = 0;   // frames before this index are decoded and dropped (after a seek)
    long nextIndex = 0;    // index given to a frame without a usable timestamp
    bool draining = false; // the demuxer is done; the decoder is being flushed
    // Scratch picture, top row first, kept between frames so that its memory is reused.
    std::vector<std::uint8_t> rgba;

    // The FFmpeg free functions used here accept null, so no step needs a check.
    ~Impl() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Turns a timestamp into a frame number: with a time base of 1/1000, a start of 0 and 25 fps,
    // a timestamp of 400 is 0.4 s and so frame 10. Rounding absorbs timestamps stored in coarse
    // units, and times before the stream's start count as frame 0.
    long IndexOf(const AVFrame& decoded) {
        const std::int64_t pts = decoded.best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) return nextIndex;
        const AVStream* s = format->streams[stream];
        const std::int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
        const double seconds = static_cast<double>(pts - start) * av_q2d(s->time_base);
        return std::max(0L, static_cast<long>(std::llround(seconds * fps)));
    }

    // Converts one decoded picture to RGBA at the codec's size and flips it into `out`. On failure
    // `error` is set and the pixels of `out` are untouched.
    bool Convert(const AVFrame& decoded, VideoFrame& out, std::string& error) {
        const int w = codec->width;
        const int h = codec->height;
        // Reuses the scaler while size and format stay the same and builds a new one when the
        // stream changes them, so the result must be stored back each time.
        scaler = sws_getCachedContext(scaler, decoded.width, decoded.height, static_cast<AVPixelFormat>(decoded.format),
                                      w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler == nullptr) {
            error = "no colour conversion from this pixel format";
            return false;
        }
        rgba.resize(static_cast<std::size_t>(w) * h * 4);
        std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {w * 4, 0, 0, 0};
        sws_scale(scaler, decoded.data, decoded.linesize, 0, decoded.height, planes, strides);
        // Each row is copied as raw bytes, which relies on Color32 being four bytes in R, G, B, A
        // order. With h = 3, decoded row 0 lands in row 2 and row 2 in row 0.
        out.pixels.resize(static_cast<std::size_t>(w) * h);
        // Decoded pictures run top row first; textures bottom row first.
        for (int y = 0; y < h; ++y)
            std::memcpy(out.pixels.data() + static_cast<std::size_t>(h - 1 - y) * w,
                        rgba.data() + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4);
        return true;
    }
};

VideoDecoder::VideoDecoder() : impl(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& filePath, std::string& error) {
    QuietLibraryLog();
    // A fresh Impl closes any file opened before and resets the counters.
    impl = std::make_unique<Impl>();
    if (filePath.empty()) {
        error = "no file";
        return false;
    }
    if (int code = avformat_open_input(&impl->format, filePath.c_str(), nullptr, nullptr); code < 0) {
        error = AvError(code);
        return false;
    }
    if (int code = avformat_find_stream_info(impl->format, nullptr); code < 0) {
        error = AvError(code);
        return false;
    }
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || decoder == nullptr) {
        // The stream search returns an error code in place of an index, which tells a missing
        // decoder from a missing stream.
        error = impl->stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video stream" : "no video stream";
        return false;
    }
    AVStream* s = impl->format->streams[impl->stream];
    impl->codec = avcodec_alloc_context3(decoder);
    if (impl->codec == nullptr || avcodec_parameters_to_context(impl->codec, s->codecpar) < 0) {
        error = "cannot set up the decoder";
        return false;
    }
    // One decoding thread: the player already decodes off the main thread, and small clips gain
    // nothing from more.
    impl->codec->thread_count = 1;
    if (int code = avcodec_open2(impl->codec, decoder, nullptr); code < 0) {
        error = AvError(code);
        return false;
    }
    // Bounds the buffers Convert allocates: 4096 x 4096 pixels at four bytes each is 64 MiB.
    if (impl->codec->width <= 0 || impl->codec->height <= 0 || impl->codec->width > 4096 || impl->codec->height > 4096) {
        error = "unsupported picture size";
        return false;
    }
    // The average rate is preferred and the stream's base rate is the fallback. A rate of
    // 30000/1001 gives about 29.97 fps.
    AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) impl->fps = av_q2d(rate);
    impl->packet = av_packet_alloc();
    impl->frame = av_frame_alloc();
    if (impl->packet == nullptr || impl->frame == nullptr) {
        error = "out of memory";
        return false;
    }
    // Containers such as WebM state no frame count; one pass over the packets gives it exactly.
    long packets = 0;
    while (av_read_frame(impl->format, impl->packet) >= 0) {
        if (impl->packet->stream_index == impl->stream) ++packets;
        // Packets of other streams are released too, since av_read_frame hands over a new
        // reference on each call.
        av_packet_unref(impl->packet);
    }
    impl->count = packets;
    if (packets == 0) {
        error = "the video stream is empty";
        return false;
    }
    // The counting pass has read the file to its end, so without this rewind Next would find
    // nothing to decode.
    return SeekToFrame(0, error);
}

int VideoDecoder::width() const { return impl->codec ? impl->codec->width : 0; }
int VideoDecoder::height() const { return impl->codec ? impl->codec->height : 0; }
double VideoDecoder::frameRate() const { return impl->fps; }
long VideoDecoder::frameCount() const { return impl->count; }

// Converts the frame index to the stream's time base and seeks to a point at or before it, since
// decoding has to begin at a keyframe. Frame 75 at 25 fps is 3,000,000 microseconds, or 3000 units
// of 1/1000 s after the start. If the keyframe is frame 50, Next decodes frames 50 to 74 and drops
// them.
bool VideoDecoder::SeekToFrame(long index, std::string& error) {
    if (impl->format == nullptr || impl->codec == nullptr) {
        error = "not open";
        return false;
    }
    index = std::clamp(index, 0L, std::max(0L, impl->count - 1));
    AVStream* s = impl->format->streams[impl->stream];
    const std::int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
    const std::int64_t target =
        start + av_rescale_q(static_cast<std::int64_t>(std::llround(index * 1000000.0 / impl->fps)),
                             AVRational{1, 1000000}, s->time_base);
    if (int code = av_seek_frame(impl->format, impl->stream, target, AVSEEK_FLAG_BACKWARD); code < 0) {
        // Some demuxers cannot seek backwards by time; starting over from the top always works.
        if (int again = avformat_seek_file(impl->format, impl->stream, INT64_MIN, start, start, 0); again < 0) {
            error = "cannot seek: " + AvError(again);
            return false;
        }
    }
    // Discards pictures and references from the old position. It also ends a flush, so a decoder
    // that has reached the end accepts packets again.
    avcodec_flush_buffers(impl->codec);
    impl->skipBefore = index;
    impl->nextIndex = 0;
    impl->draining = false;
    return true;
}

// Asks the codec for a picture first and reads a packet only when it wants more input, because one
// packet may yield no picture yet and later ones may release several. Once the end is reached,
// further calls keep returning false until SeekToFrame.
bool VideoDecoder::Next(VideoFrame& out, std::string& error) {
    error.clear();
    if (impl->codec == nullptr) {
        error = "not open";
        return false;
    }
    for (;;) {
        const int received = avcodec_receive_frame(impl->codec, impl->frame);
        if (received == 0) {
            const long index = impl->IndexOf(*impl->frame);
            // Continues the numbering from here in case the following frame has no timestamp.
            impl->nextIndex = index + 1;
            if (index < impl->skipBefore) {
                av_frame_unref(impl->frame);
                continue;
            }
            out.index = index;
            const bool converted = impl->Convert(*impl->frame, out, error);
            av_frame_unref(impl->frame);
            return converted;
        }
        if (received == AVERROR_EOF) return false;
        if (received != AVERROR(EAGAIN)) {
            error = AvError(received);
            return false;
        }
        if (impl->draining) return false;
        const int read = av_read_frame(impl->format, impl->packet);
        if (read < 0) {
            impl->draining = true;
            // A null packet starts the flush: the codec hands out the pictures it still holds back
            // for reordering, then reports the end. Without it the last frames could be lost.
            avcodec_send_packet(impl->codec, nullptr);
            continue;
        }
        if (impl->packet->stream_index != impl->stream) {
            av_packet_unref(impl->packet);
            continue;
        }
        const int sent = avcodec_send_packet(impl->codec, impl->packet);
        // The caller keeps ownership of the packet, and the codec holds its own reference to
        // whatever it still needs.
        av_packet_unref(impl->packet);
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            error = AvError(sent);
            return false;
        }
    }
}

} // namespace engine
