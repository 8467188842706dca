/*
 * Keeps the layers of a face's make-up and a sparkle, and writes them to materials or property
 * blocks. Setters store a layer's texture, colour and smoothness, and convert pixel placements on
 * the face into UV transforms. Applying to a face writes the layers and the sparkle first, then
 * draws them together into one picture that the target also receives. Applying to an eye writes
 * the eye layer alone, with its placement in the eye texture. Placements are worked out when set,
 * from the face and eye sizes stored at that time, so those sizes must be right beforehand.
 */
#include "render/actor/character/char_make_up_ctrl.h"

#include <algorithm>
#include <cmath>

#include "runtime/graphics/device/graphics_device.h"

namespace velk {
namespace {

using Layers = CharMakeUpCtrl::MakeUpType;

/// The picture of the make-up is no larger than this on either side.
constexpr float MAX_PICTURE_SIDE = 2048;

// Raises each side to at least `TexSizeMin`, for sizes that are about to be used as divisors.
Vector2 AtLeastOnePixel(Vector2 size) {
    return Vector2::Max(size, {CharMakeUpCtrl::TexSizeMin, CharMakeUpCtrl::TexSizeMin});
}

bool ApproximatelyEqual(Color a, Color b) {
    return Math::Approximately(a.r, b.r) && Math::Approximately(a.g, b.g) && Math::Approximately(a.b, b.b) &&
           Math::Approximately(a.a, b.a);
}

}  // namespace

// Indexed by the value of `MakeUpType`, so the rows must keep the order of the enum. Ids left out
// of a row stay at their default, and only the face tattoo row names the rotation and translation
// properties.
const std::array<CharMakeUpCtrl::MakeUpTypePropIDs, 7> CharMakeUpCtrl::s_MakeUpTypePropIDs = {{
    {PropID_IrisMap, PropID_IrisMap_ST, PropID_IrisColor},
    {PropID_EyebrowMap, PropID_EyebrowMap_ST, PropID_EyebrowColor},
    {PropID_EyeLinerMap, PropID_EyeLinerMap_ST, PropID_EyeLinerColor},
    {PropID_EyeShadowMap, PropID_EyeShadowMap_ST, PropID_EyeShadowColor, PropID_EyeShadowSmooth},
    {PropID_LipGlossMap, PropID_LipGlossMap_ST, PropID_LipGlossColor, PropID_LipGlossSmooth},
    {PropID_BlushMap, PropID_BlushMap_ST, PropID_BlushColor},
    {PropID_FaceTattooMap, PropID_FaceTattooMap_ST, PropID_FaceTattooColor, PropID_FaceTattooSmooth,
     PropID_FaceTattooTransformRS, PropID_FaceTattooTransformT},
}};

CharMakeUpCtrl::MakeUpData CharMakeUpCtrl::MakeUpData::Default(MakeUpType type) {
    MakeUpData data;
    data.type = type;
    return data;
}

// The layer's type is kept; the texture, colour, smoothness and placement go back to their
// defaults.
void CharMakeUpCtrl::MakeUpData::Reset() {
    tex = {};
    color = DefaultColor;
    smoothAdjust = 0;
    ResetTransform();
}

void CharMakeUpCtrl::MakeUpData::ResetTransform() {
    texScaleOffset = {1, 1, 0, 0};
    // The identity matrix, row by row; with the zero translation it leaves the UV unchanged.
    transformRS = {1, 0, 0, 1};
    transformT = {};
}

// An id with number 0 is skipped. The placement properties depend on the texture id as well, so a
// row without a texture property writes just its colour and smoothness.
void CharMakeUpCtrl::MakeUpData::ApplyParams(PropertyBlock& target, const MakeUpTypePropIDs& ids) const {
    if (ids.tex.Number() != 0) {
        target.SetTexture(ids.tex, tex);
        if (ids.texST.Number() != 0)
            target.SetVector(ids.texST, texScaleOffset);
        if (ids.transformRS.Number() != 0)
            target.SetVector(ids.transformRS, transformRS);
        if (ids.transformT.Number() != 0)
            target.SetVector(ids.transformT, {transformT.x, transformT.y, 0, 0});
    }
    if (ids.color.Number() != 0)
        target.SetColor(ids.color, color);
    if (ids.smoothness.Number() != 0)
        target.SetFloat(ids.smoothness, smoothAdjust);
}

CharMakeUpCtrl::CharMakeUpCtrl() {
    for (int type = 0; type < static_cast<int>(Layers::Count); ++type)
        m_MakeUpData[type] = MakeUpData::Default(static_cast<Layers>(type));
}

// Null for a value outside the layers, `Count` included. The setters test for it and ignore such a
// type.
CharMakeUpCtrl::MakeUpData* CharMakeUpCtrl::Layer(MakeUpType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(Layers::Count) ? &m_MakeUpData[index] : nullptr;
}

void CharMakeUpCtrl::GetMakeUpData(MakeUpType type, Ref<Texture>& tex, Color& color, float& smoothAdjust) const {
    const MakeUpData* layer = const_cast<CharMakeUpCtrl*>(this)->Layer(type);
    // An unknown type reads as a default layer, so the outputs are always filled.
    const MakeUpData data = layer ? *layer : MakeUpData::Default(type);
    tex = data.tex;
    color = data.color;
    smoothAdjust = data.smoothAdjust;
}

void CharMakeUpCtrl::SetMakeUpData(MakeUpType type, Ref<Texture> tex, Color color, float smoothAdjust) {
    if (MakeUpData* layer = Layer(type)) {
        // Drops the placement of the previous texture, rotation included, before the new one is
        // stored.
        layer->ResetTransform();
        layer->tex = std::move(tex);
        layer->color = color;
        layer->smoothAdjust = smoothAdjust;
    }
}

void CharMakeUpCtrl::SetMakeUpData(MakeUpType type, Ref<Texture> tex, Color color, float smoothAdjust, Vector2 texSize,
                                   Vector2 centerPos) {
    if (MakeUpData* layer = Layer(type)) {
        SetMakeUpData(type, std::move(tex), color, smoothAdjust);
        // Must follow the call above, which resets the placement.
        layer->texScaleOffset = CalculateTextureScaleOffset(m_FaceTexSize, texSize, centerPos);
    }
}

void CharMakeUpCtrl::SetEyeData(Ref<Texture> tex, Color color, float smoothAdjust, Vector2 texSize,
                                Vector2 centerPosInFace, Vector2 centerPosInEye) {
    SetMakeUpData(Layers::Eye, std::move(tex), color, smoothAdjust, texSize, centerPosInFace);
    // The eye layer has no rotation property in the id table, so this field is free to hold the
    // second placement, the one within the eye texture. It is set last because `SetMakeUpData`
    // resets it. The layer needs no null test, as `Eye` is one of the layers.
    Layer(Layers::Eye)->transformRS = CalculateTextureScaleOffset(m_EyeTexSize, texSize, centerPosInEye);
}

void CharMakeUpCtrl::SetMakeUpTextureScaleOffset(MakeUpType type, Vector2 texSize, Vector2 centerPos) {
    if (MakeUpData* layer = Layer(type)) {
        layer->ResetTransform();
        layer->texScaleOffset = CalculateTextureScaleOffset(m_FaceTexSize, texSize, centerPos);
    }
}

void CharMakeUpCtrl::SetMakeUpTextureUVTransform(MakeUpType type, Vector2 texSize, Vector2 centerPos, float rotate,
                                                 float scale) {
    // No reset is needed here: the calculation overwrites all three placement fields, and the
    // texture, colour and smoothness stay.
    if (MakeUpData* layer = Layer(type))
        CalculateTextureUVTransform(m_FaceTexSize, texSize, centerPos, rotate, scale, layer->texScaleOffset,
                                    layer->transformRS, layer->transformT);
}

void CharMakeUpCtrl::SetMakeUpTextureUVTransform(MakeUpType type, bool rotateEnable, Vector2 texSize,
                                                 Rect centerPosLimit, float scaleMin, Vector2 posPercent,
                                                 float rotatePercent, float scalePercent) {
    if (MakeUpData* layer = Layer(type))
        CalculateTextureUVTransform(rotateEnable, layer->texScaleOffset, layer->transformRS, layer->transformT,
                                    m_FaceTexSize, texSize, centerPosLimit, scaleMin, posPercent, rotatePercent,
                                    scalePercent);
}

void CharMakeUpCtrl::GetSparkleData(Ref<Texture>& mask, Ref<Texture>& tex, float& texTilling, Vector4& channels,
                                    Color& color, float& smoothness, float& faceTattoo) const {
    mask = m_SparkleData.mask;
    tex = m_SparkleData.tex;
    texTilling = m_SparkleData.texTilling;
    channels = m_SparkleData.channels;
    color = m_SparkleData.color;
    smoothness = m_SparkleData.smoothness;
    faceTattoo = m_SparkleData.faceTattoo;
}

void CharMakeUpCtrl::SetSparkleData(Ref<Texture> mask, Ref<Texture> tex, float texTilling, Vector4 channels,
                                    Color color, float smoothness, float faceTattoo) {
    m_SparkleData = {std::move(mask), std::move(tex), texTilling, channels, color, smoothness, faceTattoo};
}

// Sparkle needs a texture, a colour other than black, and somewhere to appear: a mask with a
// channel that is not zero, or a face tattoo amount above 0. An amount of 0.5 is enough without a
// mask, while a mask with channels (0, 0, 0, 0) counts as none.
bool CharMakeUpCtrl::CheckHasSparkle() const {
    const SparkleData& data = m_SparkleData;
    const bool masked = data.mask && !(data.channels == Vector4());
    return (masked || data.faceTattoo > 0) && data.tex && !ApproximatelyEqual(data.color, Color::Black());
}

void CharMakeUpCtrl::ApplySparkle(PropertyBlock& target) const {
    // Without sparkle the defaults are written rather than nothing, so values from an earlier
    // application do not stay in the target.
    const SparkleData data = CheckHasSparkle() ? m_SparkleData : SparkleData();
    target.SetTexture(PropID_SparkleMask, data.mask);
    target.SetTexture(PropID_SparkleMap, data.tex);
    target.SetFloat(PropID_SparkleTilling, data.texTilling);
    target.SetVector(PropID_SparkleChannels, data.channels);
    target.SetColor(PropID_SparkleColor, data.color);
    target.SetFloat(PropID_SparkleSmooth, data.smoothness);
    target.SetFloat(PropID_FaceTattooSparkle, data.faceTattoo);
}

void CharMakeUpCtrl::ApplyFaceParams(PropertyBlock& block) const {
    for (std::size_t type = 0; type < m_MakeUpData.size(); ++type)
        m_MakeUpData[type].ApplyParams(block, s_MakeUpTypePropIDs[type]);
    // The layers and the sparkle have to be in the target before `LayTogether`, which reads them
    // back from it.
    ApplySparkle(block);
    LayTogether(block);
}

// Draws the target's layers into the kept picture and hands that picture to the target. The method
// is const, yet it creates and redraws the picture.
void CharMakeUpCtrl::LayTogether(PropertyBlock& target) const {
    static const PropertyId PICTURE = "_MakeUpTex";
    // Each side is clamped on its own, so a width of 4096 becomes 2048 while the height may stay,
    // and the proportions can change.
    const int width = Math::ToInt(std::clamp(m_FaceTexSize.x, TexSizeMin, MAX_PICTURE_SIDE));
    const int height = Math::ToInt(std::clamp(m_FaceTexSize.y, TexSizeMin, MAX_PICTURE_SIDE));
    // The picture is used again from call to call and replaced only when the face size gives other
    // dimensions.
    if (!m_MakeUpPicture || m_MakeUpPicture->Width() != width || m_MakeUpPicture->Height() != height)
        m_MakeUpPicture = MakeRef<RenderTexture>(width, height);
    // The layers that the target holds, over the defaults of those that it lacks.
    const Ref<Material> layers = MakeRef<Material>(Shader::Find("Hidden/Character/MakeUp"));
    // Has to come before the draw, which takes its input from this material as there is no source
    // texture.
    layers->Merge(target);
    GraphicsDevice::Current().Blit(nullptr, m_MakeUpPicture, layers);
    // The material serves this one draw and a new one is made on each call, so it is destroyed
    // right away.
    DestroyNow(layers);
    target.SetTexture(PICTURE, m_MakeUpPicture);
}

void CharMakeUpCtrl::ApplyFaceParams(const Ref<Material>& material) const {
    if (material)
        ApplyFaceParams(static_cast<PropertyBlock&>(*material));
}

void CharMakeUpCtrl::ApplyEyeParams(PropertyBlock& block) const {
    // A copy, so that swapping in the eye placement leaves the stored face placement for
    // `ApplyFaceParams`.
    MakeUpData eye = m_MakeUpData[static_cast<int>(Layers::Eye)];
    eye.texScaleOffset = eye.texScaleOffsetInEye();
    eye.ApplyParams(block, s_MakeUpTypePropIDs[static_cast<int>(Layers::Eye)]);
}

void CharMakeUpCtrl::ApplyEyeParams(const Ref<Material>& material) const {
    if (material)
        ApplyEyeParams(static_cast<PropertyBlock&>(*material));
}

// Gives (scale, offset) that map face UV to texture UV. On one axis, a face of 512, a texture of
// 128 and a centre of 256 give scale 4 and offset -(256 - 64) / 128 = -1.5; face UV 0.375 then
// maps to 0, 0.5 to 0.5 and 0.625 to 1.
Vector4 CharMakeUpCtrl::CalculateTextureScaleOffset(Vector2 faceTexSize, Vector2 texSize, Vector2 centerPos) {
    const Vector2 size = AtLeastOnePixel(texSize);
    return {faceTexSize.x / size.x, faceTexSize.y / size.y, -(centerPos.x - 0.5f * texSize.x) / size.x,
            -(centerPos.y - 0.5f * texSize.y) / size.y};
}

void CharMakeUpCtrl::CalculateTextureUVTransform(Vector2 faceTexSize, Vector2 texSize, Vector2 centerPos, float rotate,
                                                 float scale, Vector4& texScaleOffset, Vector4& transformRS,
                                                 Vector2& transformT) {
    // Keeps the scale at least 0.01 away from zero with its sign, since it divides below; a scale
    // of 0 becomes 0.01.
    const float a = scale < 0 ? std::min(-0.01f, scale) : std::max(0.01f, scale);
    const Vector2 face = AtLeastOnePixel(faceTexSize);
    const Vector2 size = AtLeastOnePixel(texSize);
    const float s = rotate == 0 ? 0 : std::sin(rotate);
    const float k = rotate == 0 ? 1 : std::cos(rotate);
    const float e = face.x / (a * size.x);
    const float g = face.y / (a * size.y);

    // A 2 x 2 matrix, row by row, that turns the face UV and scales it to the texture; `rotate` is
    // in radians.
    transformRS = {e * k, Math::Approximately(s, 0) ? 0 : -e * s, g * s, g * k};
    // The centre's height is measured from the top here.
    const float tx = -centerPos.x / face.x;
    // With a face of 512, a centre height of 128 gives -0.75, so the centre lies at v = 0.75.
    const float ty = centerPos.y / face.y - 1;
    // Moves the centre to the origin before the matrix and then to the middle of the texture by
    // the 0.5. For face 512, texture 128, scale 1, centre (256, 256) and no rotation, the matrix
    // is (4, 0, 0, 4) and the translation (-1.5, -1.5), so UV (0.5, 0.5) stays at (0.5, 0.5).
    transformT = {transformRS.x * tx + transformRS.y * ty + 0.5f, transformRS.z * tx + transformRS.w * ty + 0.5f};
    // The placement without the rotation; at scale 1 it matches `CalculateTextureScaleOffset` for
    // sizes not below `TexSizeMin`.
    texScaleOffset = {e, g, -(centerPos.x - 0.5f * a * size.x) / (a * size.x),
                      -(centerPos.y - 0.5f * a * size.y) / (a * size.y)};
}

void CharMakeUpCtrl::CalculateTextureUVTransform(bool rotateEnable, Vector4& texScaleOffset, Vector4& transformRS,
                                                 Vector2& transformT, Vector2 faceTexSize, Vector2 texSize,
                                                 Rect centerPosLimit, float scaleMin, Vector2 posPercent,
                                                 float rotatePercent, float scalePercent) {
    // The percentages are fractions from 0 to 1 across the allowed rectangle: x 100, width 200 and
    // 0.25 give a centre of 150.
    const Vector2 center{centerPosLimit.x + centerPosLimit.width * Math::Clamp01(posPercent.x),
                         centerPosLimit.y + centerPosLimit.height * Math::Clamp01(posPercent.y)};
    const float least = Math::Clamp(scaleMin, 0.1f, 1.0f);
    // Runs from the least scale up to 1: a least of 0.5 and a fraction of 0.5 give 0.75.
    const float scale = least + (1 - least) * Math::Clamp01(scalePercent);
    // Both ends count as no turn, since a full turn looks the same as none; a fraction of 0.25 is
    // a quarter turn.
    const bool turns = rotateEnable && rotatePercent > 0 && rotatePercent < 1;
    const float rotate = turns ? Math::Clamp01(rotatePercent) * 6.2831855f : 0;
    CalculateTextureUVTransform(faceTexSize, texSize, center, rotate, scale, texScaleOffset, transformRS, transformT);
}

}  // namespace velk
