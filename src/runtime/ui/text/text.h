#pragma once

#include "runtime/assets/font_asset.h"
#include "runtime/ui/graphics/graphic.h"
#include "runtime/ui/text/text_layout.h"

namespace velk {

/// Latin and Chinese text, with the markup of `StyledText`. Its mesh has one quad for each character, blanks too,
/// but none for a line feed. What does not fit the rectangle runs over its edge.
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
    float PreferredWidth() const { return LayOut(INFINITY).size.x; }
    /// At its present width.
    float PreferredHeight() const;
    /// In local space, as it is drawn.
    TextLayout GetLayout() const;

    Ref<Texture> MainTexture() const override;
    LayoutSize Measure(int axis) override { return {.preferred = axis == 0 ? PreferredWidth() : PreferredHeight()}; }
    static void Describe(TypeBuilder<Text>& type);

protected:
    void BuildMesh(MeshData& mesh) override;

private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value)
            return;
        field = std::move(value);
        SetVerticesDirty();
        SetLayoutDirty();
    }

    TextLayout LayOut(float maxWidth) const;

    std::string m_text;
    Ref<FontAsset> m_font;
    float m_fontSize = 14;
    float m_lineSpacing = 1;
    Alignment m_alignment = Alignment::UpperLeft;
    bool m_wraps = true;
    bool m_markup = true;
};

}  // namespace velk
