/*
 * It adds dust to the shared weather life cycle, mainly by driving a sand storm in the
 * environment's post-processing volume. At the start of the effects the listed objects are
 * switched off and the noise texture is requested. Meanwhile each new weight passes through
 * ApplyDust to particles, storm and sound. The texture may arrive at any point of the fade, so the
 * last weight is remembered and applied again when it does.
 */
#include "render/environment/dust_driver.h"

#include "base/reflection/describe.h"
#include "base/reflection/type.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/core/zoe_root.h"
#include "render/environment/environment_driver.h"
#include "render/lighting/post_processing/sand_storm.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/graphics/resources/texture.h"

namespace velk::ES {

VELK_REGISTER_TYPE(DustDriver, "ES.DustDriver").Base<Component>();

void DustDriver::Describe(TypeBuilder<DustDriver>&) {}

DustDriver::DustData DustDriver::DustData::Default() {
    DustData data;
    data.ResetToDefault();
    return data;
}

void DustDriver::DustData::ResetToDefault() {
    m_NoiseTexName = "Weather_Dust_Noise.png";
    m_DustColor = {0.486f, 0.455f, 0.283f, 1};
    m_NoiseWeightVec = {0.501f, 0.043f, 0.091f, 0.145f};
    m_SpeedXYVec = {1.5f, 1};
}

SandStorm* DustDriver::DustData::GetSettings(const Ref<Volume>& volume) {
    // A missing volume, profile or sand storm ends as null, which the callers take as nothing to
    // do. Dust therefore still runs its other effects without a storm.
    if (!volume || !volume->profile)
        return nullptr;
    return volume->profile->TryGet<SandStorm>();
}

void DustDriver::DustData::InitData(const Ref<Volume>& volume, const Ref<Texture2D>& noise) const {
    SandStorm* storm = GetSettings(volume);
    if (!storm)
        return;
    storm->active = true;
    // Starts invisible; the caller has to set the real intensity afterwards.
    storm->Intensity.Override(0);
    storm->NoiseTex.Override(noise);
    storm->ColorValue.Override(m_DustColor);
    storm->NoiseWeight.Override(m_NoiseWeightVec);
    storm->Speed.Override(m_SpeedXYVec);
}

void DustDriver::DustData::UpdateEffect(const Ref<Volume>& volume, float percentage) const {
    if (SandStorm* storm = GetSettings(volume))
        storm->Intensity.Override(percentage);
}

namespace {

// Day and night differ only in their tint, their light and how thick the fog is.
ComEnvir DustSet(Color tint, float lightIntensity, float fogDistanceEV) {
    ComEnvir set = ComEnvir::DefaultQueue(2);
    // The same tint goes to scene, sky, clouds and sun, so changing it shifts all four together.
    set.m_EnvColor.m_SceneColor = tint;
    set.m_LightColor.m_MainLightIntensity = lightIntensity;
    set.m_LightColor.m_FillLightIntensity = lightIntensity;
    set.m_Fog.m_Enabled = true;
    set.m_Fog.m_DistanceEV = fogDistanceEV;
    set.m_Fog.m_FogColor = {0.6f, 0.32f, 0.2f, 1};
    set.m_SkyBox.m_SkyColor = tint;
    set.m_SkyBox.m_CloudColor = tint;
    set.m_SkyBox.m_SunColor = tint;
    return set;
}

}  // namespace

ComEnvir DustDriver::DefaultDay() {
    return DustSet({0.8f, 0.55f, 0.4f, 1}, 0.35f, -2);
}

ComEnvir DustDriver::DefaultNight() {
    return DustSet({0.9f, 0.65f, 0.5f, 1}, 0.9f, -1);
}

DustDriver::DustDriver() {
    // Both sets are inherited members, so they are assigned in the body; a constructor's
    // initializer list cannot name them.
    m_DayEnvir = DefaultDay();
    m_NightEnvir = DefaultNight();
}

namespace {

Ref<Volume> EnvironmentVolume() {
    const EnvironmentDriver* environment = EnvironmentDriver::GetInstance();
    // Without an environment driver this is an empty reference, and the storm calls then do
    // nothing.
    return environment ? environment->m_PostProcessVolume : Ref<Volume>();
}

}  // namespace

void DustDriver::ApplyDust(float percentage) {
    // The weight is shared first, so that whatever reads the main weather's fade sees the same
    // value as the effects below.
    EnvironmentDriver::MainWeatherFadePercentage = percentage;
    m_LastWeight = percentage;
    ApplyCameraParticles(percentage);
    m_DustData.UpdateEffect(EnvironmentVolume(), percentage);
    if (HasDisappearList())
        ApplyDisappear(percentage);
    SetAudioVolume(m_DustAudioName, percentage);
}

// The flag is the state of the listed objects, not of the storm: false while dust blows, true when
// it ends.
void DustDriver::SetDustEffectHideOrPause(bool enabled) {
    for (const Ref<Component>& behaviour : m_DustPauseBehaviours)
        if (behaviour)
            behaviour->SetEnabled(enabled);
    for (const Ref<Renderer>& renderer : m_DustHideRenders)
        if (renderer)
            renderer->SetEnabled(enabled);
}

void DustDriver::OnEffectsStart() {
    SetDustEffectHideOrPause(false);
    // Without a texture name or a resource manager the storm is not set up here, but the objects
    // above are already switched off.
    if (m_DustData.m_NoiseTexName.empty() || !ZoEngine::ZoERoot::HasResMgr())
        return;
    // The field is emptied before the release, so it never points to a loader that was already
    // given back.
    if (ZoEngine::IResLoader* previous = std::exchange(loader, nullptr))
        previous->Release(-1);
    loader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(m_DustData.m_NoiseTexName, TypeOf<Texture2D>(),
                                                        {this, &DustDriver::OnNoiseLoaded},
                                                        ZoEngine::LoadPriority::MostPrior);
}

void DustDriver::OnNoiseLoaded(const std::string&, const Ref<Object>& asset) {
    const Ref<Volume> volume = EnvironmentVolume();
    m_DustData.InitData(volume, asset.As<Texture2D>());
    // The storm shows at the weight it has reached, also when the fade ended before the texture came.
    m_DustData.UpdateEffect(volume, m_LastWeight);
}

void DustDriver::ShowForInstantFadeIn() {
    SetCameraObjectsActive(true);
    SetDustEffectHideOrPause(false);
}

void DustDriver::DoDestroy() {
    // A waiting request is answered first, while the shared teardown has not yet begun.
    InvokeFadeFinished();
    WeatherEnvironment::DoDestroy();
}

}  // namespace velk::ES
