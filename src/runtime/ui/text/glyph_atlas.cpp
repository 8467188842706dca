#include "runtime/ui/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <unordered_map>

#include "base/immortal.h"
#include "base/io/file.h"
#include "base/text/format.h"
#include "runtime/system/log.h"
#include "runtime/system/settings.h"

namespace velk {
namespace {

constexpr int ATLAS_SIDE = 2048;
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

GlyphAtlas::Glyph Render(FT_Face face, char32_t character, int pixels, bool bold) {
    if (FT_Set_Pixel_Sizes(face, 0, pixels) || FT_Load_Char(face, character, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING))
        return {};
    if (bold)
        FT_Outline_Embolden(&face->glyph->outline, pixels * 2);
    const FT_Bitmap& shape = face->glyph->bitmap;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) || shape.width == 0 ||
        std::max(shape.width, shape.rows) > ATLAS_SIDE / 4)
        return {};

    // With a clear rim, so that filtering never reaches a neighbour.
    Bitmap padded = Bitmap::OfSize(shape.width + 2, shape.rows + 2);
    const std::optional<Vector2Int> place = TheAtlas().shelves.Reserve(padded.width, padded.height);
    if (!place)
        return {};
    for (int row = 0; row < padded.height - 2; ++row)
        for (int column = 0; column < padded.width - 2; ++column)
            padded.PixelAt(column + 1, padded.height - 2 - row).a = shape.buffer[row * shape.pitch + column];
    GlyphAtlas::GetTexture()->Paste(padded, place->x, place->y);
    GlyphAtlas::GetTexture()->Apply();

    const auto scaled = [&](int left, int bottom, float unit) {
        return Rect{left / unit, bottom / unit, padded.width / unit, padded.height / unit};
    };
    return {scaled(face->glyph->bitmap_left - 1, face->glyph->bitmap_top + 1 - padded.height, pixels),
            scaled(place->x, place->y, ATLAS_SIDE)};
}

}  // namespace

struct Typeface::Face {
    ~Face() { FT_Done_Face(handle); }

    FT_Face handle = nullptr;
    std::unordered_map<char32_t, float> advances;
    std::unordered_map<std::uint64_t, GlyphAtlas::Glyph> glyphs;
    int generation = 0;
};

Typeface& Typeface::Of(const Ref<FontAsset>& font) {
    if (!font) {
        static Immortal<Bytes> file(File::ReadBytes(Settings::Get("ui.font", SYSTEM_FONT_FILE)));
        static Immortal<Typeface> system(*file);
        return *system;
    }
    if (!font->parsed) {
        try {
            font->parsed = std::make_shared<Typeface>(font->GetBytes());
        } catch (const FormatException&) {
            Log::Error(Format("The font '{0}' cannot be read.", font->Name()));
            font->parsed = std::shared_ptr<Typeface>(std::shared_ptr<void>(), &Of({}));
        }
    }
    return *font->parsed;
}

Typeface::Typeface(ByteView file) : m_face(std::make_unique<Face>()) {
    if (FT_New_Memory_Face(Library(), file.data(), std::ssize(file), 0, &m_face->handle) ||
        !FT_IS_SCALABLE(m_face->handle))
        throw FormatException("The file is not a scalable font.");
}

Typeface::~Typeface() = default;

float Typeface::Ascent() const {
    return static_cast<float>(m_face->handle->ascender) / m_face->handle->units_per_EM;
}

float Typeface::LineHeight() const {
    return static_cast<float>(m_face->handle->height) / m_face->handle->units_per_EM;
}

Typeface& Typeface::Having(char32_t character) {
    return FT_Get_Char_Index(m_face->handle, character) != 0 ? *this : Of({});
}

float Typeface::Advance(char32_t character) {
    const auto [entry, isNew] = m_face->advances.try_emplace(character);
    if (isNew) {
        const FT_Face face = Having(character).m_face->handle;
        FT_Fixed units = 0;
        FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &units);
        entry->second = static_cast<float>(units) / face->units_per_EM;
    }
    return entry->second;
}

Ref<Texture2D> GlyphAtlas::GetTexture() {
    Ref<Texture2D>& texture = TheAtlas().texture;
    return texture ? texture : texture = MakeRef<Texture2D>(ATLAS_SIDE, ATLAS_SIDE, TextureFormat::Alpha8);
}

GlyphAtlas::Glyph GlyphAtlas::Find(Typeface& typeface, char32_t character, int pixels, bool bold) {
    Typeface::Face& face = *typeface.m_face;
    if (std::exchange(face.generation, TheAtlas().generation) != TheAtlas().generation)
        face.glyphs.clear();
    pixels = Math::Clamp(pixels, 1, MAX_PIXELS_TO_THE_EM);
    const auto [entry, isNew] = face.glyphs.try_emplace(std::uint64_t{character} << 16 | pixels << 1 | bold);
    if (isNew)
        entry->second = Render(typeface.Having(character).m_face->handle, character, pixels, bold);
    return entry->second;
}

bool GlyphAtlas::StartOverIfFull() {
    Atlas& atlas = TheAtlas();
    if (!atlas.shelves.full)
        return false;
    atlas.shelves = {};
    ++atlas.generation;
    return true;
}

}  // namespace velk
