/*
 * Builds the geometry for a sprite or a bare texture: one rectangle, a grid of up to nine that
 * keeps the borders, or a fan for a radial fill. `Image::BuildMesh` chooses among them, while
 * `RawImage` maps `m_uvRect` onto one rectangle. The setters only store a value and mark what it
 * affects; the mesh is built later, when the base class needs it. A new sprite marks everything,
 * since it can change the shape, the texture and the preferred size.
 */
#include "runtime/ui/graphics/image.h"

#include "base/reflection/describe.h"

namespace velk {
namespace {

void ResizeTo(UiRect& rect, Vector2 size) {
    // With both anchors at one point the parent's size no longer counts, so the size delta is the
    // size itself.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta(size);
}

void AddSliced(MeshData& mesh, Rect rect, Color32 color, const Sprite& sprite) {
    const Rect uv = sprite.UvRect();
    // `low` holds the left and bottom borders, `high` the right and top. In a rect 30 wide with
    // borders of 20 and 20, the fit is 30 / 40 = 0.75: each border is 15 wide and the middle
    // column vanishes.
    const Vector2 low(sprite.border.x, sprite.border.y), high(sprite.border.z, sprite.border.w);
    // Borders that don't fit shrink together, so that round corners stay round.
    const float fit = std::max(0.0f, std::min({1.0f, rect.width / (low + high).x, rect.height / (low + high).y}));
    // Turns sprite pixels into texture coordinates: 64 pixels across 0.25 make a border of 16
    // pixels 0.0625 wide. These lines are not scaled by `fit`, so a shrunken border still shows
    // all of its picture.
    const Vector2 texel(uv.width / sprite.rect.width, uv.height / sprite.rect.height);
    const Vector2 at[] = {rect.Min(), rect.Min() + low * fit, rect.Max() - high * fit, rect.Max()};
    const Vector2 from[] = {uv.Min(), uv.Min() + Vector2::Scale(low, texel), uv.Max() - Vector2::Scale(high, texel),
                            uv.Max()};

    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const Vector2* lines) {
                return Rect{lines[column].x, lines[row].y, lines[column + 1].x - lines[column].x,
                            lines[row + 1].y - lines[row].y};
            };
            // Drops the cells of missing borders and a middle that has been squeezed out.
            if (cell(at).width > 0 && cell(at).height > 0)
                mesh.AddRect(cell(at), color, cell(from));
        }
}

void AddFan(MeshData& mesh, Rect rect, Color32 color, Rect uv, float amount) {
    const auto add = [&](Vector2 fraction) {
        const Vector2 at = rect.Min() + Vector2::Scale(rect.Size(), fraction);
        mesh.vertices.push_back({{at.x, at.y, 0}, color, uv.Min() + Vector2::Scale(uv.Size(), fraction)});
    };
    // Vertex 0 is the centre, and the triangles below count from it, so the mesh must be empty on
    // entry.
    add({0.5f, 0.5f});
    // In eighths, which end at the corners and the middles of the sides.
    for (int eighth = 0; eighth < amount * 8 + 1; ++eighth) {
        // The last step is cut to the amount. For 0.3 the steps are 0, 0.125, 0.25 and 0.3 of a
        // turn, which give three triangles; for 0 there is one step and no triangle.
        const float angle = std::min(eighth / 8.0f, amount) * 2 * Math::PI;
        const Vector2 heading(std::sin(angle), std::cos(angle));
        // Stretches the heading to the edge of the unit square: at 45 degrees, (0.707, 0.707) /
        // 1.414 is (0.5, 0.5), which lands on the corner (1, 1).
        add(Vector2(0.5f, 0.5f) + heading / (2 * std::max(std::abs(heading.x), std::abs(heading.y))));
        if (eighth > 0)
            mesh.AddTriangle(0, eighth, eighth + 1);
    }
}

}  // namespace

VELK_REGISTER_ENUM(Image::Fill, "Image.Fill",
                   {{"None", Image::Fill::None},
                    {"Horizontal", Image::Fill::Horizontal},
                    {"Vertical", Image::Fill::Vertical},
                    {"Radial", Image::Fill::Radial}});
VELK_REGISTER_TYPE(Image, "Image");
VELK_REGISTER_TYPE(RawImage, "RawImage");

void Image::Describe(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::m_sprite)
        .Field("fill", &Image::m_fill)
        .Field("fillAmount", &Image::m_fillAmount)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount);
}

void Image::SetSprite(Ref<Sprite> sprite) {
    if (std::exchange(m_sprite, sprite) != sprite)
        SetAllDirty();
}

void Image::SetOverrideSprite(Ref<Sprite> sprite) {
    if (std::exchange(m_overrideSprite, sprite) != sprite)
        SetAllDirty();
}

void Image::SetFill(Fill fill) {
    m_fill = fill;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    m_fillAmount = Math::Clamp01(amount);
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (Shown())
        ResizeTo(*GetUiRect(), Shown()->rect.Size());
}

Ref<Texture> Image::MainTexture() const {
    return Shown() ? Shown()->texture : Graphic::MainTexture();
}

LayoutSize Image::Measure(int axis) {
    return {.preferred = Shown() ? Shown()->rect.Size()[axis] : 0};
}

void Image::BuildMesh(MeshData& mesh) {
    Rect rect = GetUiRect()->GetRect();
    Rect uv = Shown() ? Shown()->UvRect() : Rect{0, 0, 1, 1};
    const Color32 color = Color32::From(GetColor());
    // Clamped again because the described field gives access to the member without going through
    // `SetFillAmount`.
    const float amount = Math::Clamp01(m_fillAmount);

    if (m_fill == Fill::Radial)
        return AddFan(mesh, rect, color, uv, amount);
    // Borders are kept only without a fill; a filled image stretches its whole sprite.
    if (m_fill == Fill::None && Shown() && Shown()->border != Vector4())
        return AddSliced(mesh, rect, color, *Shown());
    // Both rects are cut alike, so the picture is cropped and not squeezed: at 0.25, a width of
    // 200 becomes 50 and shows the left quarter.
    if (m_fill != Fill::None)
        for (Rect* part : {&rect, &uv})
            (m_fill == Fill::Horizontal ? part->width : part->height) *= amount;
    mesh.AddRect(rect, color, uv);
}

void RawImage::Describe(TypeBuilder<RawImage>& type) {
    type.Base<Graphic>().Field("texture", &RawImage::m_texture).Field("uvRect", &RawImage::m_uvRect);
}

void RawImage::SetTexture(Ref<Texture> texture) {
    m_texture = std::move(texture);
    // The vertices don't depend on the texture, so the mesh can stay.
    SetMaterialDirty();
}

void RawImage::SetUvRect(Rect uv) {
    m_uvRect = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (m_texture)
        ResizeTo(*GetUiRect(), {m_texture->Width() * m_uvRect.width, m_texture->Height() * m_uvRect.height});
}

void RawImage::BuildMesh(MeshData& mesh) {
    mesh.AddRect(GetUiRect()->GetRect(), Color32::From(GetColor()), m_uvRect);
}

}  // namespace velk
