/*
 * Declares the bridge between the engine layer's quality levels and the renderer, with the values
 * for each level. The level handlers choose a group of small `Apply` methods, one for each setting
 * and level, and several of these share a private helper that does the writing. Most state is
 * captured at construction or refreshed by scene events, and the handlers read it when the engine
 * layer calls.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "engine/core/zoe_quality_mgr.h"
#include "runtime/scene/ref.h"

namespace velk {
class Scene;
class SceneObject;
// A scoped enum without a stated type is based on `int`, so this declaration is enough to pass it
// by value.
enum class SceneLoadMode;
namespace Quarv {
class StreamingLODGroupBase;
}
}  // namespace velk

namespace velk::ZoEGame {

/// Gives the engine layer's four-step quality level its effects: output resolution, built-in shadows, level-of-detail
/// bias, shader keywords, skin weights, anisotropic filtering and texture mip limit; hides level-specific scene
/// roots, switches the scene's level-of-detail groups, names effect variants, and serves the post-processing hooks.
/// Main thread only.
class ILZoEQualityMgr {
public:
    using QualityType = ZoEngine::QualityType;

    // The full distance for `SUPPER`; the two shorter ones replace it on request through the
    // setters below.
    static constexpr float SHADOW_DISTANCE = 40;
    static constexpr float SHADOW_HQ_DISTANCE = 8;
    static constexpr float SHADOW_FS_DISTANCE = 5;
    // Scene objects must carry exactly these names to be found, and a scene may lack them.
    static constexpr const char* MID_QUA_ROOT = "InVisible_MID";
    static constexpr const char* LOW_QUA_ROOT = "InVisible_LOW";
    static constexpr const char* SHADER_QUA_HIGH_KEYWORD = "Quarv_QUALITY_HIGH";
    static constexpr const char* SHADER_QUA_MID_KEYWORD = "Quarv_QUALITY_MID";
    // Appended to the file name before its extension, so effect assets have to follow this naming.
    static constexpr const char* LOW_EFFECTS_FUFFIX = "_LOW";
    static constexpr const char* MID_EFFECTS_SUFFIX = "_MID";
    static constexpr const char* FIRST_ENTER_GAME_KEY = "FirstEnterGame";
    /// Per level `SUPPER`..`LOW`.
    static constexpr std::array<Vector2Int, 4> MAX_RESOLUTION{{{3072, 1620}, {2048, 1080}, {1440, 810}, {1120, 640}}};

    static ILZoEQualityMgr& Instance();
    /// Forgets the bridge, for tests; it unsubscribes from the scene events.
    static void ResetInstance();

    // Public because `std::make_unique` has to call it; shared use goes through `Instance`.
    ILZoEQualityMgr();
    ~ILZoEQualityMgr();
    // Scene events and engine hooks hold this object's address, and a copy would remove handlers
    // it never added.
    ILZoEQualityMgr(const ILZoEQualityMgr&) = delete;
    ILZoEQualityMgr& operator=(const ILZoEQualityMgr&) = delete;

    /// Adds the level handlers to the engine layer's manager (again on every call) and sets its other callbacks
    /// and the post-processing hooks.
    void RegisterZoEngineDLL();

    void SetGlobalQuality(QualityType level);
    void SetSceneQuality(QualityType level);
    // `per` runs from 0 for `minDistance` to 1 for the full distance, and values outside are
    // clamped. Ignored unless the engine's level is `SUPPER`.
    void UpdateShadowDistance(float minDistance, float per);
    void SetHQShadowDistance();
    void SetFSHQShadowDistance();
    void EnableLODGroup(bool enable);
    std::string GetEffectNameByQuality(const std::string& orininalName, const std::string& oldName);

    void CallPPSCameraRadialBlur(float strength, Vector2 focusPoint);
    void CallPPSVignette(Color color, float instensity, float smoothness, bool rounded);
    void CallPPSDof(bool depthOfFieldMode, float start, float end, float strength);

    bool IsMemoryLow() const;
    bool IsTextureCompressionNotSupport() const;

    // `max` limits the original size, not the current one, so the calls don't build on each other.
    void ApplyResolutionQuality(Vector2Int max);
    void ApplyTexturesQua();
    // The index is the position in `MAX_RESOLUTION`, which must keep its order from `SUPPER` down
    // to `LOW`.
    void ApplyResolutionSuperQua() { ApplyResolutionQuality(MAX_RESOLUTION[0]); }
    void ApplyResolutionHighQua() { ApplyResolutionQuality(MAX_RESOLUTION[1]); }
    void ApplyResolutionMidQua() { ApplyResolutionQuality(MAX_RESOLUTION[2]); }
    void ApplyResolutionLowQua() { ApplyResolutionQuality(MAX_RESOLUTION[3]); }
    void ApplyShadowSuperQuality();
    // Built-in shadows exist only at `SUPPER`; the three levels below share one switch-off.
    void ApplyShadowHighQuality() { ShadowsOff(); }
    void ApplyShadowMidQuality() { ShadowsOff(); }
    void ApplyShadowLowQuality() { ShadowsOff(); }
    // In each pair the first value is a tenth above the second, as 2.75 is to 2.5. Each level down
    // lowers the bias.
    void ApplyLodDistanceSuperQuality() { ApplyLodBias(2.75f, 2.5f); }
    void ApplyLodDistanceHighQuality() { ApplyLodBias(2.2f, 2.0f); }
    void ApplyLodDistanceMidQuality() { ApplyLodBias(1.76f, 1.6f); }
    void ApplyLodDistanceLowQuality() { ApplyLodBias(1.32f, 1.2f); }
    void ApplyShaderRunSuperQuality() { ApplyKeywords(true); }
    void ApplyShaderRunHighQuality() { ApplyKeywords(true); }
    void ApplyShaderRunMidQuality() { ApplyKeywords(false); }
    void ApplyShaderRunLowQuality() { ApplyKeywords(false); }
    void ApplyBoneBlendWeightsSuperQua();
    void ApplyBoneBlendWeightsHighQua();
    void ApplyBoneBlendWeightsMidQua();
    void ApplyBoneBlendWeightsLowQua();
    void ApplyAnisotropicTexturesSuperQua();
    void ApplyAnisotropicTexturesHighQua();
    void ApplyAnisotropicTexturesMidQua();
    void ApplyAnisotropicTexturesLowQua() { ApplyAnisotropicTexturesMidQua(); }
    // The upper two levels show both roots, `MID` hides the mid root, and `LOW` hides both.
    void ApplyInVisibleSceneObjsSuperQua() { ShowRoots(true, true); }
    void ApplyInVisibleSceneObjsHighQua() { ShowRoots(true, true); }
    void ApplyInVisibleSceneObjsMidQua() { ShowRoots(false, true); }
    void ApplyInVisibleSceneObjsLowQua() { ShowRoots(false, false); }
    void ApplyGrassInteractionSuperQuality() {}
    void ApplyGrassInteractionHighQuality() {}
    void ApplyGrassInteractionMidQuality() {}
    void ApplyGrassInteractionLowQuality() {}
    void ApplyImageEffectsSuperQua() {}
    void ApplyImageEffectsHighQua() {}
    void ApplyImageEffectsMidQua() {}
    void ApplyImageEffectsLowQua() {}

    int m_SystemMemorySize = 0;
    int m_GraphicsMemorySize = 0;
    bool m_SupportsAstc = false;
    bool m_DirectGraphicAPI = false;
    // Name of the last scene loaded in single mode; an unload of any other name is ignored.
    std::string m_CurSceneName;
    QualityType m_LastLevel = QualityType::NONE;
    // Upper end of the blend in `UpdateShadowDistance`, which may set the live distance below it.
    float m_CurShadowDistance = 0;
    // Starts outside the 0 to 1 range, so the first real request is not taken for a repeat.
    float m_LastShadowDistacePercentage = -1;
    float m_LastMinShadowDistance = 0;
    Ref<SceneObject> m_MidQuaRootObj;
    Ref<SceneObject> m_LowQuaRootObj;
    int m_OriginalResolutionWidth = 0;
    int m_OriginalResolutionHeight = 0;
    std::vector<Ref<Quarv::StreamingLODGroupBase>> m_LODGroups;

private:
    /// How often the level handlers were added, so that going takes them all away.
    int m_Registrations = 0;

    QualityType EngineLevel() const;
    void ShadowsOff();
    void ApplyLodBias(float direct, float other);
    void ApplyKeywords(bool high);
    void ShowRoots(bool mid, bool low);
    void sceneLoaded(const Ref<Scene>& scene, SceneLoadMode mode);
    void sceneUnloaded(const Ref<Scene>& scene);
};

}  // namespace velk::ZoEGame
