#pragma once

#include "runtime/graphics/resources/sprite.h"
#include "runtime/ui/graphics/graphic.h"
#include "runtime/ui/layout/layout.h"

namespace velk {

/// Shows a sprite, or without one a plain rectangle. A sprite's border keeps its size.
class Image : public Graphic, public ILayoutElement {
public:
    /// How `FillAmount` is shown: from the left, from the bottom, or clockwise from the top.
    enum class Fill { None, Horizontal, Vertical, Radial };

    const Ref<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(Ref<Sprite> sprite);
    /// Shown in place of the sprite until it is cleared.
    void SetOverrideSprite(Ref<Sprite> sprite);

    Fill GetFill() const { return m_fill; }
    void SetFill(Fill fill);
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    /// One unit for each of the sprite's pixels.
    void SetNativeSize();

    Ref<Texture> MainTexture() const override;
    LayoutSize Measure(int axis) override;
    static void Describe(TypeBuilder<Image>& type);

protected:
    void BuildMesh(MeshData& mesh) override;

private:
    const Ref<Sprite>& Shown() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }

    Ref<Sprite> m_sprite;
    Ref<Sprite> m_overrideSprite;
    Fill m_fill = Fill::None;
    float m_fillAmount = 1;
};

/// Shows a part of any texture.
class RawImage : public Graphic {
public:
    const Ref<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(Ref<Texture> texture);
    Rect UvRect() const { return m_uvRect; }
    void SetUvRect(Rect uv);
    void SetNativeSize();

    Ref<Texture> MainTexture() const override { return m_texture ? m_texture : Graphic::MainTexture(); }
    static void Describe(TypeBuilder<RawImage>& type);

protected:
    void BuildMesh(MeshData& mesh) override;

private:
    Ref<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace velk
