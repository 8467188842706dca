#pragma once

#include <string>
#include <vector>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "base/time/date_time.h"
#include "base/value.h"
#include "render/lighting/blurs/blurs.h"

namespace velk {
class ColorAdjustments;
class FastDepthOfField;
class PostScreenRender;
class Vignette;
class VolumeComponent;
class WaterWaveEffect;
namespace ZoEngine {
class IResLoader;
}
}  // namespace velk

namespace velk::ZoEGame {

enum class PostProcessEffectType { WATER_WAVE, DEPTH_OF_FIELD, COLOR_ADJUSTMENT, VIGNETTE, BLURS, ScreenRender };

/// Runs one post-processing component of the scene's volume for a while and puts it back as it was at binding.
/// The bound component belongs to a volume profile that must outlive the wrapper. Start arguments are boxed values
/// of the listed types; a missing or mistyped one is an error and nothing is applied. Main thread only.
class PostProcessEffectBase {
public:
    virtual ~PostProcessEffectBase() = default;

    /// Binds `volumeComponent` when it is of the wrapper's type, and remembers its values.
    virtual void Init(velk::VolumeComponent* volumeComponent) { VolumeComponent = volumeComponent; }
    virtual bool StartEffect(const std::vector<Value>* param);
    virtual void StopEffect() { Reset(); }
    virtual void OnUpdate() {}
    virtual void Reset() {}

    PostProcessEffectType EffectType = PostProcessEffectType::WATER_WAVE;
    velk::VolumeComponent* VolumeComponent = nullptr;
    bool mInitActiveStatus = false;

protected:
    /// False, with an error, unless `param` has at least `count` arguments.
    bool HasArguments(const std::vector<Value>* param, std::size_t count, std::string_view who) const;
};

class PostProcessEffect_Vignette final : public PostProcessEffectBase {
public:
    PostProcessEffect_Vignette() { EffectType = PostProcessEffectType::VIGNETTE; }
    void Init(velk::VolumeComponent* volumeComponent) override;
    /// Colour, intensity, smoothness, rounded.
    bool StartEffect(const std::vector<Value>* param) override;
    void Reset() override;

    Vignette* mVignetteSetting = nullptr;
    Color mColor;
    float mIntensity = 0;
    float mSmoothness = 0;
    bool mRounded = false;
    float mInitIntensity = 0;
    Color mInitColor;
    float mInitSmoothness = 0;
    bool mInitRounded = false;
};

class PostProcessEffect_ColorAdjustments final : public PostProcessEffectBase {
public:
    PostProcessEffect_ColorAdjustments() { EffectType = PostProcessEffectType::COLOR_ADJUSTMENT; }
    void Init(velk::VolumeComponent* volumeComponent) override;
    /// Saturation.
    bool StartEffect(const std::vector<Value>* param) override;
    void Reset() override;

    ColorAdjustments* mColorAdjustmentsSetting = nullptr;
    float mSaturation = 0;
    float mInitSaturation = 0;
};

class PostProcessEffect_DOF final : public PostProcessEffectBase {
public:
    PostProcessEffect_DOF() { EffectType = PostProcessEffectType::DEPTH_OF_FIELD; }
    void Init(velk::VolumeComponent* volumeComponent) override;
    /// Strength, start, end, maximum radius.
    bool StartEffect(const std::vector<Value>* param) override;
    void Reset() override;

    void OverrideStart(float v);
    void OverrideEnd(float v);
    void OverrideStrength(float v);
    float GetStart() const;
    float GetStrength() const;

    float mStrength = 0;
    float mStart = 0;
    float mEnd = 0;
    float mMaxRadius = 0;
    FastDepthOfField* mFasetDOFSetting = nullptr;
    float mInitStrength = 0;
    float mInitStart = 0;
    float mInitEnd = 0;
    float mInitMaxRadius = 0;
};

class PostProcessEffect_Blurs final : public PostProcessEffectBase {
public:
    PostProcessEffect_Blurs() { EffectType = PostProcessEffectType::BLURS; }
    void Init(velk::VolumeComponent* volumeComponent) override;
    /// Blur type, strength, focus point.
    bool StartEffect(const std::vector<Value>* param) override;
    void Reset() override;

    Blurs* mBlursSetting = nullptr;
    Blurs::BlurType mInitBlurType = Blurs::BlurType::Blur;
    float mInitStrength = 0;
    Vector2 mInitFocusPoint;
    Blurs::BlurType mBlurType = Blurs::BlurType::Blur;
    float mStrength = 0;
    Vector2 mFocusPoint;
};

/// Timed on the game server's clock.
class PostProcessEffect_WaterWave final : public PostProcessEffectBase {
public:
    PostProcessEffect_WaterWave() { EffectType = PostProcessEffectType::WATER_WAVE; }
    void Init(velk::VolumeComponent* volumeComponent) override;
    /// Total time, outward, progress, and optionally total factor and distance.
    bool StartEffect(const std::vector<Value>* param) override;
    void OnUpdate() override;
    void Reset() override;

    WaterWaveEffect* mWaterWaveSetting = nullptr;
    DateTime mWaterWaveEndTime;
    float mWaterWaveTotalTime = -1;
    bool mWaterWaveIsOutWard = true;
    float mWaterWaveTotalFactor = -1;
    float mWaterWaveProgress = 0;
    float mWaterWaveDistance = 0;
    float mInitTotalFactor = 0;
    float mInitProcess = 0;
    float mInitDistance = 0;
};

/// Timed on real time; its material is loaded by name first.
class PostProcessEffect_ScreenRender final : public PostProcessEffectBase {
public:
    PostProcessEffect_ScreenRender() { EffectType = PostProcessEffectType::ScreenRender; }
    ~PostProcessEffect_ScreenRender() override;
    void Init(velk::VolumeComponent* volumeComponent) override;
    /// Outward, total time, progress, material asset name.
    bool StartEffect(const std::vector<Value>* param) override;
    void OnUpdate() override;
    void Reset() override;

    PostScreenRender* mPostScreenRender = nullptr;
    float mScreenRenderEndTime = 0;
    float mScreenRenderTotalTime = -1;
    bool mScreenRenderIsOutWard = true;
    float mScreenRenderProgress = 0;
    float mInitProcess = 0;
    ZoEngine::IResLoader* resLoader = nullptr;
    bool isLoading = false;

private:
    void ReleaseLoader();
    void OnMaterialLoaded(const std::string& name, const Ref<Object>& asset);

    std::shared_ptr<PostProcessEffect_ScreenRender*> m_Self = std::make_shared<PostProcessEffect_ScreenRender*>(this);
};

}  // namespace velk::ZoEGame
