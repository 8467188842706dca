/*
 * Keeps texture pixels in processor memory for the device, and recycles render targets. A
 * Texture2D holds its levels end to end in one buffer, which Reset sizes from the dimensions,
 * format and mip choice. Pixel calls go through Read and Write, which find their bytes with
 * OffsetOf, where unreadable and compressed textures are refused. After edits Apply marks the
 * asset changed, and LevelData hands out the bytes of a level. Released render textures wait in a
 * pool that both GetTemporary overloads search.
 */
#include "runtime/graphics/resources/texture.h"

#include <bit>

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/device/graphics_device.h"

namespace velk {
namespace {

constexpr std::size_t ASTC_BLOCK_BYTES = 16;
constexpr std::size_t MAX_POOLED_TARGETS = 16;

// An uncompressed pixel counts as a block of one, so LevelSize needs one formula for all formats.
// An ASTC block takes 128 bits whatever its side.
std::size_t BytesPerBlock(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return 1;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::RGBA32: return 4;
        default: return ASTC_BLOCK_BYTES;
    }
}

int Wrapped(int coordinate, int size, WrapMode mode) {
    switch (mode) {
        // The remainder of a negative number is negative, hence the second step: with a size of 4,
        // -1 stays -1, becomes 3 and remains 3.
        case WrapMode::Repeat: return (coordinate % size + size) % size;
        case WrapMode::MirroredRepeat: {
            // Every other copy runs backwards: -1 shows 0, size shows size - 1.
            const int place = (coordinate % (2 * size) + 2 * size) % (2 * size);
            // With a size of 4, coordinate 5 falls in the backward half of the run of 8 and shows
            // pixel 2.
            return place < size ? place : 2 * size - 1 - place;
        }
        default: return Math::Clamp(coordinate, 0, size - 1);
    }
}

// Targets lie in order of release, the oldest at the front. One that is lent out is not in the
// list.
std::vector<Ref<RenderTexture>>& FreeTargets() {
    static Immortal<std::vector<Ref<RenderTexture>>> targets;
    return *targets;
}

}  // namespace

VELK_REGISTER_ENUM(TextureFormat, "TextureFormat",
                   {{"Alpha8", TextureFormat::Alpha8},
                    {"RGB24", TextureFormat::RGB24},
                    {"RGBA32", TextureFormat::RGBA32},
                    {"ASTC_4x4", TextureFormat::ASTC_4x4},
                    {"ASTC_5x5", TextureFormat::ASTC_5x5},
                    {"ASTC_6x6", TextureFormat::ASTC_6x6},
                    {"ASTC_8x8", TextureFormat::ASTC_8x8},
                    {"ASTC_10x10", TextureFormat::ASTC_10x10},
                    {"ASTC_12x12", TextureFormat::ASTC_12x12}});
VELK_REGISTER_ENUM(FilterMode, "FilterMode", {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}});
VELK_REGISTER_ENUM(WrapMode, "WrapMode",
                   {{"Clamp", WrapMode::Clamp},
                    {"Repeat", WrapMode::Repeat},
                    {"MirroredRepeat", WrapMode::MirroredRepeat}});
VELK_REGISTER_TYPE(TextureSampler, "TextureSampler")
    .Field("filterMode", &TextureSampler::filterMode)
    .Field("wrapU", &TextureSampler::wrapU)
    .Field("wrapV", &TextureSampler::wrapV);
VELK_REGISTER_TYPE(Texture, "Texture").Base<Asset>();
VELK_REGISTER_TYPE(Texture2D, "Texture2D").Base<Texture>();
VELK_REGISTER_TYPE(RenderTexture, "RenderTexture").Base<Texture>();
VELK_REGISTER_TYPE(Texture2DArray, "Texture2DArray").Base<Texture>();

void Texture::SetSize(int width, int height) {
    // Checked first, so a size that throws leaves the old one in place.
    Bitmap::CheckSize(width, height);
    m_width = width;
    m_height = height;
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool withMips)
    : Texture(width, height), m_format(format), m_withMips(withMips) {
    Reset(width, height, format);
}

// Starts as a single pixel, since Assign settles the real size and format.
Texture2D::Texture2D(const Bitmap& bitmap) : Texture2D(1, 1) {
    Assign(bitmap);
}

namespace {

// Makes the texture on the first call and returns the same one afterwards, so a write to it shows
// for everyone who uses it.
Ref<Texture2D> OnePixel(Ref<Texture2D>& texture, Color32 color) {
    return texture ? texture : texture = MakeRef<Texture2D>(Bitmap{1, 1, true, {color}});
}

}  // namespace

Ref<Texture2D> Texture2D::White() {
    static Ref<Texture2D> texture;
    return OnePixel(texture, {255, 255, 255, 255});
}

Ref<Texture2D> Texture2D::Black() {
    static Ref<Texture2D> texture;
    return OnePixel(texture, {0, 0, 0, 255});
}

Ref<Texture2D> Texture2D::Grey() {
    static Ref<Texture2D> texture;
    return OnePixel(texture, {128, 128, 128, 255});
}

// 0.5 raised to 1 / 2.2: the shaders light in gamma space.
Ref<Texture2D> Texture2D::LinearGrey() {
    static Ref<Texture2D> texture;
    return OnePixel(texture, {186, 186, 186, 255});
}

Ref<Texture2D> Texture2D::Red() {
    static Ref<Texture2D> texture;
    return OnePixel(texture, {255, 0, 0, 255});
}

// Normal maps store -1 to 1 as 0 to 255, so 128 is about 0 for x and y, and 255 is 1 for z.
Ref<Texture2D> Texture2D::FlatNormal() {
    static Ref<Texture2D> texture;
    return OnePixel(texture, {128, 128, 255, 255});
}

int Texture2D::BlockSide(TextureFormat format) {
    // The order must match the enum: ASTC_6x6 is 50, two past ASTC_4x4, which gives side 6.
    // Uncompressed formats have lower numbers and a negative index.
    constexpr int ASTC_SIDES[] = {4, 5, 6, 8, 10, 12};
    const int index = static_cast<int>(format) - static_cast<int>(TextureFormat::ASTC_4x4);
    return index < 0 ? 1 : At(ASTC_SIDES, index);
}

// Levels halve until the longer side is 1: 256 by 64 has 9, as 256 needs 9 bits.
int Texture2D::MipCount() const {
    return m_withMips ? static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(Width(), Height())))) : 1;
}

std::size_t Texture2D::LevelSize(int level) const {
    const auto blocks = [level, side = BlockSide(m_format)](int size) {
        // Partly filled blocks count whole: 100 pixels in ASTC_6x6 take 17 blocks. The shorter
        // side stays at 1 while the longer one goes on halving.
        return (std::max(size >> level, 1) + side - 1) / side;
    };
    return BytesPerBlock(m_format) * blocks(Width()) * blocks(Height());
}

// Skips the larger levels: a 4 by 4 RGBA32 texture with mips has levels of 64, 16 and 4 bytes, so
// level 2 starts at 80. The caller keeps `level` from 0 to below MipCount.
ByteView Texture2D::LevelData(int level) const {
    std::size_t offset = 0;
    for (int larger = 0; larger < level; ++larger)
        offset += LevelSize(larger);
    return ByteView(m_data).subspan(offset, LevelSize(level));
}

void Texture2D::Reset(int width, int height, TextureFormat format) {
    // Size and format must be set before the count, because MipCount and LevelSize read them from
    // the members.
    SetSize(width, height);
    m_format = format;
    m_readable = true;
    std::size_t size = 0;
    for (int level = 0; level < MipCount(); ++level)
        size += LevelSize(level);
    m_data.assign(size, 0);
}

void Texture2D::Assign(const Bitmap& bitmap) {
    Reset(bitmap.width, bitmap.height, bitmap.hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    Paste(bitmap, 0, 0);
    Apply();
}

// Guards access to single pixels; the comparison relies on the ASTC formats having the highest
// numbers. Offsets count from the start of the buffer, where the largest level lies, so Read and
// Write reach that level alone. Callers keep x and y in range.
std::size_t Texture2D::OffsetOf(int x, int y) const {
    if (!m_readable || m_format >= TextureFormat::ASTC_4x4)
        throw InvalidOperationException("The pixels of the texture '" + Name() + "' cannot be reached.");
    return (static_cast<std::size_t>(y) * Width() + x) * BytesPerBlock(m_format);
}

Color32 Texture2D::Read(int x, int y) const {
    const std::uint8_t* pixel = &m_data[OffsetOf(x, y)];
    if (m_format == TextureFormat::Alpha8)
        return {255, 255, 255, pixel[0]};
    return {pixel[0], pixel[1], pixel[2], m_format == TextureFormat::RGBA32 ? pixel[3] : std::uint8_t{255}};
}

void Texture2D::Write(int x, int y, Color32 color) {
    // Comes before OffsetOf, so a write outside is dropped without throwing, even when the pixels
    // can't be reached.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    // Alpha8 copies only the first byte, so that slot holds its alpha; RGB24 copies three and
    // RGBA32 four.
    const std::uint8_t channels[] = {m_format == TextureFormat::Alpha8 ? color.a : color.r, color.g, color.b, color.a};
    const std::size_t offset = OffsetOf(x, y);
    std::copy_n(channels, std::min(BytesPerBlock(m_format), sizeof channels), &m_data[offset]);
}

Color Texture2D::GetPixel(int x, int y) const {
    return Read(Wrapped(x, Width(), wrapMode), Wrapped(y, Height(), wrapMode)).ToColor();
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Keeps the floor within the range of int, with room for the neighbour at + 1.
    constexpr float FAR_OUTSIDE = 1e9f;
    // Pixel centres lie at halves: in a width of 4, u = 0.5 gives x = 1.5, an even mix of pixels 1
    // and 2. Past an edge, GetPixel picks the neighbour by the wrap mode.
    const float x = Math::Clamp(u * Width() - 0.5f, -FAR_OUTSIDE, FAR_OUTSIDE);
    const float y = Math::Clamp(v * Height() - 0.5f, -FAR_OUTSIDE, FAR_OUTSIDE);
    const int left = Math::FloorToInt(x), bottom = Math::FloorToInt(y);
    const auto row = [&](int at) { return Math::Lerp(GetPixel(left, at), GetPixel(left + 1, at), x - left); };
    return Math::Lerp(row(bottom), row(bottom + 1), y - bottom);
}

void Texture2D::SetPixel(int x, int y, Color color) {
    Write(x, y, Color32::From(color));
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    // Checked before the first write, so too few colours change nothing; extra ones are ignored.
    if (std::ssize(colors) < Width() * Height())
        throw ArgumentException("There are fewer colours than pixels.", "colors");
    for (int i = 0; i < Width() * Height(); ++i)
        SetPixel(i % Width(), i / Width(), colors[i]);
}

void Texture2D::Paste(const Bitmap& bitmap, int x, int y) {
    // The loops stop at the right and top edges. Write drops what lies left of or below the
    // texture, so x and y may be negative.
    for (int row = 0; row < bitmap.height && y < Height(); ++row)
        for (int column = 0; column < bitmap.width && x < Width(); ++column)
            Write(x + column, y + row, bitmap.PixelAt(column, row));
}

void Texture2D::ReadPixels(Rect area, int x, int y) {
    Paste(GraphicsDevice::Current().ReadPixels(RenderTexture::Active, area), x, y);
}

bool Texture2D::LoadImage(ByteView file) {
    try {
        // Decode finishes before Assign touches the texture, so bytes it throws for leave the old
        // pixels.
        Assign(Bitmap::Decode(file));
        return true;
    } catch (const Exception&) {
        return false;
    }
}

Bitmap Texture2D::ToBitmap() const {
    Bitmap bitmap = Bitmap::OfSize(Width(), Height());
    bitmap.hasAlpha = m_format != TextureFormat::RGB24;
    for (int i = 0; i < Width() * Height(); ++i)
        bitmap.pixels[i] = Read(i % Width(), i / Width());
    return bitmap;
}

// Only readability is checked, so compressed blocks can be reached here, unlike through OffsetOf.
const Bytes& Texture2D::RawData() const {
    if (!m_readable)
        throw InvalidOperationException("The texture '" + Name() + "' is no longer readable.");
    return m_data;
}

std::span<std::uint8_t> Texture2D::RawDataToWrite() {
    RawData();
    return m_data;
}

void Texture2D::LoadRawData(ByteView data) {
    const std::size_t count = std::min(data.size(), RawData().size());
    // The fill starts where the copy ended: 10 bytes given for 16 leave 6 zeros. The buffer keeps
    // its size.
    std::fill(std::copy_n(data.begin(), count, m_data.begin()), m_data.end(), 0);
}

void Texture2D::Apply(bool makeUnreadable) {
    // Works one way: a later Apply can't make the texture readable again, but Reset does. The
    // bytes stay, so LevelData still works.
    m_readable &= !makeUnreadable;
    MarkChanged();
}

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format, int slices)
    : Texture(width, height), m_format(format), m_slices(slices) {
    if (slices < 1 || slices > 256)
        throw ArgumentException("A render texture has from 1 to 256 slices.", "slices");
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : RenderTexture(descriptor.width, descriptor.height,
                    SupportsFormat(descriptor.format) ? descriptor.format : RenderTextureFormat::Default,
                    descriptor.slices) {
    // Tests the member, not the descriptor, as an unsupported format has been replaced by now.
    // Depth gets 24 bits whatever was asked for.
    m_depthBits = m_format == RenderTextureFormat::Depth ? 24 : std::max(descriptor.depthBits, 0);
    m_samples = IsArray() || !HasColor() ? 1 : std::clamp(descriptor.msaaSamples, 1, 16);
    filterMode = descriptor.filterMode;
    wrapMode = descriptor.wrapMode;
}

bool RenderTexture::SupportsFormat(RenderTextureFormat format) {
    return GraphicsDevice::Current().SupportsRenderTextureFormat(format);
}

RenderTextureDescriptor RenderTexture::Descriptor() const {
    // The order must follow the struct's fields; slices and samples are both ints, so swapping
    // them would still compile.
    return {Width(), Height(), m_depthBits, m_format, filterMode, wrapMode, m_slices, m_samples};
}

Ref<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    auto& free = FreeTargets();
    RenderTextureDescriptor wanted = descriptor;
    // Adjusts the request as the descriptor constructor does. Otherwise an array asked for with 4
    // samples, which is made with 1, would never match a pooled target.
    if (!SupportsFormat(wanted.format))
        wanted.format = RenderTextureFormat::Default;
    const bool wantsDepth = wanted.depthBits > 0 || wanted.format == RenderTextureFormat::Depth;
    const int samples =
        wanted.slices > 1 || wanted.format == RenderTextureFormat::Depth ? 1 : std::clamp(wanted.msaaSamples, 1, 16);
    // Filter and wrap are set on taking, so they don't decide which one fits.
    const auto found = std::ranges::find_if(free, [&](const Ref<RenderTexture>& target) {
        return target && target->Width() == wanted.width && target->Height() == wanted.height &&
               target->Format() == wanted.format && target->Slices() == wanted.slices &&
               target->HasDepth() == wantsDepth && target->AntiAliasing() == samples;
    });
    if (found == free.end())
        return MakeRef<RenderTexture>(wanted);
    // This copy keeps the target alive through the erase.
    const Ref<RenderTexture> target = *found;
    free.erase(found);
    target->filterMode = descriptor.filterMode;
    target->wrapMode = descriptor.wrapMode;
    return target;
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, RenderTextureFormat format) {
    auto& free = FreeTargets();
    const auto found = std::ranges::find_if(free, [&](const Ref<RenderTexture>& target) {
        // Fits what the plain constructor makes: one slice, with depth, one sample.
        return target && target->Width() == width && target->Height() == height && target->Format() == format &&
               !target->IsArray() && target->HasDepth() && target->AntiAliasing() == 1;
    });
    if (found == free.end())
        return MakeRef<RenderTexture>(width, height, format);
    const Ref<RenderTexture> target = *found;
    free.erase(found);
    // Back to a new texture's defaults, as the last user may have changed them.
    target->filterMode = FilterMode::Bilinear;
    target->wrapMode = WrapMode::Clamp;
    return target;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    auto& free = FreeTargets();
    // A target listed twice could be lent to two users at once.
    if (!texture || std::ranges::find(free, texture) != free.end())
        return;
    // Drops the target that has waited longest; other holders keep theirs.
    if (free.size() == MAX_POOLED_TARGETS)
        free.erase(free.begin());
    free.push_back(texture);
}

Texture2DArray::Texture2DArray(int width, int height, int slices) : Texture(width, height) {
    if (slices < 1 || slices > 256)
        throw ArgumentException("A texture array has from 1 to 256 slices.", "slices");
    m_slices.assign(static_cast<std::size_t>(slices), Bitmap::OfSize(width, height));
}

void Texture2DArray::SetSlice(int slice, const Bitmap& bitmap) {
    if (bitmap.width != Width() || bitmap.height != Height())
        throw ArgumentException("A slice must have the size of the texture array.", "bitmap");
    m_slices[CheckSlice(slice)] = bitmap;
}

std::size_t Texture2DArray::CheckSlice(int slice) const {
    // Negatives are refused before the cast, which would turn them into huge indices.
    if (slice < 0 || slice >= Slices())
        throw ArgumentOutOfRangeException("The texture array has no such slice.", "slice");
    return static_cast<std::size_t>(slice);
}

}  // namespace velk
