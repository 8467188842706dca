#include "runtime/ui/text/text.h"

#include "base/reflection/describe.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/text/glyph_atlas.h"

namespace velk {
namespace {

constexpr float ITALIC_SLANT = 0.2f;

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

TextLayout Text::LayOut(float maxWidth) const {
    return {StyledText::Parse(m_text, GetColor(), m_fontSize, m_markup), Typeface::Of(m_font),
            m_wraps ? maxWidth : INFINITY, m_lineSpacing};
}

float Text::PreferredHeight() const {
    return m_text.empty() ? Typeface::Of(m_font).LineHeight() * m_fontSize : GetLayout().size.y;
}

TextLayout Text::GetLayout() const {
    const Rect rect = GetUiRect()->GetRect();
    TextLayout layout = LayOut(rect.width);
    layout.AlignIn(rect, m_alignment);
    return layout;
}

Ref<Texture> Text::MainTexture() const {
    return GlyphAtlas::GetTexture();
}

void Text::BuildMesh(MeshData& mesh) {
    const Ref<Canvas> canvas = Canvas::Of(GetSceneObject());
    const float pixelsPerUnit = canvas ? canvas->RootCanvas()->scaleFactor : 1;
    Typeface& typeface = Typeface::Of(m_font);
    const TextLayout layout = GetLayout();

    for (std::size_t i = 0; i < layout.places.size(); ++i) {
        const StyledCharacter& one = layout.text.characters[i];
        if (one.character == '\n')
            continue;
        const auto& [cell, baseline] = layout.places[i];
        const auto [box, uv] =
            one.character <= ' '
                ? GlyphAtlas::Glyph()
                : GlyphAtlas::Find(typeface, one.character, Math::CeilToInt(one.size * pixelsPerUnit), one.bold);
        mesh.AddRect(
            {cell.x + box.x * one.size, baseline + box.y * one.size, box.width * one.size, box.height * one.size},
            one.color, uv);
        if (one.italic)
            for (Vertex& vertex : std::span(mesh.vertices).last(4))
                vertex.position.x += (vertex.position.y - baseline) * ITALIC_SLANT;
    }
}

}  // namespace velk
