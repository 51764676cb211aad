// The decoder plugin tunnelworks-video.so: VideoCodec with FFmpeg's libraries, which only this plugin
// links. It uses nothing of the engine, so it loads into any program of the game.
#include "engine/video/VideoCodec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// The containers creatives are served in: MP4 and its relatives, Matroska and WebM, GIF, and single
// PNG or JPEG pictures read by their content. Playlists and the numbered-file image reader stay out.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,gif,png_pipe,jpeg_pipe";
constexpr auto kOpenTime = std::chrono::seconds(2);
constexpr auto kPictureTime = std::chrono::milliseconds(500);
// Packets read for one picture before the file counts as broken; a real stream needs a few, with the
// audio packets between two pictures and the decoder's delay.
constexpr int kPacketsPerPicture = 256;
constexpr std::size_t kRowAlign = 64;
// Sound decoded and not yet taken is kept up to this many frames; the player takes it every frame.
constexpr std::size_t kMaxSoundFrames = VideoCodec::kSoundRate * 4;
constexpr int kMaxSoundChannels = 8;
constexpr int kMinSoundRate = 8000, kMaxSoundRate = 192000;

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

class FfmpegCodec final : public VideoCodec {
public:
    bool Open(const std::string& path, bool withSound) override;
    bool IsOpen() const override { return _state != nullptr; }
    Result Next(VideoPicture& picture) override;
    bool Rewind() override;
    int Width() const override { return _width; }
    int Height() const override { return _height; }
    double FrameDuration() const override { return _frameDuration; }
    const std::string& Error() const override { return _error; }
    void TakeSound(std::vector<float>& samples) override;
    bool HasSound() const override;
    const std::string& SoundError() const override { return _soundError; }

private:
    struct State;
    bool refuse(const std::string& reason);  // false, and the decoder closed with the reason
    Result fail(const std::string& reason);
    void close();
    void openSound();
    void decodeSound(bool flush);  // the packet read (or, flushing, none) through the sound decoder
    void dropSound(const std::string& reason);

    std::unique_ptr<State> _state;
    std::string _path, _error, _soundError;
    bool _withSound = false;
    std::vector<float> _sound;
    int _width = 0, _height = 0;
    double _frameDuration = 1.0 / 30;
};

struct FfmpegCodec::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVCodecContext* sound = nullptr;  // null when the sound is not wanted, absent or broken
    SwrContext* resampler = nullptr;
    int soundStream = -1;
    std::vector<std::uint32_t> scaled;  // the scaler's output, in padded rows
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    int stream = -1;
    bool draining = false;  // the file is read to its end; the decoder gives out what it still holds
    int picturesThisPass = 0;
    std::int64_t firstTimestamp = AV_NOPTS_VALUE;
    double lastTime = 0;
    Clock::time_point deadline;

    ~State() {
        sws_freeContext(scaler);
        swr_free(&resampler);
        avcodec_free_context(&sound);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }

    static int interrupted(void* state) { return Clock::now() > static_cast<State*>(state)->deadline ? 1 : 0; }
};

void FfmpegCodec::close() {
    _state.reset();
    _sound.clear();
    _width = _height = 0;
}

bool FfmpegCodec::refuse(const std::string& reason) {
    _error = reason;
    close();
    return false;
}

FfmpegCodec::Result FfmpegCodec::fail(const std::string& reason) {
    refuse(reason);
    return Result::Failed;
}

bool FfmpegCodec::Open(const std::string& path, bool withSound) {
    close();
    _path = path;
    _withSound = withSound;
    _error.clear();
    _soundError.clear();
    // The reasons go to the game's log in one line; FFmpeg's own chatter about a broken file would
    // only repeat them on standard error.
    av_log_set_level(AV_LOG_QUIET);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return refuse("no such file");
    if (std::filesystem::file_size(path, ec) == 0) return refuse("the file is empty");

    auto state = std::make_unique<State>();
    state->format = avformat_alloc_context();
    if (!state->format || !state->frame || !state->packet) return refuse("out of memory");
    state->format->interrupt_callback = {&State::interrupted, state.get()};
    state->deadline = Clock::now() + kOpenTime;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int code = avformat_open_input(&state->format, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (code < 0) return refuse("not a video or image of a known format (" + describe(code) + ")");
    // Finding the streams decodes a little of each: with the same picture bound as the real decoder.
    std::vector<AVDictionary*> streamOptions(state->format->nb_streams, nullptr);
    for (AVDictionary*& each : streamOptions) av_dict_set_int(&each, "max_pixels", kMaxPixels, 0);
    code = avformat_find_stream_info(state->format, streamOptions.data());
    for (AVDictionary*& each : streamOptions) av_dict_free(&each);
    if (code < 0) return refuse("unreadable streams (" + describe(code) + ")");
    const AVCodec* decoder = nullptr;
    state->stream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (state->stream == AVERROR_DECODER_NOT_FOUND) return refuse("no decoder for its pictures");
    if (state->stream < 0 || !decoder) return refuse("no picture stream");
    const AVStream* stream = state->format->streams[state->stream];
    const int width = stream->codecpar->width, height = stream->codecpar->height;
    if (width <= 0 || height <= 0) return refuse("pictures without a size");
    if (width > kMaxSide || height > kMaxSide || static_cast<long long>(width) * height > kMaxPixels) {
        return refuse("pictures of " + std::to_string(width) + " x " + std::to_string(height) +
                      " are outside the bounds");
    }
    state->codec = avcodec_alloc_context3(decoder);
    if (!state->codec || avcodec_parameters_to_context(state->codec, stream->codecpar) < 0) {
        return refuse("cannot set up the decoder");
    }
    // One thread: pictures come out as their packets go in, and the decoder's work stays on the frame.
    state->codec->thread_count = 1;
    state->codec->max_pixels = kMaxPixels;
    if ((code = avcodec_open2(state->codec, decoder, nullptr)) < 0) {
        return refuse("cannot open the decoder (" + describe(code) + ")");
    }
    const AVRational rate = av_guess_frame_rate(state->format, const_cast<AVStream*>(stream), nullptr);
    _frameDuration =
        rate.num > 0 && rate.den > 0 && av_q2d(rate) >= 1 && av_q2d(rate) <= 240 ? 1 / av_q2d(rate) : 1.0 / 30;
    _width = width;
    _height = height;
    _state = std::move(state);
    if (_withSound) openSound();
    return true;
}

bool FfmpegCodec::HasSound() const { return _state && _state->sound; }

void FfmpegCodec::dropSound(const std::string& reason) {
    _soundError = reason;
    _sound.clear();
    if (!_state) return;
    swr_free(&_state->resampler);
    avcodec_free_context(&_state->sound);
    _state->soundStream = -1;
}

void FfmpegCodec::openSound() {
    State& s = *_state;
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(s.format, AVMEDIA_TYPE_AUDIO, -1, s.stream, &decoder, 0);
    if (index == AVERROR_DECODER_NOT_FOUND) return dropSound("no decoder for its sound");
    if (index < 0 || !decoder) return dropSound("no sound stream");
    const AVCodecParameters& parameters = *s.format->streams[index]->codecpar;
    if (parameters.ch_layout.nb_channels < 1 || parameters.ch_layout.nb_channels > kMaxSoundChannels ||
        parameters.sample_rate < kMinSoundRate || parameters.sample_rate > kMaxSoundRate) {
        return dropSound("sound of an unusable layout or rate");
    }
    s.sound = avcodec_alloc_context3(decoder);
    if (!s.sound || avcodec_parameters_to_context(s.sound, &parameters) < 0)
        return dropSound("cannot set up its sound");
    s.sound->thread_count = 1;
    if (avcodec_open2(s.sound, decoder, nullptr) < 0) return dropSound("cannot open its sound decoder");
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, kSoundChannels);
    const int code = swr_alloc_set_opts2(&s.resampler, &stereo, AV_SAMPLE_FMT_FLT, kSoundRate, &s.sound->ch_layout,
                                         s.sound->sample_fmt, s.sound->sample_rate, 0, nullptr);
    if (code < 0 || swr_init(s.resampler) < 0) return dropSound("cannot convert its sound");
    s.soundStream = index;
}

void FfmpegCodec::decodeSound(bool flush) {
    State& s = *_state;
    if (!s.sound) return;
    // A damaged packet is skipped, as for the pictures; a decoder that gives up takes only the sound along.
    avcodec_send_packet(s.sound, flush ? nullptr : s.packet);
    for (;;) {
        const int code = avcodec_receive_frame(s.sound, s.frame);
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return;
        if (code < 0) return dropSound("its sound stopped decoding (" + describe(code) + ")");
        const int room = swr_get_out_samples(s.resampler, s.frame->nb_samples);
        const std::size_t held = _sound.size() / kSoundChannels;
        if (room > 0 && held + static_cast<std::size_t>(room) <= kMaxSoundFrames) {
            _sound.resize((held + static_cast<std::size_t>(room)) * kSoundChannels);
            std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(_sound.data() + held * kSoundChannels)};
            const int converted = swr_convert(
                s.resampler, out, room, const_cast<const std::uint8_t**>(s.frame->extended_data), s.frame->nb_samples);
            if (converted < 0) {
                av_frame_unref(s.frame);
                return dropSound("its sound cannot be converted");
            }
            _sound.resize((held + static_cast<std::size_t>(converted)) * kSoundChannels);
        }
        av_frame_unref(s.frame);
    }
}

void FfmpegCodec::TakeSound(std::vector<float>& samples) {
    samples.clear();
    std::swap(samples, _sound);
}

FfmpegCodec::Result FfmpegCodec::Next(VideoPicture& picture) {
    if (!_state) return Result::Failed;
    State& s = *_state;
    s.deadline = Clock::now() + kPictureTime;
    bool received = false;
    for (int packets = 0; packets <= kPacketsPerPicture;) {
        int code = avcodec_receive_frame(s.codec, s.frame);
        if (code == 0) {
            received = true;
            break;
        }
        if (code == AVERROR_EOF) {
            if (s.picturesThisPass == 0) return fail("no picture could be decoded");
            return Result::End;
        }
        if (code != AVERROR(EAGAIN)) return fail("the decoder stopped (" + describe(code) + ")");
        if (s.draining) return fail("the decoder stopped at the end of the file");
        if (State::interrupted(&s)) return fail("decoding a picture took too long");
        code = av_read_frame(s.format, s.packet);
        if (code == AVERROR_EXIT) return fail("reading the file took too long");
        if (code < 0) {
            // The end of the file, or the point where a cut file breaks off: what was read still shows.
            s.draining = true;
            avcodec_send_packet(s.codec, nullptr);
            decodeSound(true);
            continue;
        }
        ++packets;
        // A damaged packet is skipped; the next key picture brings the stream back.
        if (s.packet->stream_index == s.stream) avcodec_send_packet(s.codec, s.packet);
        if (s.packet->stream_index == s.soundStream) decodeSound(false);
        av_packet_unref(s.packet);
    }
    if (!received) return fail("no picture in " + std::to_string(kPacketsPerPicture) + " packets");
    AVFrame& frame = *s.frame;
    if (frame.width > kMaxSide || frame.height > kMaxSide) return fail("a picture outside the bounds");
    s.scaler = sws_getCachedContext(s.scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                    _width, _height, AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) return fail("pictures in a pixel format that cannot be converted");
    // The scaler's vector code writes whole blocks: rows of a width that is not a multiple of the block
    // run past their end. It writes into rows padded to kRowAlign pixels, which are then cut to size.
    const std::size_t paddedWidth = (static_cast<std::size_t>(_width) + kRowAlign - 1) / kRowAlign * kRowAlign;
    s.scaled.resize(paddedWidth * (static_cast<std::size_t>(_height) + 1));
    // AV_PIX_FMT_RGB32 is ARGB in native byte order: exactly the 0xAARRGGBB words of a sprite.
    std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(s.scaled.data()), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(paddedWidth * 4), 0, 0, 0};
    sws_scale(s.scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
    picture.pixels.resize(static_cast<std::size_t>(_width) * _height);
    for (int row = 0; row < _height; ++row) {
        std::copy_n(s.scaled.begin() + static_cast<std::ptrdiff_t>(paddedWidth * row), _width,
                    picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * _width);
    }

    const AVStream* stream = s.format->streams[s.stream];
    double time = s.lastTime + _frameDuration;
    if (frame.best_effort_timestamp != AV_NOPTS_VALUE) {
        if (s.firstTimestamp == AV_NOPTS_VALUE) s.firstTimestamp = frame.best_effort_timestamp;
        time = static_cast<double>(frame.best_effort_timestamp - s.firstTimestamp) * av_q2d(stream->time_base);
    }
    if (s.picturesThisPass == 0) {
        time = 0;
    } else if (!(time >= s.lastTime)) {
        time = s.lastTime;  // a stamp that goes back (or is no number) keeps the picture in order
    }
    s.lastTime = time;
    ++s.picturesThisPass;
    picture.time = time;
    av_frame_unref(s.frame);
    return Result::Picture;
}

bool FfmpegCodec::Rewind() {
    if (!_state) return false;
    State& s = *_state;
    s.deadline = Clock::now() + kOpenTime;
    const AVStream* stream = s.format->streams[s.stream];
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    if (av_seek_frame(s.format, s.stream, start, AVSEEK_FLAG_BACKWARD) < 0) return Open(_path, _withSound);
    avcodec_flush_buffers(s.codec);
    if (s.sound) avcodec_flush_buffers(s.sound);
    s.draining = false;
    s.picturesThisPass = 0;
    s.firstTimestamp = AV_NOPTS_VALUE;
    s.lastTime = 0;
    return true;
}

}  // namespace
}  // namespace engine

extern "C" engine::VideoCodec* TunnelWorksVideoCodec() { return new engine::FfmpegCodec(); }
