/*
 * Draws and encodes a short test clip straight into an MP4 file through FFmpeg. Write opens both
 * encoders, writes the header, then feeds pictures and sound in step through Output::Encode, and
 * at last drains the encoders before the trailer. FFmpeg's negative results become exceptions
 * through Check, and Output releases what it holds on either way out.
 */
#include "bar_clip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace velk::sample {
namespace {

constexpr int SAMPLE_RATE = 48000;
constexpr float TONE_AMPLITUDE = 0.5f;

void Check(int result, const char* what) {
    if (result < 0) {
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, reason, sizeof reason);
        throw std::runtime_error(std::string(what) + ": " + reason);
    }
}

// Its members start out null or freshly allocated, and FFmpeg's free functions accept null, so a
// half-built output can be destroyed. The file is closed before the format context that holds its
// pb.
struct Output {
    ~Output() {
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        av_frame_free(&frame);
        av_packet_free(&packet);
        if (file && file->pb)
            avio_closep(&file->pb);
        avformat_free_context(file);
    }

    /// Sends a frame, or the end, and writes every packet that comes out.
    void Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* picture) {
        Check(avcodec_send_frame(codec, picture), "encoding");
        // A negative result ends the loop, for instance when the encoder wants more input. One
        // frame may yield no packet or several.
        while (avcodec_receive_packet(codec, packet) >= 0) {
            // The muxer may choose its own time base when the header is written. With 1/15360,
            // picture 15 of 30 a second goes from 15 to 7680, still half a second.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, ready for the next round.
            Check(av_interleaved_write_frame(file, packet), "writing");
        }
    }

    AVFormatContext* file = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
};

template <class Configure>
AVCodecContext* OpenEncoder(Output& output, AVCodecID id, Configure configure, AVStream*& stream) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec)
        throw std::runtime_error("no encoder for the clip");
    AVCodecContext* context = avcodec_alloc_context3(codec);
    // Settings and the global header flag have to be in place before the encoder opens; the
    // stream's parameters are copied afterwards, as opening fills some of them in.
    configure(*context);
    if (output.file->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    Check(avcodec_open2(context, codec, nullptr), "opening an encoder");
    stream = avformat_new_stream(output.file, nullptr);
    Check(avcodec_parameters_from_context(stream->codecpar, context), "describing a stream");
    stream->time_base = context->time_base;
    return context;
}

}  // namespace

double BarClip::BarMiddle(double time) const {
    // With the defaults the middle runs from 8 at 0 s through 160 at 1 s to 312 at 2 s, so the bar
    // stays wholly inside the picture. Times outside the clip are clamped to its ends.
    return barWidth / 2.0 + (width - barWidth) * std::clamp(time / seconds, 0.0, 1.0);
}

void BarClip::Write(const std::string& path) const {
    av_log_set_level(AV_LOG_ERROR);
    Output output;
    Check(avformat_alloc_output_context2(&output.file, nullptr, "mp4", path.c_str()), "making the file");
    AVStream *pictures = nullptr, *sound = nullptr;
    output.video = OpenEncoder(
        output, AV_CODEC_ID_MPEG4,
        [this](AVCodecContext& context) {
            context.width = width;
            context.height = height;
            context.time_base = {1, FRAME_RATE};
            context.framerate = {FRAME_RATE, 1};
            context.pix_fmt = AV_PIX_FMT_YUV420P;
            context.bit_rate = 400'000;
            context.gop_size = FRAME_RATE / 2;
        },
        pictures);
    output.audio = OpenEncoder(
        output, AV_CODEC_ID_AAC,
        [](AVCodecContext& context) {
            context.sample_fmt = AV_SAMPLE_FMT_FLTP;
            context.sample_rate = SAMPLE_RATE;
            context.ch_layout = AV_CHANNEL_LAYOUT_MONO;
            context.bit_rate = 96'000;
            context.time_base = {1, SAMPLE_RATE};
        },
        sound);
    Check(avio_open(&output.file->pb, path.c_str(), AVIO_FLAG_WRITE), "opening the file");
    Check(avformat_write_header(output.file, nullptr), "writing the header");

    AVFrame* picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = width;
    picture->height = height;
    Check(av_frame_get_buffer(picture, 0), "making a picture");
    AVFrame* samples = output.frame;
    samples->format = AV_SAMPLE_FMT_FLTP;
    samples->sample_rate = SAMPLE_RATE;
    // The frame size is known only once the AAC encoder is open.
    samples->nb_samples = output.audio->frame_size;
    samples->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    Check(av_frame_get_buffer(samples, 0), "making samples");

    const auto frames = static_cast<int>(std::lround(seconds * FRAME_RATE));
    const auto totalSamples = static_cast<std::int64_t>(std::lround(seconds * SAMPLE_RATE));
    // Counts samples over the whole clip, and serves as time stamp and as the sine's phase, so the
    // tone runs on without a jump between frames.
    std::int64_t written = 0;
    for (int i = 0; i < frames; ++i) {
        // The encoder may still hold the last picture's buffer; this gives the frame one of its
        // own if so.
        Check(av_frame_make_writable(picture), "writing a picture");
        const double middle = BarMiddle(static_cast<double>(i) / FRAME_RATE);
        // Tests pixel centres: with the middle at 8 and a width of 16, columns 0 to 15 are white.
        // Rows are linesize bytes apart, which may be more than the width.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture->data[0][y * picture->linesize[0] + x] = std::abs(x + 0.5 - middle) < barWidth / 2.0 ? 235 : 16;
        // The two colour planes have half the width and height, and 128 in both means no colour.
        for (int plane = 1; plane < 3; ++plane)
            for (int y = 0; y < height / 2; ++y)
                std::fill_n(picture->data[plane] + y * picture->linesize[plane], width / 2, 128);
        picture->pts = i;
        output.Encode(output.video, pictures, picture);

        // The sound keeps up with the pictures.
        for (const std::int64_t until =
                 std::min(totalSamples, static_cast<std::int64_t>(i + 1) * SAMPLE_RATE / FRAME_RATE);
             written < until; written += samples->nb_samples) {
            // With 1024 samples a frame, the first picture asks for 1600 samples and gets two
            // frames, 2048. The second asks for 3200 and gets two more. The last frame is whole
            // even if it passes the clip's end.
            Check(av_frame_make_writable(samples), "writing samples");
            auto* out = reinterpret_cast<float*>(samples->data[0]);
            for (int s = 0; s < samples->nb_samples; ++s)
                out[s] = TONE_AMPLITUDE * static_cast<float>(std::sin(2 * std::numbers::pi * toneHertz *
                                                                      static_cast<double>(written + s) / SAMPLE_RATE));
            samples->pts = written;
            output.Encode(output.audio, sound, samples);
        }
    }
    av_frame_free(&picture);
    // A null frame makes an encoder give up the packets it still holds; they must be written
    // before the trailer.
    output.Encode(output.video, pictures, nullptr);
    output.Encode(output.audio, sound, nullptr);
    Check(av_write_trailer(output.file), "finishing the file");
}

}  // namespace velk::sample
