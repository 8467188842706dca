/*
 * Lays out a string, keeps the result and makes the mesh from it. Measuring and drawing go through
 * Cached, which compares the present settings with those of the kept layout and recolours, reflows
 * or shapes afresh as the difference calls for. The unbounded layout and the one in the rectangle
 * are kept apart, so asking for the preferred width doesn't throw away what is drawn. Shaping
 * afresh goes through LayOut, where FindSprite decides which sprites stay.
 */
#include "runtime/ui/text/text.h"

#include "base/reflection/describe.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/text/glyph_atlas.h"

namespace velk {
namespace {

// A vertex 10 units above the baseline moves 2 to the right; one below it moves left.
constexpr float ITALIC_SLANT = 0.2f;

/// None for a destroyed or missing object.
const Lifeline* LifelineOf(const Object* object) {
    return object ? &object->GetLifeline() : nullptr;
}

}  // namespace

VELK_REGISTER_TYPE(Text, "Text");

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::m_text)
        .Field("font", &Text::m_font)
        .Field("fontSize", &Text::m_fontSize)
        .Field("lineSpacing", &Text::m_lineSpacing)
        .Field("alignment", &Text::m_alignment)
        .Field("wraps", &Text::m_wraps)
        .Field("markup", &Text::m_markup)
        .Property("text", &Text::GetText, &Text::SetText);
}

TextLayout Text::LayOut(float lineWidth, TextLayout* spent) const {
    StyledText styled =
        StyledText::Parse(m_text, GetColor(), m_fontSize, m_markup, spent ? std::move(spent->text) : StyledText());
    if (!styled.sprites.empty()) {
        // Done before the layout is made, since shaping takes a sprite's width from the aspect
        // that FindSprite fills in.
        std::vector<bool> found(styled.sprites.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            found[i] = FindSprite(styled.sprites[i]);
        // Only the characters go: the sprite list stays whole, so the indices of those left still
        // hold.
        std::erase_if(styled.characters,
                      [&](const StyledCharacter& one) { return one.sprite >= 0 && !found[one.sprite]; });
    }
    return {std::move(styled), Typeface::Of(m_font), lineWidth, m_lineSpacing, spent};
}

bool Text::FindSprite(InlineSprite&) const {
    return false;
}

Text::LayoutKey Text::KeyFor(float maxWidth, Rect rect) const {
    return {{LifelineOf(m_font.Get()), m_fontSize, m_markup, LifelineOf(SpriteSource())},
            GetColor(),
            m_lineSpacing,
            m_wraps ? maxWidth : INFINITY,
            m_wraps,
            rect,
            m_alignment};
}

const TextLayout& Text::Cached(CachedLayout& cache, float maxWidth, std::optional<Rect> rect) const {
    const LayoutKey key = KeyFor(maxWidth, rect.value_or(Rect()));
    if (cache.key == key && cache.text == m_text)
        return *cache.layout;
    if (cache.key && cache.key->shaping == key.shaping && cache.text == m_text) {
        // The colour changes only the characters' colours, and the width, the line spacing, the rectangle and the
        // alignment move only the lines: the glyphs stay as shaped.
        if (cache.key->color != key.color) {
            Recolour(cache);
            cache.key->color = key.color;
            if (*cache.key == key)
                return *cache.layout;
        }
        // Reflow puts the lines back unaligned. AlignIn adds its shift to where things are, so it
        // must run just once after each reflow.
        cache.layout->Reflow(key.lineWidth, m_lineSpacing);
    } else {
        // Cleared first: should LayOut throw, the next call finds no key and builds again, and
        // doesn't reach for a layout that is gone.
        cache.key.reset();
        std::optional<TextLayout> spent = std::exchange(cache.layout, std::nullopt);
        cache.layout.emplace(LayOut(key.lineWidth, spent ? &*spent : nullptr));
        cache.text = m_text;
        cache.font = m_font;
        cache.sprites = SpriteSource();
    }
    if (rect)
        cache.layout->AlignIn(*rect, m_alignment);
    cache.key = key;
    return *cache.layout;
}

void Text::Recolour(CachedLayout& cache) const {
    cache.recoloured = StyledText::Parse(m_text, GetColor(), m_fontSize, m_markup, std::move(cache.recoloured));
    // The layout holds the same characters, but for the sprites that were not found; each sprite's number is its own.
    const std::vector<StyledCharacter>& styled = cache.recoloured.characters;
    // With sprite 0 not found, the fresh text has A, 0, 1, B but the layout A, 1, B: at 1 the walk
    // skips 0, and B meets B again.
    std::size_t from = 0;
    for (StyledCharacter& one : cache.layout->text.characters) {
        while (from < styled.size() && styled[from].sprite >= 0 && styled[from].sprite != one.sprite)
            ++from;
        if (from == styled.size())
            return;
        one.color = styled[from++].color;
    }
}

float Text::PreferredHeight() const {
    // An empty text has no lines, and so a layout of no height; it is given the height of one
    // line.
    return m_text.empty() ? Typeface::Of(m_font).LineHeight() * m_fontSize : GetLayout().size.y;
}

const TextLayout& Text::GetLayout() const {
    const Rect rect = GetUiRect()->GetRect();
    return Cached(m_inRect, rect.width, rect);
}

Ref<Texture> Text::MainTexture() const {
    return GlyphAtlas::GetTexture();
}

void Text::BuildMesh(MeshData& mesh) {
    const Ref<Canvas> canvas = Canvas::Of(GetSceneObject());
    // Glyphs are asked for at their size on screen: size 14 at a scale of 1.5 needs 21 pixels,
    // while the quad is still measured with 14.
    const float pixelsPerUnit = canvas ? canvas->RootCanvas()->scaleFactor : 1;
    const TextLayout& layout = GetLayout();

    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        const StyledCharacter& one = layout.text.characters[glyph.character];
        // Blanks and sprites get an empty box but a quad all the same, which keeps four vertices
        // for each glyph, in the layout's order.
        const auto [box, uv] =
            !glyph.face || glyph.index == TextLayout::BLANK
                ? GlyphAtlas::Glyph()
                : GlyphAtlas::FindGlyph(*glyph.face, glyph.index, Math::CeilToInt(one.size * pixelsPerUnit), one.bold);
        const Vector2 origin = glyph.face ? glyph.origin : layout.places[glyph.character].cell.Min();
        // A sprite's quad draws nothing, but carries the sprite's colour, which recolouring the character changes.
        mesh.AddRect(
            {origin.x + box.x * one.size, origin.y + box.y * one.size, box.width * one.size, box.height * one.size},
            glyph.face ? one.color : layout.text.sprites[one.sprite].ColorIn(one.color), uv);
        if (one.italic)
            for (const float baseline = layout.places[glyph.character].baseline;
                 Vertex & vertex : std::span(mesh.vertices).last(4))
                vertex.position.x += (vertex.position.y - baseline) * ITALIC_SLANT;
    }
}

}  // namespace velk
