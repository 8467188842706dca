extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <unistd.h>

#include <filesystem>

#include "bar_clip.h"
#include "bench/support/comparison.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/video/video_decoder.h"

namespace velk::bench {
namespace {

/// Every picture of the clip decoded by FFmpeg directly, converted to RGBA and uploaded.
void DecodeDirectly(const std::string& path, Texture2D& texture) {
    AVFormatContext* input = nullptr;
    avformat_open_input(&input, path.c_str(), nullptr, nullptr);
    avformat_find_stream_info(input, nullptr);
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(input, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, input->streams[stream]->codecpar);
    // The case counts the calling thread's time, so decoding on helper threads would go uncounted.
    decoder->thread_count = 1;
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* picture = av_frame_alloc();
    SwsContext* scaler = nullptr;
    // Four bytes a pixel. The cast comes first so that the product is worked out in size_t.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(decoder->width) * decoder->height * 4);
    // Takes out all the pictures that are ready. One packet may yield none or several, and a
    // negative result, for more input needed or the end of the stream, ends the loop.
    const auto show = [&] {
        while (avcodec_receive_frame(decoder, picture) >= 0) {
            // Hands back the same scaler while the sizes and format stay the same, and replaces it
            // when they change. The output keeps the decoder's size, which is what the buffer was
            // sized for.
            scaler = sws_getCachedContext(scaler, picture->width, picture->height,
                                          static_cast<AVPixelFormat>(picture->format), decoder->width, decoder->height,
                                          AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            // RGBA is packed in one plane, so the other three rows and strides stay zero.
            std::uint8_t* rows[4] = {rgba.data()};
            const int strides[4] = {decoder->width * 4};
            sws_scale(scaler, picture->data, picture->linesize, 0, picture->height, rows, strides);
            texture.LoadRawData(rgba);
            texture.Apply();
        }
    };
    while (av_read_frame(input, packet) >= 0) {
        if (packet->stream_index == stream)
            avcodec_send_packet(decoder, packet);
        // The packet is reused for each read, so its data is let go here, also when it belongs to
        // another stream.
        av_packet_unref(packet);
        show();
    }
    // A null packet starts the draining: pictures the decoder still holds back come out in the
    // last show.
    avcodec_send_packet(decoder, nullptr);
    show();
    sws_freeContext(scaler);
    av_frame_free(&picture);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&input);
}

}  // namespace

VELK_BENCHMARK(VideoDecode) {
    // The process id keeps runs at the same time from writing the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("velk_bench_" + std::to_string(getpid()) + ".mp4")).string();
    sample::BarClip{.width = 1280, .height = 720, .seconds = 1}.Write(path);
    Texture2D texture(1280, 720);
    // What the player does with each picture: decoded on its worker, then copied into its texture.
    std::vector<std::uint8_t> picture(1280 * 720 * 4);
    // Opens the clip anew on each call, as the baseline does, so both sides pay for opening it.
    const auto ours = [&] {
        VideoDecoder decoder(path);
        while (decoder.NextFrame(picture)) {
            std::ranges::copy(picture, texture.RawDataToWrite().begin());
            texture.Apply();
        }
    };
    Compare({.target = 1.2}, ours, [&] { DecodeDirectly(path, texture); });
    // Only now, since each timed call opens the file again.
    std::filesystem::remove(path);
}

}  // namespace velk::bench
