/*
 * Converts PNG and JPEG files to bottom-up RGBA pixels and back, using libpng's simplified
 * interface and libjpeg. Both decoders read the header first and size the bitmap from it, so an
 * image beyond the limits is refused before its pixels are allocated. The encoders first check
 * that the pixel count matches the size. Library failures surface as `FormatException`; for JPEG,
 * `JpegErrors::Run` catches a long jump out of the C code and throws from there.
 */
#include "runtime/graphics/resources/bitmap.h"

// The JPEG header needs FILE declared first.
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <memory>

#include "base/errors.h"
#include "base/text/format.h"

namespace velk {
namespace {

constexpr int CHANNELS = sizeof(Color32);

// libpng wants the structure zeroed with its version set before the first call. The destructor
// frees the read state also when `Check` throws halfway.
struct PngImage : png_image {
    PngImage() : png_image{} { version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(this); }

    void Check(int succeeded) const {
        if (!succeeded)
            throw FormatException(Format("Bad PNG: {0}", static_cast<const char*>(message)));
    }
};

Bitmap DecodePng(ByteView file) {
    PngImage image;
    image.Check(png_image_begin_read_from_memory(&image, file.data(), file.size()));
    Bitmap bitmap = Bitmap::OfSize(image.width, image.height);
    // Must be read before the next line replaces the file's own format. Asking for RGBA makes
    // libpng supply opaque alpha where the file has none.
    bitmap.hasAlpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    image.format = PNG_FORMAT_RGBA;
    // A negative stride makes libpng write the top row last in memory, which gives the bottom-up
    // order. A width of 100 gives -400.
    image.Check(png_image_finish_read(&image, nullptr, bitmap.pixels.data(), -bitmap.width * CHANNELS, nullptr));
    return bitmap;
}

/// Turns the JPEG library's failures, which must not return, into exceptions.
class JpegErrors : public jpeg_error_mgr {
public:
    JpegErrors() {
        // Comes first because it fills in every handler, including the two replaced below.
        jpeg_std_error(this);
        error_exit = [](j_common_ptr codec) { std::longjmp(static_cast<JpegErrors*>(codec->err)->m_escape, 1); };
        // A warning means damaged data, which would otherwise come out as grey.
        emit_message = [](j_common_ptr codec, int level) {
            if (level < 0)
                codec->err->error_exit(codec);
        };
    }

    /// `calls` may hold nothing that needs a destructor.
    template <class Calls>
    void Run(Calls calls) {
        // `setjmp` returns 0 at first and 1 when `error_exit` jumps back. The jump target is good
        // only while this call of `Run` is active, so library calls that may fail go through
        // `Run`.
        if (setjmp(m_escape))
            throw FormatException(Format("Bad JPEG: {0}", jpeg_message_table[msg_code]));
        calls();
    }

private:
    std::jmp_buf m_escape;
};

JSAMPROW RowFromTop(const Bitmap& bitmap, unsigned row) {
    // The codecs count rows from the top: with a height of 10, row 0 starts at index 9 * width.
    // The `const_cast` is there for libjpeg's row type; the compressor only reads through it.
    const Color32* first = &bitmap.pixels[static_cast<std::size_t>(bitmap.height - 1 - row) * bitmap.width];
    return reinterpret_cast<JSAMPROW>(const_cast<Color32*>(first));
}

Bitmap DecodeJpeg(ByteView file) {
    JpegErrors errors;
    // Zeroed apart from `err`, so the guard's destroy call finds nothing to free if creation
    // fails.
    jpeg_decompress_struct codec{.err = &errors};
    const std::unique_ptr<jpeg_decompress_struct, decltype(&jpeg_destroy_decompress)> guard(&codec,
                                                                                            jpeg_destroy_decompress);
    errors.Run([&] {
        jpeg_create_decompress(&codec);
        jpeg_mem_src(&codec, file.data(), file.size());
        jpeg_read_header(&codec, TRUE);
    });

    // Kept outside `Run`, since it allocates and may throw, and a long jump runs no destructors.
    Bitmap bitmap = Bitmap::OfSize(codec.image_width, codec.image_height);
    bitmap.hasAlpha = false;
    // Reading the header sets a default here, so this has to come after it and before
    // decompression starts.
    codec.out_color_space = JCS_EXT_RGBA;
    errors.Run([&] {
        jpeg_start_decompress(&codec);
        while (codec.output_scanline < codec.output_height) {
            JSAMPROW row = RowFromTop(bitmap, codec.output_scanline);
            jpeg_read_scanlines(&codec, &row, 1);
        }
    });
    return bitmap;
}

void RequireWhole(const Bitmap& bitmap) {
    // Checked first, so that the `int` product below cannot overflow.
    Bitmap::CheckSize(bitmap.width, bitmap.height);
    if (std::ssize(bitmap.pixels) != bitmap.width * bitmap.height)
        throw InvalidOperationException("The bitmap's pixels do not match its size.");
}

}  // namespace

void Bitmap::CheckSize(std::int64_t width, std::int64_t height) {
    // The side limits alone are not enough: 16384 x 16384 meets them, but its 268435456 pixels
    // exceed the 67108864 allowed.
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE || width * height > MAX_PIXELS)
        throw ArgumentOutOfRangeException(Format("An image cannot be {0} x {1} pixels.", width, height));
}

Bitmap Bitmap::OfSize(std::int64_t width, std::int64_t height) {
    CheckSize(width, height);
    return {static_cast<int>(width), static_cast<int>(height), true, std::vector<Color32>(width * height)};
}

Bitmap Bitmap::Decode(ByteView file) {
    if (AsText(file).starts_with("\x89PNG"))
        return DecodePng(file);
    if (AsText(file).starts_with("\xFF\xD8"))
        return DecodeJpeg(file);
    throw FormatException("The image is neither PNG nor JPEG.");
}

Bytes Bitmap::EncodePng() const {
    RequireWhole(*this);
    Bytes samples;
    for (const Color32 pixel : pixels) {
        samples.insert(samples.end(), {pixel.r, pixel.g, pixel.b});
        if (hasAlpha)
            samples.push_back(pixel.a);
    }

    PngImage image;
    image.width = width;
    image.height = height;
    image.format = hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // An upper bound for the file; the write call replaces it with the true size, to which the
    // buffer is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Bytes file(size);
    image.Check(
        png_image_write_to_memory(&image, file.data(), &size, 0, samples.data(), -width * (hasAlpha ? 4 : 3), nullptr));
    file.resize(size);
    return file;
}

Bytes Bitmap::EncodeJpeg(int quality) const {
    RequireWhole(*this);
    JpegErrors errors;
    jpeg_compress_struct codec{.err = &errors};
    const std::unique_ptr<jpeg_compress_struct, decltype(&jpeg_destroy_compress)> guard(&codec, jpeg_destroy_compress);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    errors.Run([&] {
        jpeg_create_compress(&codec);
        codec.image_width = width;
        codec.image_height = height;
        codec.input_components = CHANNELS;
        codec.in_color_space = JCS_EXT_RGBA;
        // The defaults depend on the input colour space, which must be set by now, and they would
        // overwrite a quality set earlier.
        jpeg_set_defaults(&codec);
        jpeg_set_quality(&codec, quality, TRUE);
        jpeg_mem_dest(&codec, &data, &size);
        jpeg_start_compress(&codec, TRUE);
        while (codec.next_scanline < codec.image_height) {
            JSAMPROW row = RowFromTop(*this, codec.next_scanline);
            jpeg_write_scanlines(&codec, &row, 1);
        }
        jpeg_finish_compress(&codec);
    });
    // libjpeg allocated this with `malloc`, as `data` was null, so `free` releases it, even if the
    // copy below throws.
    const std::unique_ptr<unsigned char, void (*)(void*)> owned(data, std::free);
    return {data, data + size};
}

Color32& Bitmap::PixelAt(int x, int y) {
    // Without this test a wrong x would reach another row: with a width of 10, (12, 0) is index
    // 12, the pixel (2, 1).
    if (x < 0 || x >= width)
        ThrowIndexOutOfRange(x, width);
    return At(pixels, std::int64_t{y} * width + x);
}

}  // namespace velk
