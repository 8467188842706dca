#pragma once

#include <span>

#include "base/math/shapes.h"
#include "runtime/graphics/resources/bitmap.h"
#include "runtime/graphics/resources/gpu_asset.h"

namespace velk {

/// The numbers appear in stored data.
enum class TextureFormat {
    Alpha8 = 1,
    RGB24 = 3,
    RGBA32 = 4,
    ASTC_4x4 = 48,
    ASTC_5x5,
    ASTC_6x6,
    ASTC_8x8,
    ASTC_10x10,
    ASTC_12x12,
};

enum class FilterMode { Point, Bilinear };
/// Outside 0 to 1 a coordinate takes the edge, starts again, or runs back and forth (0 to 1, then 1 to 0...).
enum class WrapMode { Clamp, Repeat, MirroredRepeat };

/// How a material samples the texture in one of its slots, in place of the texture's own filter and wrap.
struct TextureSampler {
    FilterMode filterMode = FilterMode::Bilinear;
    /// Across and up.
    WrapMode wrapU = WrapMode::Repeat;
    WrapMode wrapV = WrapMode::Repeat;

    bool operator==(const TextureSampler&) const = default;
};

/// Anything that a shader can sample. Its origin is the bottom left.
class Texture : public GpuAsset {
public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    float mipBias = 0;

protected:
    /// Throws as `Bitmap::OfSize` does.
    Texture(int width, int height) { SetSize(width, height); }
    void SetSize(int width, int height);

private:
    int m_width = 0;
    int m_height = 0;
};

/// A texture whose pixels the processor writes. Changes are drawn once `Apply` has been called.
///
/// Compressed blocks are never decoded: pixel access to them, or to a texture made unreadable, throws
/// `InvalidOperationException`.
class Texture2D final : public Texture {
public:
    /// All zeros.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool withMips = false);
    explicit Texture2D(const Bitmap& bitmap);

    static Ref<Texture2D> White();
    static Ref<Texture2D> Black();
    /// Half of full in every channel, opaque.
    static Ref<Texture2D> Grey();
    /// What reads as half of full once a shader takes it for a linear value.
    static Ref<Texture2D> LinearGrey();
    static Ref<Texture2D> Red();
    /// A normal map with every normal straight out of the surface.
    static Ref<Texture2D> FlatNormal();
    /// The pixels along a block's side; 1 for the uncompressed formats.
    static int BlockSide(TextureFormat format);

    TextureFormat GetFormat() const { return m_format; }
    int MipCount() const;
    bool IsReadable() const { return m_readable; }

    /// Coordinates outside are clamped or wrapped as `wrapMode` says.
    Color GetPixel(int x, int y) const;
    /// At a point from 0 to 1.
    Color GetPixelBilinear(float u, float v) const;
    /// Does nothing outside.
    void SetPixel(int x, int y, Color color);
    /// Row by row. Throws `ArgumentException` when there are too few.
    void SetPixels(std::span<const Color> colors);
    /// Whatever does not fit is left out.
    void Paste(const Bitmap& bitmap, int x, int y);
    /// Pastes an area of the active render texture, or else of the screen.
    void ReadPixels(Rect area, int x = 0, int y = 0);

    /// Takes the size, format and pixels of a PNG or JPEG, and applies them. False, and no change, for bad bytes.
    bool LoadImage(ByteView file);
    Bitmap ToBitmap() const;

    /// All levels, the largest first.
    const Bytes& RawData() const;
    /// What is beyond the last level is ignored; what is missing becomes zeros.
    void LoadRawData(ByteView data);

    void Apply(bool makeUnreadable = false);

    /// Another size in the same format, all zeros; the memory is reused when it is large enough.
    void Reinitialize(int width, int height) { Reset(width, height, m_format); }
    /// All levels, the largest first, to be written in place; `Apply` afterwards. Throws as `RawData` does.
    std::span<std::uint8_t> RawDataToWrite();

    /// For the device, readable or not.
    ByteView LevelData(int level) const;

private:
    std::size_t LevelSize(int level) const;
    void Reset(int width, int height, TextureFormat format);
    void Assign(const Bitmap& bitmap);
    std::size_t OffsetOf(int x, int y) const;
    Color32 Read(int x, int y) const;
    void Write(int x, int y, Color32 color);

    TextureFormat m_format;
    bool m_withMips;
    bool m_readable = true;
    Bytes m_data;
};

/// What a render texture holds for each pixel.
enum class RenderTextureFormat {
    /// 8 bits a channel, with depth and stencil.
    ARGB32,
    Default = ARGB32,
    /// Depth alone, which shaders sample as a shadow map.
    Depth,
    R8,
    R8Signed,
    RG16,
    ARGB4444,
    /// 16-bit floats, which hold values above 1.
    ARGBHalf,
};

/// All that a render texture is made from; two textures with equal descriptors can stand in for each other.
struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    /// 0 for none; anything above 0 gives 24 bits and a stencil. A `Depth` texture is all depth.
    int depthBits = 24;
    RenderTextureFormat format = RenderTextureFormat::Default;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    int slices = 1;
    /// Samples a pixel: above 1 the texture is drawn multisampled and resolved when it is read. Arrays and depth
    /// textures take one.
    int msaaSamples = 1;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// A texture that is drawn into. A texture with more than one slice is an array, drawn into a slice at a time.
class RenderTexture final : public Texture {
public:
    /// Throws `ArgumentException` for fewer than 1 or more than 256 slices.
    RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::ARGB32, int slices = 1);
    /// A format that the device can't draw into becomes `Default`. Throws as the constructor above does.
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);

    /// What `Texture2D::ReadPixels` reads; empty for the screen.
    static inline Ref<RenderTexture> Active;

    /// From a pool, with whatever its last user drew.
    static Ref<RenderTexture> GetTemporary(int width, int height,
                                           RenderTextureFormat format = RenderTextureFormat::ARGB32);
    /// With the filter and wrap asked for.
    static Ref<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    /// Back to the pool. Empty ones and ones already there are ignored.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);
    /// Whether the current device can draw into the format.
    static bool SupportsFormat(RenderTextureFormat format);

    /// As made; the filter and wrap are those it was made with.
    RenderTextureDescriptor Descriptor() const;
    bool HasDepth() const { return m_depthBits > 0; }

    RenderTextureFormat Format() const { return m_format; }
    int Slices() const { return m_slices; }
    bool IsArray() const { return m_slices > 1; }
    bool HasColor() const { return m_format != RenderTextureFormat::Depth; }
    /// Samples a pixel; 1 unless it is multisampled.
    int AntiAliasing() const { return m_samples; }

private:
    RenderTextureFormat m_format;
    int m_slices;
    int m_depthBits = 24;
    int m_samples = 1;
};

/// Slices of one size that a shader samples as one texture, by slice number. Changes are drawn once applied.
class Texture2DArray final : public Texture {
public:
    /// All zeros. Throws `ArgumentException` for fewer than 1 or more than 256 slices.
    Texture2DArray(int width, int height, int slices);

    int Slices() const { return static_cast<int>(m_slices.size()); }
    /// Throws `ArgumentOutOfRangeException` for a slice that is not there.
    const Bitmap& Slice(int slice) const { return m_slices.at(CheckSlice(slice)); }
    /// Throws `ArgumentException` for a bitmap of another size.
    void SetSlice(int slice, const Bitmap& bitmap);
    void Apply() { MarkChanged(); }

private:
    std::size_t CheckSlice(int slice) const;

    std::vector<Bitmap> m_slices;
};

}  // namespace velk
