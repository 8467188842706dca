/*
 * Turns characters into textured quads, rasterising each glyph with FreeType the first time it is
 * needed and packing it into one shared texture. A Typeface opens the same bytes in FreeType, for
 * pixels, and in HarfBuzz, for coverage and shaping, and remembers its finished glyphs. When the
 * texture runs out, glyphs come back blank until StartOverIfFull empties the packing and raises
 * the generation; each typeface notices that at its next lookup and drops what it remembered.
 * Texts built before then hold coordinates that no longer apply.
 */
#include "runtime/ui/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <unordered_map>

#include "base/immortal.h"
#include "base/io/file.h"
#include "base/text/format.h"
#include "runtime/system/log.h"
#include "runtime/system/settings.h"

namespace velk {
namespace {

constexpr int ATLAS_SIDE = 2048;
constexpr char32_t BASIC_PLANE = 0x10000;
// UNKNOWN must stay zero, since growing the coverage table fills it with zeros.
enum : std::uint8_t { UNKNOWN, HAS, LACKS };
constexpr int MAX_PIXELS_TO_THE_EM = 192;

FT_Library Library() {
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        return made;
    }();
    return library;
}

/// Packs in rows, each as tall as its tallest glyph.
struct Shelves {
    // Once a glyph finds no room, `full` stays set and even smaller ones are refused until the
    // shelves are replaced. With x at 2000, a row 30 high and a glyph 60 wide, 2060 exceeds the
    // side, so the glyph starts the next row at x 0, 30 further on.
    std::optional<Vector2Int> Reserve(int width, int height) {
        if (x + width > ATLAS_SIDE) {
            x = 0;
            y += std::exchange(rowHeight, 0);
        }
        full |= y + height > ATLAS_SIDE;
        if (full)
            return std::nullopt;
        rowHeight = std::max(rowHeight, height);
        return Vector2Int{std::exchange(x, x + width), y};
    }

    int x = 0, y = 0, rowHeight = 0;
    bool full = false;
};

struct Atlas {
    Ref<Texture2D> texture;
    Shelves shelves;
    /// Typefaces drop the glyphs that they remember from an earlier one.
    int generation = 0;
};

Atlas& TheAtlas() {
    static Immortal<Atlas> atlas;
    return *atlas;
}

/// Brightness by coverage of a premultiplied colour bitmap, shrunk to `scale` of its size by averaging.
Bitmap Brightness(const FT_Bitmap& shape, float scale) {
    const int width = std::max(1, Math::CeilToInt(shape.width * scale));
    const int height = std::max(1, Math::CeilToInt(shape.rows * scale));
    std::vector<float> sums(static_cast<std::size_t>(width) * height), counts(sums.size());
    for (unsigned row = 0; row < shape.rows; ++row) {
        for (unsigned column = 0; column < shape.width; ++column) {
            const unsigned char* pixel = shape.buffer + row * shape.pitch + column * 4;
            // At a scale of 0.5, source columns 0 and 1 both fall into column 0. The minimum keeps
            // rounding from stepping past the last row or column.
            const std::size_t to = std::min<std::size_t>(static_cast<std::size_t>(row * scale), height - 1) * width +
                                   std::min<std::size_t>(static_cast<std::size_t>(column * scale), width - 1);
            // The strongest channel stands for brightness; as the colours are premultiplied, it
            // already includes coverage, so the fourth byte is not read.
            sums[to] += std::max({pixel[0], pixel[1], pixel[2]});
            counts[to] += 1;
        }
    }
    Bitmap bitmap = Bitmap::OfSize(width, height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if (const std::size_t at = static_cast<std::size_t>(row) * width + column; counts[at] > 0)
                bitmap.PixelAt(column, row).a = static_cast<std::uint8_t>(sums[at] / counts[at] + 0.5f);
    return bitmap;
}

// A failure, a glyph without ink and a full atlas all give an empty Glyph, which the caller stores
// like any other.
GlyphAtlas::Glyph Render(FT_Face face, std::uint32_t glyph, int pixels, bool bold) {
    // A face of coloured bitmaps has only its own sizes; its glyphs are shrunk to the size asked for.
    const bool colored = !FT_IS_SCALABLE(face);
    const float strike = colored ? face->available_sizes[0].y_ppem / 64.0f : static_cast<float>(pixels);
    if ((colored ? FT_Select_Size(face, 0) : FT_Set_Pixel_Sizes(face, 0, pixels)) ||
        FT_Load_Glyph(face, glyph, colored ? FT_LOAD_COLOR : FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING))
        return {};
    // Works on the outline, so it must come before rendering. The strength is in 64ths of a pixel:
    // at 64 pixels to the em, 128 adds 2 pixels.
    if (bold && !colored)
        FT_Outline_Embolden(&face->glyph->outline, pixels * 2);
    const FT_Bitmap& shape = face->glyph->bitmap;
    // Rendering has to be the first operand, because the tests after it read the bitmap that it
    // fills in.
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) || shape.width == 0 ||
        std::max(shape.width, shape.rows) > ATLAS_SIDE / 4 || (colored && shape.pixel_mode != FT_PIXEL_MODE_BGRA))
        return {};

    const float scale = colored ? std::min(1.0f, pixels / strike) : 1;
    const Bitmap ink = colored ? Brightness(shape, scale) : Bitmap();
    const int inkWidth = colored ? ink.width : static_cast<int>(shape.width);
    const int inkHeight = colored ? ink.height : static_cast<int>(shape.rows);
    // With a clear rim, so that filtering never reaches a neighbour.
    Bitmap padded = Bitmap::OfSize(inkWidth + 2, inkHeight + 2);
    const std::optional<Vector2Int> place = TheAtlas().shelves.Reserve(padded.width, padded.height);
    if (!place)
        return {};
    // FreeType's rows run from the top and the texture's from the bottom. For ink 10 high in a
    // padded height of 12, row 0 goes to 10 and row 9 to 1, leaving 0 and 11 clear.
    for (int row = 0; row < inkHeight; ++row)
        for (int column = 0; column < inkWidth; ++column)
            padded.PixelAt(column + 1, padded.height - 2 - row).a =
                colored ? ink.PixelAt(column, row).a : shape.buffer[row * shape.pitch + column];
    GlyphAtlas::GetTexture()->Paste(padded, place->x, place->y);
    GlyphAtlas::GetTexture()->Apply();

    // Dividing by the size actually rendered gives ems. A strike of 128 shrunk for 32 pixels has a
    // unit of 32; one of 128 asked for 200 is left as it is, and the unit stays 128.
    const float unit = strike * scale;
    // The box grows by the rim of one pixel on each side, to match the padded bitmap that the
    // texture coordinates cover.
    const float left = face->glyph->bitmap_left * scale - 1, top = face->glyph->bitmap_top * scale + 1;
    return {{left / unit, (top - padded.height) / unit, padded.width / unit, padded.height / unit},
            {static_cast<float>(place->x) / ATLAS_SIDE, static_cast<float>(place->y) / ATLAS_SIDE,
             static_cast<float>(padded.width) / ATLAS_SIDE, static_cast<float>(padded.height) / ATLAS_SIDE}};
}

}  // namespace

struct Typeface::Face {
    ~Face() {
        hb_font_destroy(shaper);
        FT_Done_Face(handle);
    }

    FT_Face handle = nullptr;
    hb_font_t* shaper = nullptr;
    std::unordered_map<std::uint64_t, GlyphAtlas::Glyph> glyphs;
    int generation = 0;
    /// Whether it has each character of the basic plane, once asked.
    std::vector<std::uint8_t> coverage;
};

Typeface& Typeface::Of(const Ref<FontAsset>& font) {
    if (!font) {
        // Declared before the typeface and kept for good, because the face goes on reading these
        // bytes.
        static Immortal<Bytes> file(File::ReadBytes(Settings::Get("ui.font", SYSTEM_FONT_FILE)));
        static Immortal<Typeface> system(*file);
        return *system;
    }
    if (!font->parsed) {
        try {
            font->parsed = std::make_shared<Typeface>(font->GetBytes());
        } catch (const FormatException&) {
            Log::Error(Format("The font '{0}' cannot be read.", font->Name()));
            // A shared pointer without an owner: it points to the system's typeface and never
            // deletes it. Storing it also means that an unreadable font is parsed and reported
            // once.
            font->parsed = std::shared_ptr<Typeface>(std::shared_ptr<void>(), &Of({}));
        }
    }
    return *font->parsed;
}

Typeface* Typeface::Fallback() {
    // The outcome is settled at the first call, failure included, so a missing file is neither
    // read nor reported again.
    static Typeface* const fallback = []() -> Typeface* {
        const std::string path = Settings::Get("ui.emojiFont", EMOJI_FONT_FILE);
        try {
            static Immortal<Bytes> file(File::ReadBytes(path));
            static Immortal<Typeface> face(*file);
            return &*face;
        } catch (const Exception&) {
            Log::Warning(
                Format("The fallback font '{0}' cannot be read; characters that no font has stay blank.", path));
            return nullptr;
        }
    }();
    return fallback;
}

// Neither library copies the bytes, so `file` must outlive the typeface. Face index 0 is opened in
// both, which makes a glyph number from the shaper valid in FreeType too.
Typeface::Typeface(ByteView file) : m_face(std::make_unique<Face>()) {
    FT_Face& face = m_face->handle;
    // A face of coloured bitmaps gives FreeType no size of its em: the shaper reads that from the file.
    if (FT_New_Memory_Face(Library(), file.data(), std::ssize(file), 0, &face) ||
        !(FT_IS_SCALABLE(face) ? face->units_per_EM > 0 : FT_HAS_COLOR(face) && face->num_fixed_sizes > 0))
        throw FormatException("The file is not a scalable font.");
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(file.data()), static_cast<unsigned>(file.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* shaped = hb_face_create(blob, 0);
    m_face->shaper = hb_font_create(shaped);
    // The font holds the face and the face holds the blob, so letting go here leaves the font as
    // their owner.
    hb_face_destroy(shaped);
    hb_blob_destroy(blob);
    const auto units = static_cast<int>(hb_face_get_upem(hb_font_get_face(m_face->shaper)));
    // Shaping results come in the font's own units: with 2048 to the em, an advance of 1024 is
    // half an em.
    hb_font_set_scale(m_face->shaper, units, units);
}

Typeface::~Typeface() = default;

float Typeface::Ascent() const {
    return static_cast<float>(m_face->handle->ascender) / m_face->handle->units_per_EM;
}

float Typeface::LineHeight() const {
    return static_cast<float>(m_face->handle->height) / m_face->handle->units_per_EM;
}

bool Typeface::Has(char32_t character) const {
    // Remembered for the basic plane, which every text asks about again and again.
    std::uint8_t* known = nullptr;
    if (character < BASIC_PLANE) {
        // The table of 65536 bytes is made at the first question, so a typeface that is never
        // asked costs nothing.
        if (m_face->coverage.empty())
            m_face->coverage.resize(BASIC_PLANE);
        known = &m_face->coverage[character];
        if (*known != UNKNOWN)
            return *known == HAS;
    }
    hb_codepoint_t glyph = 0;
    const bool has = hb_font_get_nominal_glyph(m_face->shaper, character, &glyph);
    if (known)
        *known = has ? HAS : LACKS;
    return has;
}

hb_font_t* Typeface::Shaper() const {
    return m_face->shaper;
}

Typeface& Typeface::Having(char32_t character) {
    if (Has(character))
        return *this;
    if (Typeface& system = Of({}); system.Has(character))
        return system;
    Typeface* fallback = Fallback();
    return fallback && fallback->Has(character) ? *fallback : *this;
}

Ref<Texture2D> GlyphAtlas::GetTexture() {
    Ref<Texture2D>& texture = TheAtlas().texture;
    return texture ? texture : texture = MakeRef<Texture2D>(ATLAS_SIDE, ATLAS_SIDE, TextureFormat::Alpha8);
}

GlyphAtlas::Glyph GlyphAtlas::Find(Typeface& typeface, char32_t character, int pixels, bool bold) {
    Typeface& having = typeface.Having(character);
    // When no face has the character, the index is 0, the font's own sign for a missing character.
    return FindGlyph(having, FT_Get_Char_Index(having.m_face->handle, character), pixels, bold);
}

GlyphAtlas::Glyph GlyphAtlas::FindGlyph(Typeface& typeface, std::uint32_t glyph, int pixels, bool bold) {
    Typeface::Face& face = *typeface.m_face;
    // Stores the current generation and compares the previous one in a single step, so the glyphs
    // are dropped once after each restart.
    if (std::exchange(face.generation, TheAtlas().generation) != TheAtlas().generation)
        face.glyphs.clear();
    pixels = Math::Clamp(pixels, 1, MAX_PIXELS_TO_THE_EM);
    // The clamp above lets size and boldness fit in the low 16 bits: glyph 5 at 20 pixels in bold
    // has the key 5 * 65536 + 41. Larger sizes share the entry for the maximum, which works
    // because boxes are in ems.
    const auto [entry, isNew] = face.glyphs.try_emplace(std::uint64_t{glyph} << 16 | pixels << 1 | bold);
    if (isNew)
        entry->second = Render(face.handle, glyph, pixels, bold);
    return entry->second;
}

bool GlyphAtlas::StartOverIfFull() {
    Atlas& atlas = TheAtlas();
    if (!atlas.shelves.full)
        return false;
    // The texture itself is kept and new glyphs are pasted over the old ones, so this must not run
    // between building a text and drawing it.
    atlas.shelves = {};
    ++atlas.generation;
    return true;
}

}  // namespace velk
