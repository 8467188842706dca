#pragma once

#include <memory>
#include <vector>

#include "base/math/shapes.h"
#include "render/actor/character/char_hair_ctrl.h"
#include "render/actor/character/char_make_up_ctrl.h"
#include "render/actor/render_effects/render_base_effect.h"

namespace velk::ZoEngine {

class RenderEffectController;

/// Writes one make-up layer, or the whole set, to the face, eye and hair materials at once; the controller releases
/// it right after the start. Data: the part (`EMakeupPart`), then its records, boxed as `shared_ptr`s. The layers that
/// a start leaves alone keep what earlier starts on the same object set. The finished callback runs only when the
/// data is rejected.
class MakeupEffect final : public RenderBaseEffect {
public:
    enum class EMakeupPart {
        None = -1,
        Eye = 0,
        Eyebrow,
        EyeLiner,
        EyeShadow,
        LipGloss,
        Blush,
        FaceTattoo,
        Sparkle,
        Hair
    };

    class MakeUpDataBase {
    public:
        virtual ~MakeUpDataBase() = default;

        Color color{1, 1, 1, 0};
        float smoothnessAdjust = 0;
        Ref<Texture> tex;
        Vector2 texSize{256, 256};
    };

    class MakeUpData : public MakeUpDataBase {
    public:
        CharMakeUpCtrl::MakeUpType makeUpType = CharMakeUpCtrl::MakeUpType::None;
        /// On the face texture, in pixels.
        Vector2 centerPos{512, 512};
    };

    class EyeData : public MakeUpData {
    public:
        /// On the eye texture, in pixels.
        Vector2 centerPosInEye{256, 256};
    };

    class MakeUpDataTransform : public MakeUpDataBase {
    public:
        Rect centerPosLimit{0, 0, 1024, 1024};
        float scaleMin = 1;
        bool enableRotate = false;
        float posXPercent = 0.5f;
        float posYPercent = 0.5f;
        float rotatePercent = 0;
        float scalePercent = 1;
    };

    class SparkleData {
    public:
        Ref<Texture> mask;
        float channelR = 0, channelG = 0, channelB = 0;
        float faceTattoo = 0;
        Ref<Texture> tex;
        float tilling = 16;
        Color color{4, 4, 4, 1};
        float smoothness = 0.6f;
    };

    class HairData {
    public:
        Color color1 = Color::White();
        Color color2 = Color::White();
        float colorGradientCenter = 1;
        float colorGradientRange = 0.5f;
        float smoothness = 0;
    };

    explicit MakeupEffect(const Ref<RenderEffectController>& controller);

    /// Data shorter than its part needs (2 items; 3 for the tattoo, 8 for the whole set) is rejected unchanged.
    /// Throws `InvalidCastException` for a record of another class, and `NullReferenceException` for none.
    void SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) override;
    void UpdateEffect() override {}
    void Release() override {}

private:
    void SetParamsByMakeupPart(EMakeupPart part, const MaterialSet& materials, std::span<const Value> data);
    void ApplyTo(const MaterialSet& materials, bool face, bool eye, bool hair) const;

    Ref<RenderEffectController> m_Controller;
    CharMakeUpCtrl m_CharMakeUpCtrl;
    CharHairCtrl m_CharHairCtrl{CharHairCtrl::EProp::Color1 | CharHairCtrl::EProp::Color2};
};

}  // namespace velk::ZoEngine
