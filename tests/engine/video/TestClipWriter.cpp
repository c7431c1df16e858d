/*
 * Turns a list of colours into a video file, one picture per colour, using FFmpeg's encoder,
 * scaler and muxer. Encoder owns the FFmpeg objects, so an early return in WriteFlatColourClip
 * still releases whatever had been made by then. Each picture goes from an RGBA buffer through the
 * scaler into one reused frame, and Drain moves the resulting packets into the container. The
 * order of calls matters: the codec is opened before its parameters are copied to the stream, the
 * header precedes the first packet, and the encoder is flushed before the trailer.
 */
#include "tests/engine/video/TestClipWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace testsupport {

namespace {

// Members start null and the FFmpeg free functions accept null, so destruction works at whatever
// step the setup stopped.
struct Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    // Set once avio_open has succeeded; tells the destructor that format->pb is a file to close.
    bool opened = false;

    ~Encoder() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format != nullptr) {
            // Must come before the context is freed: avformat_free_context does not close the
            // file.
            if (opened) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Sends one frame, or null to flush, then writes the packets that are ready. A frame may yield
    // none or several, so EAGAIN (more input wanted) and EOF (flushed) both count as success.
    bool Drain(const AVFrame* input) {
        if (avcodec_send_frame(codec, input) < 0) return false;
        for (;;) {
            const int got = avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            // The encoder counts in ticks of 1/fps while the muxer may use another unit: at 10
            // fps, tick 3 becomes 300 in a millisecond time base.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
    }
};

} // namespace

bool WriteFlatColourClip(const std::string& path, const std::vector<engine::Color32>& colours, int width, int height,
                         int fps, std::string& error) {
    av_log_set_level(AV_LOG_QUIET);
    Encoder e;
    const AVCodec* vp9 = avcodec_find_encoder_by_name("libvpx-vp9");
    const AVCodec* encoder = vp9 != nullptr ? vp9 : avcodec_find_encoder(AV_CODEC_ID_FFV1);
    if (encoder == nullptr) {
        error = "no VP9 or FFV1 encoder";
        return false;
    }
    if (avformat_alloc_output_context2(&e.format, nullptr, vp9 != nullptr ? "webm" : "matroska", path.c_str()) < 0) {
        error = "no output container";
        return false;
    }
    e.stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(encoder);
    e.codec->width = width;
    e.codec->height = height;
    e.codec->time_base = AVRational{1, fps};
    e.codec->framerate = AVRational{fps, 1};
    e.codec->pix_fmt = vp9 != nullptr ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_YUV444P;
    e.codec->gop_size = 4;
    if (vp9 != nullptr) {
        av_opt_set(e.codec->priv_data, "deadline", "realtime", 0);
        av_opt_set(e.codec->priv_data, "cpu-used", "8", 0);
        av_opt_set(e.codec->priv_data, "lossless", "1", 0);
    }
    // Has to be set before avcodec_open2, which is when the encoder decides where its headers go.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(e.codec, encoder, nullptr) < 0 || avcodec_parameters_from_context(e.stream->codecpar, e.codec) < 0) {
        error = "cannot open the encoder";
        return false;
    }
    // Only a request; avformat_write_header may replace it, hence the rescaling in Drain.
    e.stream->time_base = e.codec->time_base;
    if (avio_open(&e.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) {
        error = "cannot write " + path;
        return false;
    }
    e.opened = true;
    if (avformat_write_header(e.format, nullptr) < 0) {
        error = "cannot write the header";
        return false;
    }
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    e.frame->format = e.codec->pix_fmt;
    e.frame->width = width;
    e.frame->height = height;
    if (av_frame_get_buffer(e.frame, 0) < 0) {
        error = "no frame buffer";
        return false;
    }
    e.scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, e.codec->pix_fmt, SWS_POINT, nullptr,
                              nullptr, nullptr);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (std::size_t p = 0; p < rgba.size(); p += 4) {
            rgba[p] = colours[i].r;
            rgba[p + 1] = colours[i].g;
            rgba[p + 2] = colours[i].b;
            rgba[p + 3] = 255;
        }
        // The encoder may still hold the previous picture's buffer, so the frame gets one of its
        // own before it is overwritten.
        if (av_frame_make_writable(e.frame) < 0) {
            error = "frame not writable";
            return false;
        }
        const std::uint8_t* planes[1] = {rgba.data()};
        const int strides[1] = {width * 4};
        sws_scale(e.scaler, planes, strides, 0, height, e.frame->data, e.frame->linesize);
        e.frame->pts = static_cast<std::int64_t>(i);
        if (!e.Drain(e.frame)) {
            error = "encoding failed";
            return false;
        }
    }
    // The null frame brings out pictures the encoder has held back; without it the last ones could
    // be missing.
    if (!e.Drain(nullptr) || av_write_trailer(e.format) < 0) {
        error = "cannot finish the file";
        return false;
    }
    return true;
}

} // namespace testsupport
