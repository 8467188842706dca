#pragma once

#include "runtime/assets/font_asset.h"
#include "runtime/graphics/resources/texture.h"

struct hb_font_t;

namespace velk {

/// The system's Latin and Chinese font, unless the setting "ui.font" names another.
inline constexpr std::string_view SYSTEM_FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
/// Where a character that neither the text's font nor the system's has is looked for, unless the setting
/// "ui.emojiFont" names another.
inline constexpr std::string_view EMOJI_FONT_FILE = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

/// A font, measured in ems: multiply by the font size. Internal to the UI runtime, like `GlyphAtlas`.
class Typeface {
public:
    /// The system's Latin and Chinese font stands in for an empty or unreadable one.
    static Typeface& Of(const Ref<FontAsset>& font);
    /// The face of last resort; null when its file cannot be read.
    static Typeface* Fallback();

    /// A scalable font, or one of coloured bitmaps.
    explicit Typeface(ByteView file);
    ~Typeface();

    float Ascent() const;
    float LineHeight() const;
    bool Has(char32_t character) const;
    /// For shaping, scaled to one unit an em.
    hb_font_t* Shaper() const;

    /// This, the system's font or the fallback, whichever has the character first; this when none has it.
    Typeface& Having(char32_t character);

private:
    friend struct GlyphAtlas;
    struct Face;

    std::unique_ptr<Face> m_face;
};

/// The one texture that holds the glyphs of all fonts and sizes. Coloured glyphs keep only their brightness, and are
/// drawn in the text's colour.
struct GlyphAtlas {
    struct Glyph {
        /// From the pen's place on the baseline, in ems.
        Rect box;
        Rect uv;
    };

    static Ref<Texture2D> GetTexture();
    /// Rendered for `pixels` to the em. Blank while the atlas is full.
    static Glyph Find(Typeface& typeface, char32_t character, int pixels, bool bold);
    /// A glyph of the typeface by its number in the font.
    static Glyph FindGlyph(Typeface& typeface, std::uint32_t glyph, int pixels, bool bold);
    /// When it says true, it has been emptied and every text must be built again.
    static bool StartOverIfFull();
};

}  // namespace velk
