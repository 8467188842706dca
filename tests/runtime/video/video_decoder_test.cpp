extern "C" {
#include <libavcodec/avcodec.h>
}

#include <gtest/gtest.h>

#include "base/io/file.h"
#include "runtime/video/video_decoder.h"
#include "tests/support/temp_folder.h"

namespace velk {
namespace {

/// A raw MPEG-4 stream of `count` grey pictures at 30 a second, `brightness` its luma.
Bytes RawStream(int width, int height, int count, int brightness) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->width = width;
    context->height = height;
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->time_base = {1, 30};
    context->framerate = {30, 1};
    context->gop_size = 10;
    EXPECT_EQ(avcodec_open2(context, codec, nullptr), 0);
    AVFrame* picture = av_frame_alloc();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = width;
    picture->height = height;
    EXPECT_EQ(av_frame_get_buffer(picture, 0), 0);
    AVPacket* packet = av_packet_alloc();
    Bytes stream;
    // One sent picture can yield no packet or several, so the loop drains until the encoder
    // reports a negative code, either for wanting more input or for the end.
    const auto encode = [&](const AVFrame* frame) {
        EXPECT_EQ(avcodec_send_frame(context, frame), 0);
        while (avcodec_receive_packet(context, packet) >= 0) {
            stream.insert(stream.end(), packet->data, packet->data + packet->size);
            av_packet_unref(packet);
        }
    };
    for (int i = 0; i < count; ++i) {
        // The encoder may still hold a reference to the buffer of the previous picture; this gives
        // the frame its own copy before the planes are overwritten.
        EXPECT_EQ(av_frame_make_writable(picture), 0);
        // Rows are filled one by one because linesize may exceed the visible width. At 64x48, luma
        // takes 48 rows of 64 bytes and each chroma plane 24 rows of 32, where 128 means no
        // colour.
        for (int plane = 0; plane < 3; ++plane)
            for (int row = 0; row < (plane == 0 ? height : height / 2); ++row)
                std::fill_n(picture->data[plane] + row * picture->linesize[plane], plane == 0 ? width : width / 2,
                            static_cast<std::uint8_t>(plane == 0 ? brightness : 128));
        picture->pts = i;
        encode(picture);
    }
    // A null frame starts the flush, bringing out packets the encoder still holds; no picture can
    // be sent after it.
    encode(nullptr);
    av_packet_free(&packet);
    av_frame_free(&picture);
    avcodec_free_context(&context);
    return stream;
}

TEST(VideoDecoder, AStreamThatChangesSizeIsScaledToItsFirstPictures) {
    const test::TempFolder folder;
    // The brightness tells the parts apart: the check against 150 at the end lies between 60 and
    // 200.
    Bytes file = RawStream(64, 48, 10, 60);
    const Bytes larger = RawStream(128, 96, 10, 200);
    file.insert(file.end(), larger.begin(), larger.end());
    const std::string path = folder.Path() + "/resized.m4v";
    File::Replace(path, file);

    VideoDecoder decoder(path);
    ASSERT_EQ(decoder.Width(), 64);
    ASSERT_EQ(decoder.Height(), 48);
    // Four bytes a pixel makes 12288, while an unscaled 128x96 picture would need 49152.
    std::vector<std::uint8_t> rgba(64 * 48 * 4);
    int pictures = 0;
    while (decoder.NextFrame(rgba)) {
        ++pictures;
        EXPECT_EQ(decoder.Width(), 64);
        EXPECT_EQ(decoder.Height(), 48);
    }
    EXPECT_EQ(pictures, 20);
    // The last picture, of the larger part, fills the whole buffer.
    for (const std::size_t at : {std::size_t{0}, rgba.size() / 2, rgba.size() - 4})
        EXPECT_GT(rgba[at], 150) << at;
}

}  // namespace
}  // namespace velk
