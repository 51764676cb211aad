/*
 * Makes sample videos, GIFs and pictures with FFmpeg. One generator draws the frames and stamps
 * each with its number as black and white blocks, which SampleFrameNumber reads back from decoded
 * pixels, so the two must agree on the stamp's layout. A video goes through a fixed order: tracks,
 * header, pictures with their sound, flushing of the encoders, trailer. The writers return false
 * on failure with the reason in `error`, and clear it on success.
 */
#include "devserver/SampleCreatives.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

namespace devserver {
namespace {

// Eight bits number the frames 0 to 255; frame 256 would carry the stamp of frame 0 again.
constexpr int kStampBits = 8;
constexpr int kSampleRate = 44100;

// A frame's picture as RGBA bytes: the frame-number stamp over a moving gradient.
std::vector<std::uint8_t> samplePicture(int frame, int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // At least one row, so that a picture under 8 pixels high still has a stamp.
    const int stampHeight = std::max(1, height / 8);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            if (y < stampHeight) {
                // The highest bit is leftmost. At width 512 a bit is 64 pixels wide: x = 0 to 63
                // shows bit 7 and x = 448 to 511 bit 0, so frame 5 is white from x = 320 to 383
                // and from 448 on.
                const int bit = kStampBits - 1 - x * kStampBits / width;
                const std::uint8_t level = (frame >> bit) & 1 ? 255 : 0;
                p[0] = p[1] = p[2] = level;
            } else {
                // Red moves on by 4 levels a frame and wraps at 256, so neighbouring frames differ
                // below the stamp too.
                p[0] = static_cast<std::uint8_t>((x * 255 / width + frame * 4) % 256);
                p[1] = static_cast<std::uint8_t>(y * 255 / height);
                p[2] = 160;
            }
            p[3] = 255;
        }
    }
    return rgba;
}

// The codec context is freed by Output; the stream belongs to the format context and goes with it.
struct Track {
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
};

// One file being written; everything it holds is freed whichever way writing ends.
struct Output {
    AVFormatContext* format = nullptr;
    Track video, audio;
    // Either allocation may give null, which WriteSampleVideo checks before it uses them.
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = nullptr;

    // These calls accept null, so an Output that is only half set up can be freed too. The file is
    // closed before the format context that holds its handle goes.
    ~Output() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&video.codec);
        avcodec_free_context(&audio.codec);
        if (format && !(format->oformat->flags & AVFMT_NOFILE)) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // Sends one frame (null: the end) and writes every packet the encoder gives back.
    bool encode(Track& track, const AVFrame* input) {
        if (avcodec_send_frame(track.codec, input) < 0) return false;
        int code = 0;
        // Taking out every ready packet also makes room in the encoder for the next frame.
        while ((code = avcodec_receive_packet(track.codec, packet)) == 0) {
            // The encoder counts in its own time base, and writing the header may have changed the
            // stream's. From 1/30 to 1/15360, for example, time 30 becomes 15360, one second in
            // both.
            av_packet_rescale_ts(packet, track.codec->time_base, track.stream->time_base);
            packet->stream_index = track.stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) return false;
        }
        // EAGAIN means that the encoder wants another frame, EOF that it is fully flushed; any
        // other code is a failure.
        return code == AVERROR(EAGAIN) || code == AVERROR_EOF;
    }
};

bool addTrack(Output& out, Track& track, const AVCodec* encoder, const std::function<void(AVCodecContext&)>& setUp) {
    track.codec = avcodec_alloc_context3(encoder);
    track.stream = avformat_new_stream(out.format, nullptr);
    if (!track.codec || !track.stream) return false;
    setUp(*track.codec);
    // Such containers keep the codec's headers once for the whole file instead of in the packets.
    // The encoder must know this before it is opened.
    if (out.format->oformat->flags & AVFMT_GLOBALHEADER) track.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(track.codec, encoder, nullptr) < 0) return false;
    track.stream->time_base = track.codec->time_base;
    // Copied after opening, when the encoder has filled in its headers and final settings.
    return avcodec_parameters_from_context(track.stream->codecpar, track.codec) >= 0;
}

const AVCodec* videoEncoder(bool gif) {
    if (gif) return avcodec_find_encoder(AV_CODEC_ID_GIF);
    // Not every FFmpeg build has libx264, so MPEG-4 is the fallback; the result is null when that
    // is absent too.
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    return h264 ? h264 : avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

bool writePicture(Output& out, int index, const SampleVideo& video) {
    AVFrame* frame = out.frame;
    // Pictures and sound share this one frame. The encoder may still hold the last buffer, so the
    // frame lets go of it and gets a new one; this also resets the fields, which are therefore set
    // again each time.
    av_frame_unref(frame);
    frame->format = out.video.codec->pix_fmt;
    frame->width = video.width;
    frame->height = video.height;
    if (av_frame_get_buffer(frame, 0) < 0) return false;
    const std::vector<std::uint8_t> rgba = samplePicture(index, video.width, video.height);
    const std::uint8_t* source[1] = {rgba.data()};
    const int sourceStride[1] = {video.width * 4};
    sws_scale(out.scaler, source, sourceStride, 0, video.height, frame->data, frame->linesize);
    // The video time base is one frame, so the index is the time.
    frame->pts = index;
    return out.encode(out.video, frame);
}

// A quiet 440 Hz tone from `sample` on, one encoder frame long.
bool writeSound(Output& out, std::int64_t sample) {
    AVFrame* frame = out.frame;
    av_frame_unref(frame);
    frame->format = out.audio.codec->sample_fmt;
    // AAC takes a fixed number of samples per frame, known once the encoder is open.
    frame->nb_samples = out.audio.codec->frame_size;
    frame->sample_rate = kSampleRate;
    if (av_channel_layout_copy(&frame->ch_layout, &out.audio.codec->ch_layout) < 0) return false;
    if (av_frame_get_buffer(frame, 0) < 0) return false;
    // Planar float with one channel, so data[0] holds all the samples.
    auto* samples = reinterpret_cast<float*>(frame->data[0]);
    for (int i = 0; i < frame->nb_samples; ++i) {
        // The phase follows from the absolute sample number, so the wave runs on without a click
        // between frames.
        samples[i] =
            0.2f * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(sample + i) / kSampleRate));
    }
    frame->pts = sample;
    return out.encode(out.audio, frame);
}

bool writeBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Flushing brings out errors of bytes still buffered; a file that did not open gives false
    // here as well.
    return static_cast<bool>(stream.flush());
}

}  // namespace

bool WriteSampleVideo(const std::filesystem::path& file, const SampleVideo& video, std::string& error) {
    av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics are not the server's log
    const bool gif = file.extension() == ".gif";
    Output out;
    // Each failure below appends its reason to this start.
    error = "cannot write " + file.string() + ": ";
    if (!out.frame || !out.packet ||
        avformat_alloc_output_context2(&out.format, nullptr, gif ? "gif" : "mp4", file.c_str()) < 0) {
        error += "no muxer";
        return false;
    }
    const AVCodec* encoder = videoEncoder(gif);
    if (!encoder) {
        error += "no video encoder";
        return false;
    }
    const bool added = addTrack(out, out.video, encoder, [&](AVCodecContext& c) {
        c.width = video.width;
        c.height = video.height;
        c.time_base = {1, video.framesPerSecond};
        c.framerate = {video.framesPerSecond, 1};
        c.pix_fmt = gif ? AV_PIX_FMT_RGB8 : AV_PIX_FMT_YUV420P;
        c.gop_size = video.framesPerSecond;
        c.thread_count = 2;
        c.bit_rate = 2'000'000;
        // Only an encoder with a preset option, as libx264 has, is given a constant quality; the
        // MPEG-4 fallback goes by bit_rate.
        if (c.priv_data && av_opt_set(c.priv_data, "preset", "veryfast", 0) >= 0)
            av_opt_set(c.priv_data, "crf", "20", 0);
    });
    if (!added) {
        error += "cannot set up the " + std::string(encoder->name) + " encoder";
        return false;
    }
    const bool sound = video.sound && !gif;
    if (sound) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        const bool audioAdded = aac && addTrack(out, out.audio, aac, [](AVCodecContext& c) {
                                    c.sample_fmt = AV_SAMPLE_FMT_FLTP;
                                    c.sample_rate = kSampleRate;
                                    c.time_base = {1, kSampleRate};
                                    c.bit_rate = 64'000;
                                    av_channel_layout_default(&c.ch_layout, 1);
                                });
        if (!audioAdded) {
            error += "cannot set up the AAC encoder";
            return false;
        }
    }
    // Both sizes are equal, so this only converts RGBA to the encoder's pixel format.
    out.scaler = sws_getContext(video.width, video.height, AV_PIX_FMT_RGBA, video.width, video.height,
                                out.video.codec->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // The header describes the tracks, so both must be complete by now.
    if (!out.scaler || avio_open(&out.format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(out.format, nullptr) < 0) {
        error += "cannot open the file";
        return false;
    }
    std::int64_t sample = 0;
    for (int index = 0; index < video.frames; ++index) {
        if (!writePicture(out, index, video)) {
            error += "encoding frame " + std::to_string(index) + " failed";
            return false;
        }
        // The sound is written up to the time of the next picture, so the two stay interleaved.
        const std::int64_t until = static_cast<std::int64_t>(index + 1) * kSampleRate / video.framesPerSecond;
        // At 30 pictures a second and 1024 samples a sound frame, the first picture ends at sample
        // 1470, so frames 0 and 1024 are written. The second ends at 2940, which adds only the one
        // at 2048.
        for (; sound && sample < until; sample += out.audio.codec->frame_size) {
            if (!writeSound(out, sample)) {
                error += "encoding the sound failed";
                return false;
            }
        }
    }
    // A null frame makes each encoder give up the frames it still holds back. They must be in the
    // file before the trailer closes it.
    if (!out.encode(out.video, nullptr) || (sound && !out.encode(out.audio, nullptr)) ||
        av_write_trailer(out.format) < 0) {
        error += "finishing the file failed";
        return false;
    }
    error.clear();
    return true;
}

bool WriteSamplePng(const std::filesystem::path& file, int width, int height, std::string& error) {
    error = "cannot write " + file.string() + ": ";
    const AVCodec* png = avcodec_find_encoder(AV_CODEC_ID_PNG);
    AVCodecContext* codec = png ? avcodec_alloc_context3(png) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // Stays false unless every step works, so success and failure share the cleanup below.
    bool written = false;
    if (codec && frame && packet) {
        codec->width = width;
        codec->height = height;
        codec->pix_fmt = AV_PIX_FMT_RGBA;
        codec->time_base = {1, 1};
        frame->format = AV_PIX_FMT_RGBA;
        frame->width = width;
        frame->height = height;
        if (avcodec_open2(codec, png, nullptr) >= 0 && av_frame_get_buffer(frame, 0) >= 0) {
            const std::vector<std::uint8_t> rgba = samplePicture(0, width, height);
            // Row by row, because the frame's rows may be padded beyond width * 4 bytes.
            for (int y = 0; y < height; ++y) {
                std::copy_n(&rgba[static_cast<std::size_t>(y) * width * 4], width * 4,
                            frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0]);
            }
            // A PNG has no container around it: the one packet is the whole file.
            written = avcodec_send_frame(codec, frame) >= 0 && avcodec_receive_packet(codec, packet) >= 0 &&
                      writeBytes(file, packet->data, static_cast<std::size_t>(packet->size));
        }
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (written)
        error.clear();
    else
        error += "the PNG encoder failed";
    return written;
}

std::vector<std::filesystem::path> WriteSampleCreatives(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::vector<std::filesystem::path> files = {folder / "square.mp4", folder / "portrait.mp4",
                                                      folder / "image.png", folder / "animated.gif"};
    // The chain stops at the first failure, so `error` keeps that file's message. Files written
    // before it stay on disk, though the returned list is empty.
    const bool written =
        WriteSampleVideo(files[0], {}, error) && WriteSampleVideo(files[1], {.width = 540, .height = 960}, error) &&
        WriteSamplePng(files[2], 256, 256, error) &&
        WriteSampleVideo(files[3], {.width = 128, .height = 128, .framesPerSecond = 10, .frames = 10}, error);
    return written ? files : std::vector<std::filesystem::path>{};
}

int SampleFrameNumber(const std::vector<std::uint32_t>& pixels, int width, int height) {
    // Halfway down the stamp, away from its lower edge, where compression mixes in the gradient.
    const int y = std::max(1, height / 8) / 2;
    int number = 0;
    for (int bit = 0; bit < kStampBits; ++bit) {
        // The middle of each block, highest bit first: x = 32, 96 and so on to 480 at width 512.
        const int x = (2 * bit + 1) * width / (2 * kStampBits);
        const std::uint32_t pixel = pixels.at(static_cast<std::size_t>(y) * width + x);
        // Green lies in bits 8 to 15 whether red or blue has the lowest byte, so both pixel orders
        // work.
        const int green = static_cast<int>((pixel >> 8) & 0xff);
        // Compression shifts the levels a little, so the halfway point decides. Blocks read as
        // 00000101 give 5.
        number = number * 2 + (green > 127 ? 1 : 0);
    }
    return number;
}

}  // namespace devserver
