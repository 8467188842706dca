/*
 * Turns a quality level from the engine layer into concrete render settings. `RegisterZoEngineDLL`
 * hooks the handlers up; after that the engine layer calls in for global settings, scene roots,
 * shadow distance, effect names and post-processing. Scene load and unload events keep the cached
 * groups and roots matched to the current scene. The screen size taken at construction is the base
 * for every later resolution change, and `m_CurShadowDistance` links the shadow presets with the
 * later distance blending.
 */
#include "render/quality/quality/il_zoe_quality_mgr.h"

#include <algorithm>
#include <memory>

#include "base/io/path.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/zoe_root.h"
#include "render/lighting/blurs/blurs.h"
#include "render/lighting/post_processing/post_processing_finder.h"
#include "render/quality/lod/streaming_lod_group_base.h"
#include "runtime/graphics/post_processing/post_effects.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene.h"
#include "runtime/system/screen.h"
#include "runtime/system/system_info.h"

namespace velk::ZoEGame {

namespace {

// Holding the pointer in a function-local static lets `ResetInstance` destroy the object and a
// later `Instance` call build a new one.
std::unique_ptr<ILZoEQualityMgr>& TheInstance() {
    static std::unique_ptr<ILZoEQualityMgr> instance;
    return instance;
}

}  // namespace

ILZoEQualityMgr& ILZoEQualityMgr::Instance() {
    std::unique_ptr<ILZoEQualityMgr>& instance = TheInstance();
    if (!instance)
        instance = std::make_unique<ILZoEQualityMgr>();
    return *instance;
}

void ILZoEQualityMgr::ResetInstance() {
    TheInstance().reset();
}

// Device facts and the screen size are read once here. The size must be taken before any level
// changes the resolution; otherwise a reduced size would become the base for the next change, and
// a higher level could not restore the full one.
ILZoEQualityMgr::ILZoEQualityMgr()
    : m_SystemMemorySize(SystemInfo::SystemMemorySize()),
      m_GraphicsMemorySize(SystemInfo::graphicsMemorySize),
      m_SupportsAstc(SystemInfo::supportsAstc12x12),
      m_DirectGraphicAPI(SystemInfo::graphicsDeviceType == GraphicsDeviceType::Metal ||
                         SystemInfo::graphicsDeviceType == GraphicsDeviceType::Direct3D12 ||
                         SystemInfo::graphicsDeviceType == GraphicsDeviceType::Vulkan),
      m_OriginalResolutionWidth(Screen::Width),
      m_OriginalResolutionHeight(Screen::Height) {
    // The destructor removes these same object and method pairs, so both places must change
    // together.
    Scene::Unloaded += {this, &ILZoEQualityMgr::sceneUnloaded};
    Scene::Loaded += {this, &ILZoEQualityMgr::sceneLoaded};
}

namespace {

/// Empties `slot` when it still holds `handler`.
template <class Slot>
void ClearIfHeld(Slot& slot, const Slot& handler) {
    // Another owner may have taken the slot since; its handler then stays in place.
    if (slot == handler)
        slot = {};
}

}  // namespace

ILZoEQualityMgr::~ILZoEQualityMgr() {
    Scene::Unloaded -= {this, &ILZoEQualityMgr::sceneUnloaded};
    Scene::Loaded -= {this, &ILZoEQualityMgr::sceneLoaded};
    using Hooks = ZoEngine::EngineDelegateCore;
    ClearIfHeld(Hooks::PPSCameraBlur, {this, &ILZoEQualityMgr::CallPPSCameraRadialBlur});
    ClearIfHeld(Hooks::PPSVignette, {this, &ILZoEQualityMgr::CallPPSVignette});
    ClearIfHeld(Hooks::PPSCameraDof, {this, &ILZoEQualityMgr::CallPPSDof});
    // The engine root can be gone by the time this object is destroyed, and without a registration
    // there is nothing to take back from it.
    if (!ZoEngine::ZoERoot::root || m_Registrations == 0)
        return;
    ZoEngine::IZoEQualityMgr& engine = ZoEngine::ZoERoot::GetZoEQualityMgr();
    // One removal for each earlier addition: three calls of `RegisterZoEngineDLL` take three
    // passes here.
    for (int i = 0; i < m_Registrations; ++i) {
        engine.ExternalGlobalQualityCallback -= {this, &ILZoEQualityMgr::SetGlobalQuality};
        engine.ExternalSceneQualityCallback -= {this, &ILZoEQualityMgr::SetSceneQuality};
    }
    ClearIfHeld(engine.ExternalUpdateShadowDistanceCallback, {this, &ILZoEQualityMgr::UpdateShadowDistance});
    ClearIfHeld(engine.ExternalSetFSHQShadowDistanceCallback, {this, &ILZoEQualityMgr::SetFSHQShadowDistance});
    ClearIfHeld(engine.ExternalSetHQShadowDistanceCallback, {this, &ILZoEQualityMgr::SetHQShadowDistance});
    ClearIfHeld(engine.ExternalEnableSceneLODGroupCallback, {this, &ILZoEQualityMgr::EnableLODGroup});
    ClearIfHeld(engine.ExternalGetEffectNameByQuality, {this, &ILZoEQualityMgr::GetEffectNameByQuality});
}

void ILZoEQualityMgr::RegisterZoEngineDLL() {
    ZoEngine::IZoEQualityMgr& engine = ZoEngine::ZoERoot::GetZoEQualityMgr();
    engine.ExternalGlobalQualityCallback += {this, &ILZoEQualityMgr::SetGlobalQuality};
    engine.ExternalSceneQualityCallback += {this, &ILZoEQualityMgr::SetSceneQuality};
    // Only the two handlers added with `+=` pile up on repeated calls and need counting. The slots
    // below are assigned, so a repeated call just writes the same value again.
    ++m_Registrations;
    engine.ExternalUpdateShadowDistanceCallback = {this, &ILZoEQualityMgr::UpdateShadowDistance};
    engine.ExternalSetFSHQShadowDistanceCallback = {this, &ILZoEQualityMgr::SetFSHQShadowDistance};
    engine.ExternalSetHQShadowDistanceCallback = {this, &ILZoEQualityMgr::SetHQShadowDistance};
    engine.ExternalEnableSceneLODGroupCallback = {this, &ILZoEQualityMgr::EnableLODGroup};
    engine.ExternalGetEffectNameByQuality = {this, &ILZoEQualityMgr::GetEffectNameByQuality};
    using Hooks = ZoEngine::EngineDelegateCore;
    Hooks::PPSCameraBlur = {this, &ILZoEQualityMgr::CallPPSCameraRadialBlur};
    Hooks::PPSVignette = {this, &ILZoEQualityMgr::CallPPSVignette};
    Hooks::PPSCameraDof = {this, &ILZoEQualityMgr::CallPPSDof};
}

ILZoEQualityMgr::QualityType ILZoEQualityMgr::EngineLevel() const {
    // Without an engine root the result is `NONE`. Callers then skip shadow blending, don't count
    // the level as low for textures, and pick the low effect name.
    return ZoEngine::ZoERoot::root ? ZoEngine::ZoERoot::GetZoEQualityMgr().QualityLevel() : QualityType::NONE;
}

void ILZoEQualityMgr::SetGlobalQuality(QualityType level) {
    // The last named settings level is the base for all quality types. It goes first so that the
    // individual settings written below are laid over it and not replaced by it.
    QualitySettings::SetQualityLevel(static_cast<int>(QualitySettings::names().size()) - 1);
    ApplyTexturesQua();
    // On Windows, player or editor, the resolution is left alone at every level; the other
    // settings still apply.
    const bool onWorkstation = SystemInfo::platform == RuntimePlatform::WindowsPlayer ||
                               SystemInfo::platform == RuntimePlatform::WindowsEditor;
    switch (level) {
        case QualityType::SUPPER:
            if (!onWorkstation)
                ApplyResolutionSuperQua();
            ApplyShadowSuperQuality();
            ApplyLodDistanceSuperQuality();
            ApplyShaderRunSuperQuality();
            ApplyBoneBlendWeightsSuperQua();
            ApplyAnisotropicTexturesSuperQua();
            return;
        case QualityType::HIGH:
            if (!onWorkstation)
                ApplyResolutionHighQua();
            ApplyShadowHighQuality();
            ApplyLodDistanceHighQuality();
            ApplyShaderRunHighQuality();
            ApplyBoneBlendWeightsHighQua();
            ApplyAnisotropicTexturesHighQua();
            return;
        case QualityType::MID:
            if (!onWorkstation)
                ApplyResolutionMidQua();
            ApplyShadowMidQuality();
            ApplyLodDistanceMidQuality();
            ApplyShaderRunMidQuality();
            ApplyBoneBlendWeightsMidQua();
            ApplyAnisotropicTexturesMidQua();
            return;
        // Takes `LOW` and also `NONE` or any value without a case, so an unknown level gets the
        // cheapest settings.
        default:
            if (!onWorkstation)
                ApplyResolutionLowQua();
            ApplyShadowLowQuality();
            ApplyLodDistanceLowQuality();
            ApplyShaderRunLowQuality();
            ApplyBoneBlendWeightsLowQua();
            ApplyAnisotropicTexturesLowQua();
            return;
    }
}

void ILZoEQualityMgr::SetSceneQuality(QualityType level) {
    // The roots are looked up by name on first need and kept until `sceneUnloaded` clears them. A
    // scene without such a root is searched again on every call.
    if (!m_MidQuaRootObj)
        m_MidQuaRootObj = Scene::FindObject(MID_QUA_ROOT);
    if (!m_LowQuaRootObj)
        m_LowQuaRootObj = Scene::FindObject(LOW_QUA_ROOT);
    switch (level) {
        case QualityType::SUPPER: return ApplyInVisibleSceneObjsSuperQua();
        case QualityType::HIGH: return ApplyInVisibleSceneObjsHighQua();
        case QualityType::MID: return ApplyInVisibleSceneObjsMidQua();
        default: return ApplyInVisibleSceneObjsLowQua();
    }
}

void ILZoEQualityMgr::ShowRoots(bool mid, bool low) {
    // Either root may be absent from a scene, and each is switched on its own.
    if (m_MidQuaRootObj)
        m_MidQuaRootObj->SetActive(mid);
    if (m_LowQuaRootObj)
        m_LowQuaRootObj->SetActive(low);
}

// The limit depends on the platform: a reported size of 2000 is low on Android but not on iPhone.
// Other platforms are never low.
bool ILZoEQualityMgr::IsMemoryLow() const {
    switch (SystemInfo::platform) {
        case RuntimePlatform::IPhonePlayer: return m_SystemMemorySize < 1500;
        case RuntimePlatform::Android: return m_SystemMemorySize < 2800;
        default: return false;
    }
}

bool ILZoEQualityMgr::IsTextureCompressionNotSupport() const {
    const bool mobile =
        SystemInfo::platform == RuntimePlatform::IPhonePlayer || SystemInfo::platform == RuntimePlatform::Android;
    // Missing ASTC support counts only on the two mobile platforms; elsewhere it doesn't reduce
    // the textures.
    return mobile && !m_SupportsAstc;
}

void ILZoEQualityMgr::ApplyTexturesQua() {
    // The level comes from the engine layer, not from the argument given to `SetGlobalQuality`.
    const bool low = EngineLevel() == QualityType::LOW;
    const bool memory = IsMemoryLow();
    const bool compression = IsTextureCompressionNotSupport();
    // All three conditions together give 2, one or two of them give 1, none gives 0. On Android at
    // `LOW` with a memory size of 2500, ASTC support decides between 1 and 2.
    QualitySettings::globalTextureMipmapLimit = low && memory && compression     ? 2
                                                : (low || memory || compression) ? 1
                                                                                 : 0;
}

// Shrinks the original size towards `max` while keeping its aspect ratio. It starts from the size
// stored at construction, so going from a low level back to a high one enlarges the output again.
void ILZoEQualityMgr::ApplyResolutionQuality(Vector2Int max) {
    int w = m_OriginalResolutionWidth;
    int h = m_OriginalResolutionHeight;
    // A zero or negative limit means no limit and also keeps the divisions below valid.
    if (max.x > 0 && max.y > 0) {
        const float rw = static_cast<float>(w) / static_cast<float>(max.x);
        const float rh = static_cast<float>(h) / static_cast<float>(max.y);
        // Both sides must exceed their limit by more than a tenth. With 2200x1200 against
        // 2048x1080 the width ratio is about 1.07, so the size stays as it is.
        if (w > max.x && h > max.y && rw > 1.1f && rh > 1.1f) {
            // The side with the smaller ratio is brought to its limit, and the other may stay
            // above its own. With 2400x1080 against 1440x810 the ratios are about 1.67 and 1.33,
            // so the height becomes 810 and the width 2400 * 810 / 1080 = 1800.
            if (rw > rh) {
                // The width is computed before `h` is overwritten, since it needs the old height;
                // the other branch mirrors this. The product is 64-bit so that it can't overflow,
                // and the division rounds down.
                w = static_cast<int>(static_cast<std::int64_t>(w) * max.y / h);
                h = max.y;
            } else {
                h = static_cast<int>(static_cast<std::int64_t>(h) * max.x / w);
                w = max.x;
            }
        }
    }
    Screen::SetResolution(w, h, Screen::FullScreen);
}

void ILZoEQualityMgr::ApplyShadowSuperQuality() {
    QualitySettings::shadowmaskMode = ShadowmaskMode::DistanceShadowmask;
    QualitySettings::shadowDistance = SHADOW_DISTANCE;
    QualitySettings::shadows = ShadowQuality::All;
    QualitySettings::shadowResolution = ShadowResolution::High;
    QualitySettings::shadowProjection = ShadowProjection::StableFit;
    QualitySettings::shadowmaskMode = ShadowmaskMode::DistanceShadowmask;
    QualitySettings::shadowCascades = 4;
    // Kept beside the live setting because `UpdateShadowDistance` changes the setting but needs
    // the full distance as its upper end.
    m_CurShadowDistance = SHADOW_DISTANCE;
}

// Shared by every level below `SUPPER`. The stored distance goes to zero along with the setting,
// so nothing is left over from an earlier `SUPPER`.
void ILZoEQualityMgr::ShadowsOff() {
    QualitySettings::shadowmaskMode = ShadowmaskMode::Shadowmask;
    QualitySettings::shadowDistance = 0;
    QualitySettings::shadows = ShadowQuality::Disable;
    QualitySettings::shadowResolution = ShadowResolution::Low;
    QualitySettings::shadowProjection = ShadowProjection::StableFit;
    QualitySettings::shadowmaskMode = ShadowmaskMode::Shadowmask;
    QualitySettings::shadowCascades = 0;
    m_CurShadowDistance = 0;
}

void ILZoEQualityMgr::ApplyLodBias(float direct, float other) {
    // The choice depends on the graphics interface found at construction: Metal, Direct3D 12 and
    // Vulkan take the first value, all others the second.
    QualitySettings::lodBias = m_DirectGraphicAPI ? direct : other;
}

// Both keywords are written each time, so exactly one is on after the call and a change of level
// leaves no stale one behind.
void ILZoEQualityMgr::ApplyKeywords(bool high) {
    Shader::SetGlobalKeyword(SHADER_QUA_HIGH_KEYWORD, high);
    Shader::SetGlobalKeyword(SHADER_QUA_MID_KEYWORD, !high);
}

void ILZoEQualityMgr::ApplyBoneBlendWeightsSuperQua() {
    QualitySettings::skinWeights = SkinWeights::FourBones;
}

void ILZoEQualityMgr::ApplyBoneBlendWeightsHighQua() {
    QualitySettings::skinWeights = SkinWeights::FourBones;
}

void ILZoEQualityMgr::ApplyBoneBlendWeightsMidQua() {
    QualitySettings::skinWeights = SkinWeights::TwoBones;
}

void ILZoEQualityMgr::ApplyBoneBlendWeightsLowQua() {
    QualitySettings::skinWeights = SkinWeights::OneBone;
}

void ILZoEQualityMgr::ApplyAnisotropicTexturesSuperQua() {
    QualitySettings::anisotropicFiltering = AnisotropicFiltering::Enable;
    QualitySettings::SetGlobalAnisotropicFilteringLimits(0, 8);
}

void ILZoEQualityMgr::ApplyAnisotropicTexturesHighQua() {
    QualitySettings::anisotropicFiltering = AnisotropicFiltering::Enable;
    QualitySettings::SetGlobalAnisotropicFilteringLimits(0, 4);
}

// Also serves the low level, through the header. The limits are lowered as well as the filter
// being disabled, which replaces the 4 or 8 left by a higher level.
void ILZoEQualityMgr::ApplyAnisotropicTexturesMidQua() {
    QualitySettings::SetGlobalAnisotropicFilteringLimits(0, 1);
    QualitySettings::anisotropicFiltering = AnisotropicFiltering::Disable;
}

// Blends the shadow distance between `minDistance` at 0 and the current full distance at 1. With a
// minimum of 10, a full distance of 40 and `per` at 0.5, the result is 10 + 30 * 0.5 = 25.
void ILZoEQualityMgr::UpdateShadowDistance(float minDistance, float per) {
    // The other levels switch shadows off. Returning before the pair is stored means a call made
    // there doesn't count as the last one.
    if (EngineLevel() != QualityType::SUPPER)
        return;
    // The exact comparison is enough, because it only filters out repeated calls with the same
    // arguments.
    if (minDistance == m_LastMinShadowDistance && per == m_LastShadowDistacePercentage)
        return;
    m_LastMinShadowDistance = minDistance;
    m_LastShadowDistacePercentage = per;
    // The raw value was stored above and only the blend is clamped, so 1.5 gives the full distance
    // and a negative value the minimum.
    const float t = std::clamp(per, 0.0f, 1.0f);
    QualitySettings::shadowDistance = minDistance + (m_CurShadowDistance - minDistance) * t;
}

void ILZoEQualityMgr::SetHQShadowDistance() {
    // Sets the live distance and the upper end for later blending together. Whether shadows are
    // drawn at all stays as the level left it.
    QualitySettings::shadowDistance = m_CurShadowDistance = SHADOW_HQ_DISTANCE;
}

void ILZoEQualityMgr::SetFSHQShadowDistance() {
    QualitySettings::shadowDistance = m_CurShadowDistance = SHADOW_FS_DISTANCE;
}

void ILZoEQualityMgr::sceneLoaded(const Ref<Scene>& scene, SceneLoadMode mode) {
    // An additive load keeps the groups and the name of the main scene.
    if (mode != SceneLoadMode::Single || !scene)
        return;
    // Disabled groups are collected too, or `EnableLODGroup` could not switch them back on. Groups
    // created after the load are not in the list.
    m_LODGroups = Scene::FindComponents<Quarv::StreamingLODGroupBase>(Include::Inactive);
    m_CurSceneName = scene->Name();
}

void ILZoEQualityMgr::sceneUnloaded(const Ref<Scene>& scene) {
    // Only the scene whose name was stored at load clears the caches. If the unload of the
    // previous scene arrives after the new one has loaded, a differing name protects the new list.
    if (!scene || scene->Name() != m_CurSceneName)
        return;
    m_LODGroups.clear();
    m_MidQuaRootObj = nullptr;
    m_LowQuaRootObj = nullptr;
}

void ILZoEQualityMgr::EnableLODGroup(bool enable) {
    for (const Ref<Quarv::StreamingLODGroupBase>& group : m_LODGroups)
        if (group)
            group->SetEnabled(enable);
}

// Picks the effect variant for the current level. The caller passes back the name it got before,
// which is returned as it is while the level stays the same; an empty `oldName` forces a new name.
std::string ILZoEQualityMgr::GetEffectNameByQuality(const std::string& orininalName, const std::string& oldName) {
    const QualityType level = EngineLevel();
    if (level == m_LastLevel && !oldName.empty())
        return oldName;
    m_LastLevel = level;
    // The two upper levels use the plain name, without a suffix.
    if (level == QualityType::SUPPER || level == QualityType::HIGH)
        return orininalName;
    const std::string_view suffix = level == QualityType::MID ? MID_EFFECTS_SUFFIX : LOW_EFFECTS_FUFFIX;
    // The suffix goes before the extension: at `MID`, "fire.prefab" becomes "fire_MID.prefab". Any
    // level other than the upper two and `MID` gets the low suffix.
    return Path::FileNameWithoutExtension(orininalName) + std::string(suffix) + Path::Extension(orininalName);
}

void ILZoEQualityMgr::CallPPSCameraRadialBlur(float strength, Vector2 focusPoint) {
    Blurs* blurs = PostProcessingFinder::FindPostProcessing<Blurs>();
    if (!blurs)
        return;
    // Zero or negative strength switches the effect off and leaves its parameters as they were;
    // the next positive call writes them all again.
    if (strength > 0) {
        blurs->active = true;
        blurs->blurType.Override(Blurs::BlurType::RadialBlur);
        blurs->strength.Override(strength);
        blurs->radialBlurCenterPos.Override(focusPoint);
    } else {
        blurs->active = false;
    }
}

void ILZoEQualityMgr::CallPPSVignette(Color color, float instensity, float smoothness, bool rounded) {
    // The effect is looked up on every call and no pointer is kept; if none is found, the request
    // is dropped.
    Vignette* vignette = PostProcessingFinder::FindPostProcessing<Vignette>();
    if (!vignette)
        return;
    if (instensity > 0) {
        vignette->active = true;
        vignette->color.Override(color);
        vignette->intensity.Override(instensity);
        vignette->smoothness.Override(smoothness);
        vignette->rounded.Override(rounded);
    } else {
        vignette->active = false;
    }
}

void ILZoEQualityMgr::CallPPSDof(bool depthOfFieldMode, float start, float end, float strength) {
    FastDepthOfField* dof = PostProcessingFinder::FindPostProcessing<FastDepthOfField>();
    if (!dof)
        return;
    // A flag of its own decides whether the effect is active, not the strength. The parameters are
    // written even when it is off.
    dof->active = depthOfFieldMode;
    dof->start.Override(start);
    dof->end.Override(end);
    dof->strength.Override(strength);
    dof->maxRadius.Override(1.5f);
}

}  // namespace velk::ZoEGame
