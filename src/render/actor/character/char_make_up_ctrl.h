#pragma once

#include <array>

#include "base/math/shapes.h"
#include "render/actor/character/char_material_util.h"

namespace velk {

/// A character's face make-up: seven texture layers placed on the face texture, each with a colour and a smoothness
/// adjustment (the face tattoo also turned and scaled), and a sparkle layer. Nothing is written until
/// `ApplyFaceParams` or `ApplyEyeParams`. Sizes and centres are in texture pixels. Main thread only.
class CharMakeUpCtrl : public CharMaterialUtil {
public:
    enum class MakeUpType { None = -1, Eye = 0, Eyebrow, EyeLiner, EyeShadow, LipGloss, Blush, FaceTattoo, Count };
    enum class MakeUpTypeFlag {
        None = 0,
        Eye = 1,
        Eyebrow = 2,
        EyeLiner = 4,
        EyeShadow = 8,
        LipGloss = 16,
        Blush = 32,
        FaceTattoo = 64,
    };

    /// The properties of one layer; an id of 0 is not written.
    struct MakeUpTypePropIDs {
        PropertyId tex{0}, texST{0}, color{0}, smoothness{0}, transformRS{0}, transformT{0};
    };

    struct MakeUpData {
        static constexpr Color DefaultColor{1, 1, 1, 0};

        MakeUpType type = MakeUpType::None;
        Ref<Texture> tex;
        /// UV scale x, y and offset x, y on the face.
        Vector4 texScaleOffset{1, 1, 0, 0};
        Color color = DefaultColor;
        float smoothAdjust = 0;
        /// A 2 x 2 rotation-scale matrix, row by row; for the eye layer, the scale and offset on the eye texture.
        Vector4 transformRS{1, 0, 0, 1};
        Vector2 transformT;

        /// The eye layer's scale and offset on the eye texture, which it keeps in `transformRS`.
        Vector4 texScaleOffsetInEye() const { return transformRS; }
        static MakeUpData Default(MakeUpType type);
        void Reset();
        void ResetTransform();
        void ApplyParams(PropertyBlock& target, const MakeUpTypePropIDs& ids) const;
    };

    struct SparkleData {
        Ref<Texture> mask;
        Ref<Texture> tex;
        float texTilling = 16;
        /// Weights of the mask's channels.
        Vector4 channels;
        Color color{4, 4, 4, 1};
        float smoothness = 0.5f;
        /// Sparkle on the tattoo.
        float faceTattoo = 0;

        void Reset() { *this = SparkleData(); }
    };

    static constexpr float TexSizeMin = 1.0f;
    /// In `MakeUpType` order.
    static const std::array<MakeUpTypePropIDs, 7> s_MakeUpTypePropIDs;

    CharMakeUpCtrl();

    Vector2 GetFaceTexSize() const { return m_FaceTexSize; }
    void SetFaceTexSize(Vector2 size) { m_FaceTexSize = size; }
    Vector2 GetEyeTexSize() const { return m_EyeTexSize; }
    void SetEyeTexSize(Vector2 size) { m_EyeTexSize = size; }

    /// Every setter ignores a layer outside `Eye`..`FaceTattoo`; the getter answers the reset values for one.
    void GetMakeUpData(MakeUpType type, Ref<Texture>& tex, Color& color, float& smoothAdjust) const;
    /// Also resets the layer's placement.
    void SetMakeUpData(MakeUpType type, Ref<Texture> tex, Color color, float smoothAdjust);
    /// Places a `texSize` texture centred on `centerPos`.
    void SetMakeUpData(MakeUpType type, Ref<Texture> tex, Color color, float smoothAdjust, Vector2 texSize,
                       Vector2 centerPos);
    /// The eye layer, placed on the face and on the eye texture.
    void SetEyeData(Ref<Texture> tex, Color color, float smoothAdjust, Vector2 texSize, Vector2 centerPosInFace,
                    Vector2 centerPosInEye);
    void SetMakeUpTextureScaleOffset(MakeUpType type, Vector2 texSize, Vector2 centerPos);
    /// `rotate` in radians.
    void SetMakeUpTextureUVTransform(MakeUpType type, Vector2 texSize, Vector2 centerPos, float rotate, float scale);
    /// The centre at `posPercent` of `centerPosLimit`, the scale from `scaleMin` to 1, a turn only when enabled.
    void SetMakeUpTextureUVTransform(MakeUpType type, bool rotateEnable, Vector2 texSize, Rect centerPosLimit,
                                     float scaleMin, Vector2 posPercent, float rotatePercent, float scalePercent);

    void GetSparkleData(Ref<Texture>& mask, Ref<Texture>& tex, float& texTilling, Vector4& channels, Color& color,
                        float& smoothness, float& faceTattoo) const;
    void SetSparkleData(Ref<Texture> mask, Ref<Texture> tex, float texTilling, Vector4 channels, Color color,
                        float smoothness, float faceTattoo);

    /// All seven layers (the eye in face space) and the sparkle layer; then the layers that the target holds are
    /// laid together into its "_MakeUpTex", the picture of the make-up that the skin shader reads.
    void ApplyFaceParams(const Ref<Material>& material) const;
    void ApplyFaceParams(PropertyBlock& block) const;
    /// The eye layer in eye space.
    void ApplyEyeParams(const Ref<Material>& material) const;
    void ApplyEyeParams(PropertyBlock& block) const;

    static Vector4 CalculateTextureScaleOffset(Vector2 faceTexSize, Vector2 texSize, Vector2 centerPos);
    static void CalculateTextureUVTransform(Vector2 faceTexSize, Vector2 texSize, Vector2 centerPos, float rotate,
                                            float scale, Vector4& texScaleOffset, Vector4& transformRS,
                                            Vector2& transformT);
    static void CalculateTextureUVTransform(bool rotateEnable, Vector4& texScaleOffset, Vector4& transformRS,
                                            Vector2& transformT, Vector2 faceTexSize, Vector2 texSize,
                                            Rect centerPosLimit, float scaleMin, Vector2 posPercent,
                                            float rotatePercent, float scalePercent);

private:
    /// Null outside the seven layers.
    MakeUpData* Layer(MakeUpType type);
    bool CheckHasSparkle() const;
    void ApplySparkle(PropertyBlock& target) const;
    void LayTogether(PropertyBlock& target) const;

    std::array<MakeUpData, 7> m_MakeUpData;
    SparkleData m_SparkleData;
    Vector2 m_FaceTexSize{1024, 1024};
    Vector2 m_EyeTexSize{512, 512};
    /// The picture of the layers, of the face texture's size.
    mutable Ref<RenderTexture> m_MakeUpPicture;
};

}  // namespace velk
