#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/math/quaternion.h"
#include "base/math/shapes.h"
#include "render/quality/lod/custom_lightmap_info.h"
#include "runtime/scene/component.h"

namespace velk {
class Camera;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class SkinnedMeshRenderer;
}  // namespace velk

namespace velk::ZoEngine {
class IResLoader;
}

namespace velk::CLOD {

class CustomLODGroup;

/// A level's range box, in the world; its faces are inside.
struct CustomBounds {
    Vector3 m_MaxPoint;
    Vector3 m_MinPoint;

    /// Outside in x or z, or also in y unless `ignoreY` (or fly mode).
    bool NotCantains(Vector3 point, bool ignoreY) const;
};

/// A particle system's start size as it was before weather shrank it.
struct PSStartSize {
    /// Separate x, y and z sizes; else `sizeVector` is the one size's constant, minimum and maximum.
    bool threeDSizeFlag = false;
    Vector3 sizeVector;
};

/// One object of a level: placed in the scene already, or loaded by name while the level is shown.
struct CustomLODPrefabInfo {
    using Callback = std::function<void(const Ref<SceneObject>&)>;

    Ref<SceneObject> m_PrefabGO;
    bool m_DynamicLoad = true;
    std::string m_LODPrefabName;
    Vector3 m_Position;
    Vector3 m_EulerAngles;
    Vector3 m_GlobalScale = Vector3::One();
    ZoEngine::IResLoader* loader = nullptr;

    /// Shows the object, or asks for it once; `arrived` runs with the instance when it comes.
    void Load(const Callback& callback, const std::function<void(const Ref<Object>&)>& arrived);
    void StartReleaseDelay();
    /// Gives a loaded instance, or a request still pending, back.
    void ReleaseAsset();
    bool NotReady() const { return !m_PrefabGO && m_LODPrefabName.empty(); }
    void InitGO();
};

/// One level of a group: its objects, its range box and show distance, and its delayed release.
struct CustomLOD {
    CustomBounds m_Bounds;
    float m_ShowDistance = 0;
    std::vector<CustomLODPrefabInfo> m_Prefabs;
    float m_DelayReleaseTime = 10;
    /// Above 0 while a release is pending.
    float m_DelayReleaseTick = 0;
    std::optional<std::vector<Ref<MeshRenderer>>> m_MeshRenders;
    std::optional<std::vector<Ref<SkinnedMeshRenderer>>> m_Smrs;
    std::optional<std::vector<Ref<ParticleSystem>>> m_Particles;
    std::vector<PSStartSize> m_PStartSizes;
    bool m_RenderHasHidden = false;

    void StartReleaseDelay();
    /// Counts the delay down by the frame's time; true when the objects went back.
    bool Update(float deltaTime);
    bool OutOfRange(Vector3 point, bool ignoreY) const { return m_Bounds.NotCantains(point, ignoreY); }
    /// Shrinks particles to `percentage` of their size and hides renderers below one half.
    void ApplyWeatherShow(float percentage);
    void SetRenderersHidden();
    /// Puts back what the weather changed and forgets the gathered lists.
    void RestoreWeatherShow();
};

/// A piece of scenery with its own levels: chosen by the shared target's distance to the group or by nested range
/// boxes, shown only while the group's box may be seen by the shared camera, and given back some time after it is
/// left. Its objects take baked light-map data, and may hide or shrink in chosen weathers. Each group updates itself
/// each frame. Main thread only.
class CustomLODGroup final : public Component {
public:
    static void EnableCustomLODGroup(const Ref<Transform>& target, const Ref<Camera>& camera);
    static void SetFlyViewDistance(float distance) { m_FlyingViewDistance = distance; }
    static bool IsInFlyMode() { return m_FlyingViewDistance > 0; }
    static bool IsRendering(const Bounds& box);
    /// Without the first level suffix ("_lod0" to "_lod6") that the name ends with, wherever that occurs. Light-map
    /// lookups pass the renderer's name in lower case.
    static std::string GetKeyName(const std::string& name);

    bool NotReady() const;
    void UpdateLODGroup();
    void ChangeLODOnlyByRange();
    void ChangeLODOnlyByDistance();
    void UpdateWeatherLODShow();
    void SetActiveLODGroupPrefabs(bool active);
    void ApplyLightmapInfo(const Ref<SceneObject>& object) const;
    int CurLODLevel() const { return m_CurLODLevel; }
    const std::vector<int>& WaitForRelease() const { return m_WaitForReleaseArray; }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<CustomLODGroup>& type);

    Bounds m_Bounds;
    bool m_JudgeOnlyByRange = false;
    bool m_IgnoreY = true;
    std::vector<CustomLOD> m_LODS;
    std::vector<CustomLightmapInfo> m_LightmapInfoArray;
    bool m_WeatherRainShow = true;
    bool m_WeatherShowShow = true;
    bool m_WeatherDustShow = true;

private:
    void SwitchTo(int lod);
    void ReleaseShown();
    void QueueRelease(int lod);
    float Distance() const;
    void LoadLevel(int lod);

    static inline Ref<Transform> m_Target;
    static inline Ref<Camera> m_Camera;
    static inline Quaternion m_LastCameraRotation;
    static inline std::array<Plane, 6> m_Planes{};
    static inline bool m_PlanesValid = false;
    static inline float m_FlyingViewDistance = 0;

    std::vector<int> m_WaitForReleaseArray;
    Vector3 m_LastTargetPos;
    int m_CurLODLevel = -1;
    bool m_IsRendering = false;
    bool m_NeedUpdate = false;
    float m_LastWeatherFadePercentage = -1;
};

/// A bench scene's starter: with both set, it starts the engine root in editor mode.
class CLGTest final : public Component {
public:
    void OnStart() override;
    static void Describe(TypeBuilder<CLGTest>& type);

    Ref<Camera> mainCamera;
    Ref<Transform> targetRoot;
};

}  // namespace velk::CLOD
