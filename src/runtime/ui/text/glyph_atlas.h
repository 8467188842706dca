#pragma once

#include "runtime/assets/font_asset.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {

/// The system's Latin and Chinese font, unless the setting "ui.font" names another.
inline constexpr std::string_view SYSTEM_FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// A font, measured in ems: multiply by the font size. Internal to the UI runtime, like `GlyphAtlas`.
class Typeface {
public:
    /// The system's Latin and Chinese font stands in for an empty or unreadable one.
    static Typeface& Of(const Ref<FontAsset>& font);

    explicit Typeface(ByteView file);
    ~Typeface();

    float Ascent() const;
    float LineHeight() const;
    float Advance(char32_t character);

private:
    friend struct GlyphAtlas;
    struct Face;

    /// This, or the system's font when this lacks the character.
    Typeface& Having(char32_t character);

    std::unique_ptr<Face> m_face;
};

/// The one texture that holds the glyphs of all fonts and sizes.
struct GlyphAtlas {
    struct Glyph {
        /// From the pen's place on the baseline, in ems.
        Rect box;
        Rect uv;
    };

    static Ref<Texture2D> GetTexture();
    /// Rendered for `pixels` to the em. Blank while the atlas is full.
    static Glyph Find(Typeface& typeface, char32_t character, int pixels, bool bold);
    /// When it says true, it has been emptied and every text must be built again.
    static bool StartOverIfFull();
};

}  // namespace velk
