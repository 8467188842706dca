#pragma once

#include "runtime/assets/font_asset.h"
#include "runtime/ui/graphics/graphic.h"
#include "runtime/ui/text/text_layout.h"

namespace velk {

/// Text in any script that its fonts have, shaped by them, with the markup of `StyledText`. Its mesh has a quad for
/// each glyph of `TextLayout`: one at least for each character, blanks too, but none for a line feed. What does not
/// fit the rectangle runs over its edge. It is laid out again only when something that it is laid out from changes.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& GetText() const { return m_text; }
    virtual void SetText(std::string text) { Change(m_text, std::move(text)); }

    /// Empty for the system's.
    const Ref<FontAsset>& GetFont() const { return m_font; }
    void SetFont(Ref<FontAsset> font) { Change(m_font, std::move(font)); }
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { Change(m_fontSize, size); }
    Alignment GetAlignment() const { return m_alignment; }
    void SetAlignment(Alignment alignment) { Change(m_alignment, alignment); }
    void SetWraps(bool wraps) { Change(m_wraps, wraps); }
    void SetMarkup(bool markup) { Change(m_markup, markup); }

    /// Without wrapping.
    float PreferredWidth() const { return Cached(m_unbounded, INFINITY, std::nullopt).size.x; }
    /// At its present width.
    float PreferredHeight() const;
    /// In local space, as it is drawn.
    const TextLayout& GetLayout() const;

    Ref<Texture> MainTexture() const override;
    LayoutSize Measure(int axis) override { return {.preferred = axis == 0 ? PreferredWidth() : PreferredHeight()}; }
    static void Describe(TypeBuilder<Text>& type);

protected:
    void BuildMesh(MeshData& mesh) override;
    /// Fills in where the sprite is drawn from; false to leave it out. Here every sprite is left out.
    virtual bool FindSprite(InlineSprite& sprite) const;
    /// Whatever `FindSprite` reads: a new one lays the text out again.
    virtual Object* SpriteSource() const { return nullptr; }

private:
    /// What the characters' styles and glyphs were made from, but the text and the colour. The font and the sprite
    /// source go by their lifelines, which no other object takes while `CachedLayout` holds them: an asset made later
    /// at the address of one that went is not taken for it.
    struct ShapingKey {
        const Lifeline* font;
        float fontSize;
        bool markup;
        const Lifeline* sprites;

        bool operator==(const ShapingKey&) const = default;
    };
    /// What a layout was made from, but the text.
    struct LayoutKey {
        ShapingKey shaping;
        /// Only the characters' colours come of it, so a fade shapes nothing again.
        Color color;
        float lineSpacing;
        /// What the lines wrap at: infinite for a text that doesn't wrap.
        float lineWidth;
        bool wraps;
        Rect rect;
        Alignment alignment;

        bool operator==(const LayoutKey&) const = default;
    };
    struct CachedLayout {
        std::string text;
        std::optional<LayoutKey> key;
        std::optional<TextLayout> layout;
        /// What the layout was made from, held while it is kept: its glyphs point into the font's typeface.
        Ref<FontAsset> font;
        Ref<Object> sprites;
        /// The text styled afresh for a new colour, kept for its storage.
        StyledText recoloured;
    };

    LayoutKey KeyFor(float maxWidth, Rect rect) const;
    const TextLayout& Cached(CachedLayout& cache, float maxWidth, std::optional<Rect> rect) const;

    template <class T>
    void Change(T& field, T value) {
        if (field == value)
            return;
        field = std::move(value);
        SetVerticesDirty();
        SetLayoutDirty();
    }

    /// With lines no wider than `lineWidth`, into the storage of `spent` when there is one.
    TextLayout LayOut(float lineWidth, TextLayout* spent) const;
    /// Gives the cached layout's characters the colours that the present colour makes of them.
    void Recolour(CachedLayout& cache) const;

    mutable CachedLayout m_unbounded;
    mutable CachedLayout m_inRect;

    std::string m_text;
    Ref<FontAsset> m_font;
    float m_fontSize = 14;
    float m_lineSpacing = 1;
    Alignment m_alignment = Alignment::UpperLeft;
    bool m_wraps = true;
    bool m_markup = true;
};

}  // namespace velk
