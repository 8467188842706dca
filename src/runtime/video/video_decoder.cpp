/*
 * Turns a file or address into RGBA pictures, one per call, and into one block of 16-bit samples,
 * through FFmpeg. The constructor opens the input and the picture decoder and fixes the output
 * size. `NextFrame` has `Impl::Decode` feed packets until a picture comes out, then scales it into
 * the caller's buffer and works out its time; once it has returned nothing, `Rewind` must run
 * before more pictures can come. `DecodeSound` opens an input of its own, so it doesn't move the
 * place in the pictures. `Fail` throws, and the owners below release FFmpeg's objects on the way
 * out.
 */
#include "runtime/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cmath>

#include "base/errors.h"
#include "base/text/format.h"

namespace velk {
namespace {

/// How far short of its length a stream may end before it counts as cut short, in pictures.
constexpr double SHORTFALL_FRAMES = 2.5;

std::string Reason(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

[[noreturn]] void Fail(const std::string& url, const std::string& what) {
    throw FormatException(Format("The video '{0}' cannot be played: {1}.", url, what));
}

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

using Input = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecCloser>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Picture = std::unique_ptr<AVFrame, FrameFreer>;

Input Open(const std::string& url) {
    // Runs once in the process, even with several threads here at once. FFmpeg's own log is
    // silenced for the whole process.
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), avformat_network_init(), true);
    (void)quiet;
    AVFormatContext* context = nullptr;
    if (const int error = avformat_open_input(&context, url.c_str(), nullptr, nullptr); error < 0)
        Fail(url, Reason(error));
    // Owned from here on, so that a failure below closes it. When the opening itself fails, FFmpeg
    // has already freed the context.
    Input input(context);
    if (const int error = avformat_find_stream_info(context, nullptr); error < 0)
        Fail(url, Reason(error));
    return input;
}

/// The decoder of the best stream of that kind, and its index; none when there is no such stream.
std::pair<Codec, int> OpenStream(AVFormatContext& input, AVMediaType type, const std::string& url) {
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(&input, type, -1, -1, &codec, 0);
    // The empty pair holds a null codec and index 0, which is also a valid stream's index, so
    // callers must test the codec.
    if (index < 0 || !codec)
        return {};
    Codec context(avcodec_alloc_context3(codec));
    if (!context || avcodec_parameters_to_context(context.get(), input.streams[index]->codecpar) < 0)
        Fail(url, "its decoder cannot be set up");
    context->thread_count = 1;
    if (const int error = avcodec_open2(context.get(), codec, nullptr); error < 0)
        Fail(url, Reason(error));
    return {std::move(context), index};
}

}  // namespace

struct VideoDecoder::Impl {
    std::string url;
    Input input;
    Codec codec;
    int stream = -1;
    /// Of the first picture. A stream that changes size later is scaled to this one, which its buffers were made for.
    int width = 0, height = 0;
    double timeBase = 0;
    double length = 0;
    double frameRate = 0;
    Packet packet{av_packet_alloc()};
    Picture picture{av_frame_alloc()};
    std::unique_ptr<SwsContext, ScalerFreer> scaler;
    bool draining = false;
    double lastTime = -1;

    /// Decodes until a picture comes out; false at the end.
    bool Decode() {
        while (true) {
            // The decoder is asked before it is fed: one packet may give no picture or several,
            // and after `EAGAIN` here it has room for the next packet, so none is refused and
            // lost.
            const int received = avcodec_receive_frame(codec.get(), picture.get());
            if (received >= 0)
                return true;
            if (received == AVERROR_EOF)
                return false;
            if (received != AVERROR(EAGAIN))
                Fail(url, Reason(received));
            const int read = draining ? AVERROR_EOF : av_read_frame(input.get(), packet.get());
            if (read == AVERROR_EOF) {
                draining = true;
                // A null packet starts the flush: pictures held back for reordering come out in
                // the next rounds, then `AVERROR_EOF`.
                avcodec_send_packet(codec.get(), nullptr);
                continue;
            }
            if (read < 0)
                Fail(url, Reason(read));
            const bool ours = packet->stream_index == stream;
            const int sent = ours ? avcodec_send_packet(codec.get(), packet.get()) : 0;
            // Every packet read must be given back, ours or not; the decoder keeps its own
            // reference. This comes before the check, which may throw.
            av_packet_unref(packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN))
                Fail(url, Reason(sent));
        }
    }
};

VideoDecoder::VideoDecoder(const std::string& url) : m_impl(std::make_unique<Impl>()) {
    Impl& impl = *m_impl;
    impl.url = url;
    impl.input = Open(url);
    std::tie(impl.codec, impl.stream) = OpenStream(*impl.input, AVMEDIA_TYPE_VIDEO, url);
    if (!impl.codec)
        Fail(url, "it has no picture that can be decoded");
    // A side of 8192 passes, 8193 doesn't. The limit also keeps row strides within `int`: at most
    // 8192 * 4 = 32768 bytes.
    if (impl.codec->width <= 0 || impl.codec->height <= 0 || impl.codec->width > MAX_SIDE ||
        impl.codec->height > MAX_SIDE)
        Fail(url, Format("its pictures are {0} by {1}", impl.codec->width, impl.codec->height));
    impl.width = impl.codec->width;
    impl.height = impl.codec->height;
    if (!impl.packet || !impl.picture)
        throw std::bad_alloc();

    const AVStream& stream = *impl.input->streams[impl.stream];
    impl.timeBase = av_q2d(stream.time_base);
    // The stream's own length goes first, in ticks of its time base: 900000 at 1/90000 give 10 s.
    // The container's counts microseconds. An unknown one is negative, so `> 0` rules it out too.
    impl.length = stream.duration > 0        ? stream.duration * impl.timeBase
                  : impl.input->duration > 0 ? impl.input->duration / static_cast<double>(AV_TIME_BASE)
                                             : 0;
    const AVRational rate = stream.avg_frame_rate.num > 0 ? stream.avg_frame_rate : stream.r_frame_rate;
    // Always above zero, since `NextFrame` and the player divide by it.
    impl.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30;
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const {
    return m_impl->width;
}

int VideoDecoder::Height() const {
    return m_impl->height;
}

double VideoDecoder::Length() const {
    return m_impl->length;
}

double VideoDecoder::FrameRate() const {
    return m_impl->frameRate;
}

std::shared_ptr<const detail::SoundData> VideoDecoder::DecodeSound() const {
    const std::string& url = m_impl->url;
    const Input input = Open(url);
    const auto [codec, stream] = OpenStream(*input, AVMEDIA_TYPE_AUDIO, url);
    if (!codec || codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0)
        return nullptr;

    // Mono stays mono; six channels are mixed down to two. The rate goes in and out unchanged.
    const int channels = std::min(codec->ch_layout.nb_channels, 2);
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    SwrContext* made = nullptr;
    if (swr_alloc_set_opts2(&made, &layout, AV_SAMPLE_FMT_S16, codec->sample_rate, &codec->ch_layout, codec->sample_fmt,
                            codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(made) < 0) {
        // No owner holds it yet, so it is freed by hand before the throw.
        swr_free(&made);
        Fail(url, "its sound cannot be converted");
    }
    const std::unique_ptr<SwrContext, ResamplerFreer> resampler(made);

    auto sound = std::make_shared<detail::SoundData>();
    sound->channels = channels;
    sound->frequency = codec->sample_rate;
    const Packet packet(av_packet_alloc());
    const Picture samples(av_frame_alloc());
    // Appends a frame's samples, or for null what the resampler still holds. `room` is an upper
    // bound per channel, so the vector grows by that and is then cut to what came: in stereo, with
    // room for 1056 and 1024 done, it grows by 2112 and keeps 2048.
    const auto convert = [&](const AVFrame* from) {
        const int room = swr_get_out_samples(resampler.get(), from ? from->nb_samples : 0);
        if (room <= 0)
            return;
        const std::size_t start = sound->samples.size();
        sound->samples.resize(start + static_cast<std::size_t>(room) * channels);
        auto* out = reinterpret_cast<std::uint8_t*>(sound->samples.data() + start);
        const int done = swr_convert(resampler.get(), &out, room,
                                     from ? const_cast<const std::uint8_t**>(from->extended_data) : nullptr,
                                     from ? from->nb_samples : 0);
        sound->samples.resize(start + static_cast<std::size_t>(std::max(done, 0)) * channels);
    };
    const auto drain = [&] {
        int received = 0;
        while ((received = avcodec_receive_frame(codec.get(), samples.get())) >= 0)
            convert(samples.get());
        if (received != AVERROR(EAGAIN) && received != AVERROR_EOF)
            Fail(url, Reason(received));
    };
    for (int read = 0; (read = av_read_frame(input.get(), packet.get())) != AVERROR_EOF;) {
        if (read < 0)
            Fail(url, Reason(read));
        const int sent = packet->stream_index == stream ? avcodec_send_packet(codec.get(), packet.get()) : 0;
        av_packet_unref(packet.get());
        if (sent < 0 && sent != AVERROR(EAGAIN))
            Fail(url, Reason(sent));
        drain();
    }
    // The order matters: the null packet makes the decoder give up its last frames, and the
    // resampler's remainder comes after those.
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    convert(nullptr);
    sound->frames = static_cast<std::int64_t>(sound->samples.size() / channels);
    if (sound->frames == 0)
        return nullptr;
    return sound;
}

std::optional<double> VideoDecoder::NextFrame(std::span<std::uint8_t> rgba) {
    Impl& impl = *m_impl;
    const int width = Width(), height = Height();
    if (rgba.size() < static_cast<std::size_t>(width) * height * 4)
        throw ArgumentException("The picture does not fit.", "rgba");
    if (!impl.Decode()) {
        // The last picture's time is its start, so an intact stream of 10 s at 25 a second ends at
        // 9.96. The margin is 2.5 / 25 = 0.1 s: a stream that stops before 9.9 counts as cut
        // short. Without a known length there is nothing to compare.
        if (impl.length > 0 && impl.lastTime + SHORTFALL_FRAMES / impl.frameRate < impl.length)
            Fail(impl.url, Format("it stops at {0:.2f} s of its {1:.2f} s, cut short", std::max(impl.lastTime, 0.0),
                                  impl.length));
        return std::nullopt;
    }
    const AVFrame& picture = *impl.picture;
    if (picture.width <= 0 || picture.height <= 0 || picture.width > MAX_SIDE || picture.height > MAX_SIDE)
        Fail(impl.url, "a picture has no size");
    // Ownership is let go first because FFmpeg frees the old scaler itself when the size or format
    // has changed, and returns the same one otherwise; still owned, it would be freed twice.
    impl.scaler.reset(sws_getCachedContext(impl.scaler.release(), picture.width, picture.height,
                                           static_cast<AVPixelFormat>(picture.format), width, height, AV_PIX_FMT_RGBA,
                                           SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!impl.scaler)
        Fail(impl.url, "its pictures cannot be converted");
    // Written from the last row up, so that the first row in memory is the bottom one.
    std::uint8_t* const rows[4] = {rgba.data() + static_cast<std::size_t>(height - 1) * width * 4};
    // For 4 by 3 pixels, the first row goes to byte 32, the next ones to 16 and 0.
    const int strides[4] = {-width * 4};
    sws_scale(impl.scaler.get(), picture.data, picture.linesize, 0, picture.height, rows, strides);

    const std::int64_t stamp =
        picture.best_effort_timestamp != AV_NOPTS_VALUE ? picture.best_effort_timestamp : picture.pts;
    // Streams needn't start at zero: with a time base of 1/90000, a start of 180000 and a stamp of
    // 183000, the time is about 0.033 s.
    const double start = impl.input->streams[impl.stream]->start_time != AV_NOPTS_VALUE
                             ? impl.input->streams[impl.stream]->start_time * impl.timeBase
                             : 0;
    const double time = stamp != AV_NOPTS_VALUE ? stamp * impl.timeBase - start : impl.lastTime + 1 / impl.frameRate;
    // Times never go back within a pass: the player takes pictures from the front of its queue and
    // stops at the first that isn't due.
    impl.lastTime = std::max(impl.lastTime, std::isfinite(time) ? time : impl.lastTime + 1 / impl.frameRate);
    return impl.lastTime;
}

// Seeks to the key frame at or before the stream's start. The flush takes the decoder out of its
// end state, in which it would go on giving `AVERROR_EOF`; `draining` must be cleared too, or
// nothing would be read. Without the reset of `lastTime`, the new pass's times would be held at
// the old end.
void VideoDecoder::Rewind() {
    Impl& impl = *m_impl;
    if (const int error = av_seek_frame(impl.input.get(), impl.stream,
                                        impl.input->streams[impl.stream]->start_time == AV_NOPTS_VALUE
                                            ? 0
                                            : impl.input->streams[impl.stream]->start_time,
                                        AVSEEK_FLAG_BACKWARD);
        error < 0)
        Fail(impl.url, Reason(error));
    avcodec_flush_buffers(impl.codec.get());
    impl.draining = false;
    impl.lastTime = -1;
}

}  // namespace velk
