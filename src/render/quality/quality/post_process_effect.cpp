/*
 * Binds wrappers to the components of a post-processing volume, starts effects from boxed
 * arguments and writes the recorded values back on Reset. Init has to run before StartEffect,
 * because it finds the typed component and records what Reset restores. StartEffect reads into
 * locals and changes fields or component only after its reads have succeeded. The vignette,
 * colour, depth-of-field and blur wrappers then hold their values until Reset, while the water
 * wave and the screen render also need OnUpdate to move and end their timed progress.
 */
#include "render/quality/quality/post_process_effect.h"

#include "app/support/d.h"
#include "app/time/server_time_mod.h"
#include "base/reflection/type_of.h"
#include "base/text/format.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/core/zoe_root.h"
#include "render/lighting/post_processing/post_screen_render.h"
#include "render/lighting/post_processing/water_wave_effect.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"

namespace velk::ZoEGame {

namespace {

/// Reads argument `index` as a `T` into `out`; a value of another type is an error.
template <class T>
bool Read(const std::vector<Value>& param, std::size_t index, T& out, std::string_view who, std::string_view type) {
    // The index is not checked against the size here, so callers first run HasArguments with a
    // count above the highest index they read.
    const std::optional<T> value = param[index].TryAs<T>();
    if (!value) {
        Log::Error(Format("{0}.StartEffect: argument {1} is {2}, not {3}.", who, index,
                          param[index].IsEmpty() ? std::string("empty") : param[index].TypeName(), type));
        return false;
    }
    // Written only on success, so the caller's default survives a failed read.
    out = *value;
    return true;
}

// Null for a component of another type as well as for a null one, so each Init has a single
// pointer to test. The cast needs the complete class; a forward declaration is not enough.
template <class T>
T* Typed(velk::VolumeComponent* component) {
    return dynamic_cast<T*>(component);
}

}  // namespace

bool PostProcessEffectBase::StartEffect(const std::vector<Value>*) {
    return true;
}

bool PostProcessEffectBase::HasArguments(const std::vector<Value>* param, std::size_t count,
                                         std::string_view who) const {
    // Null counts as 0 arguments. Extra ones are accepted, which lets the water wave take 3 or 5.
    if (param && param->size() >= count)
        return true;
    Log::Error(
        Format("{0}.StartEffect: {1} arguments are needed, {2} were given.", who, count, param ? param->size() : 0));
    return false;
}

// Records the values as they stand at the call. Binding again while the effect runs would record
// the effect's own values, and Reset would then return to those.
void PostProcessEffect_Vignette::Init(velk::VolumeComponent* volumeComponent) {
    PostProcessEffectBase::Init(volumeComponent);
    mVignetteSetting = Typed<Vignette>(volumeComponent);
    if (!mVignetteSetting)
        return;
    mInitIntensity = mVignetteSetting->intensity.Value();
    mInitActiveStatus = mVignetteSetting->active;
    mInitColor = mVignetteSetting->color.Value();
    mInitSmoothness = mVignetteSetting->smoothness.Value();
    mInitRounded = mVignetteSetting->rounded.Value();
}

bool PostProcessEffect_Vignette::StartEffect(const std::vector<Value>* param) {
    constexpr std::string_view WHO = "PostProcessEffect_Vignette";
    if (!mVignetteSetting || !HasArguments(param, 4, WHO))
        return false;
    // The locals are needed because the reads stop at the first bad argument: if smoothness is
    // mistyped, colour and intensity have been read, yet neither the fields nor the component have
    // changed.
    Color color;
    float intensity = 0;
    float smoothness = 0;
    bool rounded = false;
    if (!Read(*param, 0, color, WHO, "Color") || !Read(*param, 1, intensity, WHO, "Single") ||
        !Read(*param, 2, smoothness, WHO, "Single") || !Read(*param, 3, rounded, WHO, "Boolean"))
        return false;
    mColor = color;
    mIntensity = intensity;
    mSmoothness = smoothness;
    mRounded = rounded;
    mVignetteSetting->active = true;
    mVignetteSetting->color.Override(mColor);
    mVignetteSetting->smoothness.Override(mSmoothness);
    mVignetteSetting->rounded.Override(mRounded);
    mVignetteSetting->intensity.Override(mIntensity);
    return true;
}

void PostProcessEffect_Vignette::Reset() {
    if (!mVignetteSetting)
        return;
    mVignetteSetting->active = mInitActiveStatus;
    mVignetteSetting->intensity.Override(mInitIntensity);
    mVignetteSetting->color.Override(mInitColor);
    mVignetteSetting->smoothness.Override(mInitSmoothness);
    mVignetteSetting->rounded.Override(mInitRounded);
}

void PostProcessEffect_ColorAdjustments::Init(velk::VolumeComponent* volumeComponent) {
    PostProcessEffectBase::Init(volumeComponent);
    mColorAdjustmentsSetting = Typed<ColorAdjustments>(volumeComponent);
    if (!mColorAdjustmentsSetting)
        return;
    mInitActiveStatus = mColorAdjustmentsSetting->active;
    mInitSaturation = mColorAdjustmentsSetting->saturation.Value();
}

bool PostProcessEffect_ColorAdjustments::StartEffect(const std::vector<Value>* param) {
    constexpr std::string_view WHO = "PostProcessEffect_ColorAdjustments";
    float saturation = 0;
    if (!mColorAdjustmentsSetting || !HasArguments(param, 1, WHO) || !Read(*param, 0, saturation, WHO, "Single"))
        return false;
    mSaturation = saturation;
    mColorAdjustmentsSetting->active = true;
    mColorAdjustmentsSetting->saturation.Override(mSaturation);
    return true;
}

void PostProcessEffect_ColorAdjustments::Reset() {
    if (!mColorAdjustmentsSetting)
        return;
    mColorAdjustmentsSetting->active = mInitActiveStatus;
    mColorAdjustmentsSetting->saturation.Override(mInitSaturation);
}

void PostProcessEffect_DOF::Init(velk::VolumeComponent* volumeComponent) {
    PostProcessEffectBase::Init(volumeComponent);
    mFasetDOFSetting = Typed<FastDepthOfField>(volumeComponent);
    if (!mFasetDOFSetting)
        return;
    mInitActiveStatus = mFasetDOFSetting->active;
    mInitStrength = mFasetDOFSetting->strength.Value();
    mInitStart = mFasetDOFSetting->start.Value();
    mInitEnd = mFasetDOFSetting->end.Value();
    mInitMaxRadius = mFasetDOFSetting->maxRadius.Value();
}

bool PostProcessEffect_DOF::StartEffect(const std::vector<Value>* param) {
    constexpr std::string_view WHO = "PostProcessEffect_DOF";
    if (!mFasetDOFSetting || !HasArguments(param, 4, WHO))
        return false;
    // One loop serves because all four are floats: 0 strength, 1 start, 2 end, 3 maximum radius.
    // Two swapped arguments would therefore pass the type check unnoticed.
    float values[4] = {};
    for (std::size_t i = 0; i < 4; ++i)
        if (!Read(*param, i, values[i], WHO, "Single"))
            return false;
    mStrength = values[0];
    mStart = values[1];
    mEnd = values[2];
    mMaxRadius = values[3];
    mFasetDOFSetting->active = true;
    mFasetDOFSetting->strength.Override(mStrength);
    mFasetDOFSetting->start.Override(mStart);
    mFasetDOFSetting->end.Override(mEnd);
    mFasetDOFSetting->maxRadius.Override(mMaxRadius);
    return true;
}

void PostProcessEffect_DOF::Reset() {
    if (!mFasetDOFSetting)
        return;
    mFasetDOFSetting->active = mInitActiveStatus;
    mFasetDOFSetting->strength.Override(mInitStrength);
    mFasetDOFSetting->start.Override(mInitStart);
    mFasetDOFSetting->end.Override(mInitEnd);
    mFasetDOFSetting->maxRadius.Override(mInitMaxRadius);
}

// Writes the component alone: mStart keeps the value from StartEffect, the active flag is left as
// it is, and Reset still returns to the value recorded by Init.
void PostProcessEffect_DOF::OverrideStart(float v) {
    if (mFasetDOFSetting)
        mFasetDOFSetting->start.Override(v);
}

void PostProcessEffect_DOF::OverrideEnd(float v) {
    if (mFasetDOFSetting)
        mFasetDOFSetting->end.Override(v);
}

void PostProcessEffect_DOF::OverrideStrength(float v) {
    if (mFasetDOFSetting)
        mFasetDOFSetting->strength.Override(v);
}

// Reads the live value, so it reflects a later OverrideStart, which mStart does not. An unbound
// wrapper gives 0, which looks the same as a real start of 0.
float PostProcessEffect_DOF::GetStart() const {
    return mFasetDOFSetting ? mFasetDOFSetting->start.Value() : 0;
}

float PostProcessEffect_DOF::GetStrength() const {
    return mFasetDOFSetting ? mFasetDOFSetting->strength.Value() : 0;
}

void PostProcessEffect_Blurs::Init(velk::VolumeComponent* volumeComponent) {
    PostProcessEffectBase::Init(volumeComponent);
    mBlursSetting = Typed<Blurs>(volumeComponent);
    if (!mBlursSetting)
        return;
    mInitActiveStatus = mBlursSetting->active;
    mInitBlurType = mBlursSetting->blurType.Value();
    mInitStrength = mBlursSetting->strength.Value();
    mInitFocusPoint = mBlursSetting->radialBlurCenterPos.Value();
}

bool PostProcessEffect_Blurs::StartEffect(const std::vector<Value>* param) {
    constexpr std::string_view WHO = "PostProcessEffect_Blurs";
    if (!mBlursSetting || !HasArguments(param, 3, WHO))
        return false;
    Blurs::BlurType type = Blurs::BlurType::Blur;
    float strength = 0;
    Vector2 focus;
    if (!Read(*param, 0, type, WHO, "Blurs.BlurType") || !Read(*param, 1, strength, WHO, "Single") ||
        !Read(*param, 2, focus, WHO, "Vector2"))
        return false;
    mBlurType = type;
    mStrength = strength;
    mFocusPoint = focus;
    mBlursSetting->active = true;
    mBlursSetting->blurType.Override(mBlurType);
    mBlursSetting->strength.Override(mStrength);
    mBlursSetting->radialBlurCenterPos.Override(mFocusPoint);
    return true;
}

void PostProcessEffect_Blurs::Reset() {
    if (!mBlursSetting)
        return;
    mBlursSetting->active = mInitActiveStatus;
    mBlursSetting->blurType.Override(mInitBlurType);
    mBlursSetting->strength.Override(mInitStrength);
    mBlursSetting->radialBlurCenterPos.Override(mInitFocusPoint);
}

void PostProcessEffect_WaterWave::Init(velk::VolumeComponent* volumeComponent) {
    PostProcessEffectBase::Init(volumeComponent);
    mWaterWaveSetting = Typed<WaterWaveEffect>(volumeComponent);
    if (!mWaterWaveSetting)
        return;
    mInitActiveStatus = mWaterWaveSetting->active;
    mInitTotalFactor = mWaterWaveSetting->m_TotalFactor.Value();
    mInitProcess = mWaterWaveSetting->m_Progress.Value();
    mInitDistance = mWaterWaveSetting->m_DistanceFactor.Value();
}

bool PostProcessEffect_WaterWave::StartEffect(const std::vector<Value>* param) {
    constexpr std::string_view WHO = "PostProcessEffect_WaterWave";
    if (!mWaterWaveSetting || !HasArguments(param, 3, WHO))
        return false;
    float total = 0;
    bool outward = true;
    float progress = 0;
    // The optional pair falls back to the values of the last successful start, or to -1 and 0
    // before the first.
    float factor = mWaterWaveTotalFactor;
    float distance = mWaterWaveDistance;
    if (!Read(*param, 0, total, WHO, "Single") || !Read(*param, 1, outward, WHO, "Boolean") ||
        !Read(*param, 2, progress, WHO, "Single"))
        return false;
    // The pair is read only when both are present: with 4 arguments the fourth is ignored, and
    // with 5 a mistyped one refuses the whole start.
    if (param->size() >= 5 && (!Read(*param, 3, factor, WHO, "Single") || !Read(*param, 4, distance, WHO, "Single")))
        return false;
    mWaterWaveTotalTime = total;
    mWaterWaveIsOutWard = outward;
    mWaterWaveProgress = progress;
    mWaterWaveTotalFactor = factor;
    mWaterWaveDistance = distance;
    // Storing the end rather than counting down keeps uneven updates from stretching the wave, as
    // OnUpdate works out the time left from the clock.
    mWaterWaveEndTime = ServerTimeMod::Inst().ServerTime().AddSeconds(total);
    mWaterWaveSetting->active = true;
    return true;
}

// The share of time left, t, falls from 1 to 0 and scales the written progress. With a total of 2
// seconds, progress 0.25 and 1 second left, t is 0.5: an outward wave writes 0.5 * 0.75 = 0.375,
// an inward one 0.5 * 0.25 = 0.125.
void PostProcessEffect_WaterWave::OnUpdate() {
    // A progress of 0 or less marks a wave that is not running; the end of the wave and Reset both
    // set -1 for this.
    if (mWaterWaveProgress <= 0 || !mWaterWaveSetting)
        return;
    // A total time of 0 or less ends the wave at once rather than dividing by it.
    const float t = mWaterWaveTotalTime > 0
                        ? static_cast<float>((mWaterWaveEndTime - ServerTimeMod::Inst().ServerTime()).TotalSeconds()) /
                              mWaterWaveTotalTime
                        : 0.0f;
    if (mWaterWaveIsOutWard) {
        mWaterWaveSetting->m_Progress.Override(t * (1 - mWaterWaveProgress));
    } else {
        mWaterWaveSetting->m_Progress.Override(t * mWaterWaveProgress);
        mWaterWaveSetting->m_TotalFactor.Override(mWaterWaveTotalFactor);
        mWaterWaveSetting->m_DistanceFactor.Override(mWaterWaveDistance);
    }
    if (t <= 0) {
        mWaterWaveSetting->active = false;
        mWaterWaveTotalTime = -1;
        mWaterWaveProgress = -1;
    }
}

// Clears the running progress too, since otherwise the next OnUpdate would write over the values
// just restored.
void PostProcessEffect_WaterWave::Reset() {
    if (!mWaterWaveSetting)
        return;
    mWaterWaveSetting->active = false;
    mWaterWaveSetting->m_Progress.Override(mInitProcess);
    mWaterWaveSetting->m_TotalFactor.Override(mInitTotalFactor);
    mWaterWaveSetting->m_DistanceFactor.Override(mInitDistance);
    mWaterWaveProgress = -1;
}

// Clears the shared pointer before releasing the loader, so a load callback that runs during the
// release, while m_Self still exists, finds null and leaves this object alone. Once the object is
// gone, the callback's weak pointer no longer locks.
PostProcessEffect_ScreenRender::~PostProcessEffect_ScreenRender() {
    *m_Self = nullptr;
    ReleaseLoader();
}

void PostProcessEffect_ScreenRender::Init(velk::VolumeComponent* volumeComponent) {
    PostProcessEffectBase::Init(volumeComponent);
    mPostScreenRender = Typed<PostScreenRender>(volumeComponent);
    if (!mPostScreenRender)
        return;
    mInitActiveStatus = mPostScreenRender->active;
    mInitProcess = mPostScreenRender->m_Progress.Value();
}

bool PostProcessEffect_ScreenRender::StartEffect(const std::vector<Value>* param) {
    constexpr std::string_view WHO = "PostProcessEffect_ScreenRender";
    if (!mPostScreenRender || !HasArguments(param, 4, WHO))
        return false;
    bool outward = true;
    float total = 0;
    float progress = 0;
    std::string material;
    if (!Read(*param, 0, outward, WHO, "Boolean") || !Read(*param, 1, total, WHO, "Single") ||
        !Read(*param, 2, progress, WHO, "Single") || !Read(*param, 3, material, WHO, "String"))
        return false;
    mScreenRenderIsOutWard = outward;
    mScreenRenderTotalTime = total;
    mScreenRenderProgress = progress;
    // A restart gives up the earlier loader first, because the assignment below would overwrite
    // the only pointer kept to it here.
    ReleaseLoader();
    // Set before the request, so that a callback run inside LoadAssetAsync can clear it without it
    // being set again afterwards.
    isLoading = true;
    const std::weak_ptr<PostProcessEffect_ScreenRender*> self = m_Self;
    resLoader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(
        material, TypeOf<Material>(),
        [self](const std::string& name, const Ref<Object>& asset) {
            if (const auto alive = self.lock(); alive && *alive)
                (*alive)->OnMaterialLoaded(name, asset);
        },
        ZoEngine::LoadPriority::Default);
    return true;
}

// The clock starts here and not in StartEffect, so loading does not eat into the transition: one
// of 2 seconds whose material takes 1 second to load still runs for 2.
void PostProcessEffect_ScreenRender::OnMaterialLoaded(const std::string& name, const Ref<Object>& asset) {
    if (!mPostScreenRender)
        return;
    // An asset that is not a material is logged by name, and the transition still runs with the
    // material the component already had.
    if (const Ref<Material> material = asset.As<Material>())
        mPostScreenRender->m_Material.Override(material);
    else
        D::error("<PostScreenRender>.Load Asset {0} Failed", name);
    isLoading = false;
    mPostScreenRender->active = true;
    mScreenRenderEndTime = Time::RealTime() + mScreenRenderTotalTime;
}

// Also decides how long the loader is held: through loading and the running transition, until
// progress is 0 or less, the time is up or the component has been switched off elsewhere.
void PostProcessEffect_ScreenRender::OnUpdate() {
    if (mScreenRenderProgress <= 0)
        return ReleaseLoader();
    if (isLoading)
        return;
    if (mPostScreenRender && mPostScreenRender->active) {
        // A total time of 0 or less ends the transition at once rather than dividing by it.
        const float t =
            mScreenRenderTotalTime > 0 ? (mScreenRenderEndTime - Time::RealTime()) / mScreenRenderTotalTime : 0.0f;
        // With a total of 4 seconds, progress 0.2 and 1 second left, t is 0.25: outward writes
        // 0.25 * 0.8 = 0.2, inward 0.25 * 0.2 = 0.05.
        mPostScreenRender->m_Progress.Override(mScreenRenderIsOutWard ? t * (1 - mScreenRenderProgress)
                                                                      : t * mScreenRenderProgress);
        if (t > 0)
            return;
        mPostScreenRender->active = false;
        mScreenRenderTotalTime = -1;
        mScreenRenderProgress = -1;
    }
    ReleaseLoader();
}

void PostProcessEffect_ScreenRender::Reset() {
    if (!mPostScreenRender)
        return;
    mPostScreenRender->active = false;
    mPostScreenRender->m_Progress.Override(mInitProcess);
    mScreenRenderProgress = -1;
    isLoading = false;
    ReleaseLoader();
}

// Empties the field before calling Release, so a repeated or nested call finds null and does not
// release the same loader twice.
void PostProcessEffect_ScreenRender::ReleaseLoader() {
    if (ZoEngine::IResLoader* loader = std::exchange(resLoader, nullptr))
        loader->Release();
}

}  // namespace velk::ZoEGame
