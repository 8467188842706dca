/*
 * Shows one level of a group's objects according to where a shared target stands, and gives left
 * levels back after a delay. Each frame OnUpdate lets UpdateLODGroup test the box against the
 * camera and choose a level, then counts down the levels waiting for release, then applies weather
 * to the shown one. A switch hides the old level at once but keeps its instances until the delay
 * ends, so a quick return needs no new load. Target, camera, planes and flying distance are
 * static, shared by all groups; OnUpdate does nothing until EnableCustomLODGroup has supplied the
 * first two.
 */
#include "render/quality/lod/custom_lod_group.h"

#include <algorithm>
#include <cctype>

#include "base/reflection/describe.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/core/zoe_root.h"
#include "render/environment/environment_driver.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/culling.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::CLOD {

VELK_REGISTER_TYPE(CustomBounds, "CLOD.CustomBounds")
    .Field("m_MaxPoint", &CustomBounds::m_MaxPoint)
    .Field("m_MinPoint", &CustomBounds::m_MinPoint);

// The loader pointer is runtime state, so it is not among the described fields.
VELK_REGISTER_TYPE(CustomLODPrefabInfo, "CLOD.CustomLODPrefabInfo")
    .Field("m_PrefabGO", &CustomLODPrefabInfo::m_PrefabGO)
    .Field("m_DynamicLoad", &CustomLODPrefabInfo::m_DynamicLoad)
    .Field("m_LODPrefabName", &CustomLODPrefabInfo::m_LODPrefabName)
    .Field("m_Position", &CustomLODPrefabInfo::m_Position)
    .Field("m_EulerAngles", &CustomLODPrefabInfo::m_EulerAngles)
    .Field("m_GlobalScale", &CustomLODPrefabInfo::m_GlobalScale);

// The countdown and the gathered renderer and particle lists are likewise left out: they are
// rebuilt while the group runs.
VELK_REGISTER_TYPE(CustomLOD, "CLOD.CustomLOD")
    .Field("m_Bounds", &CustomLOD::m_Bounds)
    .Field("m_ShowDistance", &CustomLOD::m_ShowDistance)
    .Field("m_Prefabs", &CustomLOD::m_Prefabs)
    .Field("m_DelayReleaseTime", &CustomLOD::m_DelayReleaseTime);

VELK_REGISTER_TYPE(CustomLODGroup, "CLOD.CustomLODGroup");
VELK_REGISTER_TYPE(CLGTest, "CLOD.CLGTest");

void CustomLODGroup::Describe(TypeBuilder<CustomLODGroup>& type) {
    type.Base<Component>()
        .Field("m_Bounds", &CustomLODGroup::m_Bounds)
        .Field("m_JudgeOnlyByRange", &CustomLODGroup::m_JudgeOnlyByRange)
        .Field("m_IgnoreY", &CustomLODGroup::m_IgnoreY)
        .Field("m_LODS", &CustomLODGroup::m_LODS)
        .Field("m_LightmapInfoArray", &CustomLODGroup::m_LightmapInfoArray)
        .Field("m_WeatherRainShow", &CustomLODGroup::m_WeatherRainShow)
        .Field("m_WeatherShowShow", &CustomLODGroup::m_WeatherShowShow)
        .Field("m_WeatherDustShow", &CustomLODGroup::m_WeatherDustShow);
}

void CLGTest::Describe(TypeBuilder<CLGTest>& type) {
    type.Base<Component>().Field("mainCamera", &CLGTest::mainCamera).Field("targetRoot", &CLGTest::targetRoot);
}

void CLGTest::OnStart() {
    if (mainCamera && targetRoot)
        ZoEngine::ZoERoot::Start(GetSceneObject(), {}, ZoEngine::ResourceMode::Editor);
}

// The comparisons are strict, so a point on a face counts as inside. With y from 0 to 10, a point
// at y = 50 whose x and z fit is outside normally, but inside when height is ignored. Fly mode
// drops the height test for all groups at once.
bool CustomBounds::NotCantains(Vector3 point, bool ignoreY) const {
    const bool outsideXZ =
        point.x < m_MinPoint.x || point.x > m_MaxPoint.x || point.z < m_MinPoint.z || point.z > m_MaxPoint.z;
    if (ignoreY || CustomLODGroup::IsInFlyMode())
        return outsideXZ;
    return outsideXZ || point.y < m_MinPoint.y || point.y > m_MaxPoint.y;
}

void CustomLODPrefabInfo::Load(const Callback& callback, const std::function<void(const Ref<Object>&)>& arrived) {
    // An instance still held from an earlier showing, or placed in the scene, is only switched on.
    // Neither callback runs, so its light-map data and pose are not applied again.
    if (m_PrefabGO) {
        m_PrefabGO->SetActive(true);
        return;
    }
    if (m_LODPrefabName.empty()) {
        // With nothing to load, the callback is told so by an empty reference.
        if (callback)
            callback({});
        return;
    }
    // A request that is still pending is not asked again: its instance would be lost.
    if (loader)
        return;
    // The returned loader marks the request as pending or held, and ReleaseAsset needs it to give
    // the instance back.
    loader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(
        m_LODPrefabName, TypeOf<SceneObject>(),
        [arrived](const std::string&, const Ref<Object>& object) { arrived(object); },
        ZoEngine::LoadPriority::PostLoad);
}

void CustomLODPrefabInfo::StartReleaseDelay() {
    if (m_PrefabGO)
        m_PrefabGO->SetActive(false);
}

// An object placed in the scene has no loader, so it keeps its reference here and merely stays
// hidden. The pointer is cleared before the release, which makes a second call do nothing.
void CustomLODPrefabInfo::ReleaseAsset() {
    if (ZoEngine::IResLoader* held = std::exchange(loader, nullptr)) {
        held->Release(-1);
        m_PrefabGO = {};
    }
}

// Runs only when a loaded instance arrives; m_PrefabGO must be set by then.
void CustomLODPrefabInfo::InitGO() {
    if (!m_PrefabGO)
        return;
    const Ref<Transform>& transform = m_PrefabGO->GetTransform();
    transform->SetPosition(m_Position);
    transform->SetRotation(Quaternion::Euler(m_EulerAngles));
    transform->SetLocalScale(m_GlobalScale);
}

// Hides the level's objects immediately and starts the countdown that Update finishes.
void CustomLOD::StartReleaseDelay() {
    if (m_Prefabs.empty())
        return;
    m_DelayReleaseTick = m_DelayReleaseTime;
    for (CustomLODPrefabInfo& prefab : m_Prefabs)
        prefab.StartReleaseDelay();
}

// Returns true only in the call that brings the countdown to its end, which lets the group drop
// the level from its waiting list. With a delay of 10 and frames of 4, the tick goes 6, 2, -2; the
// third call resets it to 0, releases and returns true.
bool CustomLOD::Update(float deltaTime) {
    if (m_DelayReleaseTick <= 0)
        return false;
    m_DelayReleaseTick -= deltaTime;
    if (m_DelayReleaseTick > 0)
        return false;
    m_DelayReleaseTick = 0;
    // Pooled instances go to others next: they must go back looking as they came.
    RestoreWeatherShow();
    for (CustomLODPrefabInfo& prefab : m_Prefabs)
        prefab.ReleaseAsset();
    return true;
}

void CustomLOD::ApplyWeatherShow(float percentage) {
    // m_Particles doubles as the mark that gathering has been done; all three lists are created
    // together and dropped together by RestoreWeatherShow.
    if (!m_Particles && !m_Prefabs.empty()) {
        m_MeshRenders.emplace();
        m_Smrs.emplace();
        m_Particles.emplace();
        m_PStartSizes.clear();
        for (const CustomLODPrefabInfo& prefab : m_Prefabs) {
            if (!prefab.m_PrefabGO)
                continue;
            for (const Ref<MeshRenderer>& renderer : prefab.m_PrefabGO->GetComponentsInChildren<MeshRenderer>()) {
                // Skinned renderers go into their own list only, so no renderer is switched twice.
                if (const Ref<SkinnedMeshRenderer> skinned = renderer.As<SkinnedMeshRenderer>())
                    m_Smrs->push_back(skinned);
                else
                    m_MeshRenders->push_back(renderer);
            }
            for (const Ref<ParticleSystem>& particles : prefab.m_PrefabGO->GetComponentsInChildren<ParticleSystem>()) {
                m_Particles->push_back(particles);
                PSStartSize size;
                size.threeDSizeFlag = particles->startSize3D;
                // For a single size, y holds the minimum and z the maximum, the two values written
                // back below. A range of 1 to 3 is stored as (3, 1, 3); at 0.25 it becomes 0.25 to
                // 0.75.
                size.sizeVector = size.threeDSizeFlag
                                      ? Vector3{particles->startSizeX.constantMax, particles->startSizeY.constantMax,
                                                particles->startSizeZ.constantMax}
                                      : Vector3{particles->startSize.constantMax, particles->startSize.constantMin,
                                                particles->startSize.constantMax};
                m_PStartSizes.push_back(size);
            }
        }
    }
    if (!m_Particles)
        return;
    for (std::size_t i = 0; i < m_Particles->size(); ++i) {
        const Ref<ParticleSystem>& particles = (*m_Particles)[i];
        if (!particles)
            continue;
        // Sizes are matched to particle systems by index, so an empty reference is skipped above
        // and not erased from the list.
        const PSStartSize& size = m_PStartSizes[i];
        if (size.threeDSizeFlag) {
            // Only the recorded constants change, so that the curves' modes and lower bounds come back as they were.
            particles->startSizeX.constantMax = size.sizeVector.x * percentage;
            particles->startSizeY.constantMax = size.sizeVector.y * percentage;
            particles->startSizeZ.constantMax = size.sizeVector.z * percentage;
        } else {
            particles->startSize.constantMin = size.sizeVector.y * percentage;
            particles->startSize.constantMax = size.sizeVector.z * percentage;
        }
    }
    // Renderers are switched only when the value crosses one half, not on each call; exactly 0.5
    // counts as shown.
    if (!m_RenderHasHidden && percentage < 0.5f) {
        m_RenderHasHidden = true;
        SetRenderersHidden();
    } else if (m_RenderHasHidden && percentage >= 0.5f) {
        m_RenderHasHidden = false;
        SetRenderersHidden();
    }
}

// Reads m_RenderHasHidden for the state to apply, so callers must change the flag first.
void CustomLOD::SetRenderersHidden() {
    const auto apply = [this](const auto& renderers) {
        if (renderers)
            for (const auto& renderer : *renderers)
                if (renderer)
                    renderer->SetEnabled(!m_RenderHasHidden);
    };
    apply(m_MeshRenders);
    apply(m_Smrs);
}

void CustomLOD::RestoreWeatherShow() {
    if (!m_Particles)
        return;
    if (m_RenderHasHidden) {
        m_RenderHasHidden = false;
        SetRenderersHidden();
    }
    // A scale of 1 writes the recorded sizes back. This must come before the lists are dropped,
    // since an empty m_Particles would start a new gathering from the shrunken sizes.
    ApplyWeatherShow(1);
    m_MeshRenders.reset();
    m_Smrs.reset();
    m_Particles.reset();
    m_PStartSizes.clear();
}

// If either argument is empty, the previous pair stays in use. A different camera invalidates the
// cached planes, which belong to the old one.
void CustomLODGroup::EnableCustomLODGroup(const Ref<Transform>& target, const Ref<Camera>& camera) {
    if (!target || !camera)
        return;
    m_Target = target;
    if (!(camera == m_Camera))
        m_PlanesValid = false;
    m_Camera = camera;
}

// The planes are cached for all groups, so the frustum is fetched once per turn of the camera
// however many boxes are tested.
bool CustomLODGroup::IsRendering(const Bounds& box) {
    if (!m_Camera)
        return false;
    // Only a turn of the camera renews the planes; they are also made on the first test of a camera.
    const Quaternion rotation = m_Camera->GetTransform()->Rotation();
    if (!m_PlanesValid || !(rotation == m_LastCameraRotation)) {
        m_LastCameraRotation = rotation;
        m_Planes = m_Camera->GetFrustum().planes;
        m_PlanesValid = true;
    }
    return Frustum::TestPlanes(m_Planes, box);
}

// The check for an empty m_LODS also protects the level choosers, which read m_LODS[0] and may
// switch to the last index without testing.
bool CustomLODGroup::NotReady() const {
    return !m_Target || !m_Camera || m_LODS.empty();
}

// Measures from the stored target position, so UpdateLODGroup has to refresh that before a chooser
// runs. Height counts here even when m_IgnoreY is set.
float CustomLODGroup::Distance() const {
    return Vector3::Distance(m_LastTargetPos, m_Bounds.center);
}

void CustomLODGroup::OnUpdate() {
    if (NotReady())
        return;
    // Choosing comes before the countdown: a level that is wanted again leaves the waiting list
    // before this frame's time could release it.
    UpdateLODGroup();
    // Walking backwards lets an entry be erased without skipping another, since only entries
    // already visited move.
    for (std::size_t i = m_WaitForReleaseArray.size(); i-- > 0;) {
        const int lod = m_WaitForReleaseArray[i];
        if (m_LODS[static_cast<std::size_t>(lod)].Update(::velk::Time::DeltaTime()))
            m_WaitForReleaseArray.erase(m_WaitForReleaseArray.begin() + static_cast<std::ptrdiff_t>(i));
    }
    UpdateWeatherLODShow();
}

// Does the least work it can: a group that stays out of view returns at once, and one going out of
// view releases its level without choosing another.
void CustomLODGroup::UpdateLODGroup() {
    const bool visible = IsRendering(m_Bounds);
    m_NeedUpdate = false;
    if (visible != m_IsRendering) {
        m_IsRendering = visible;
        if (!visible) {
            if (m_CurLODLevel >= 0)
                ReleaseShown();
            return;
        }
        // Going out of view cleared the level, so one must be chosen again even if the target has
        // not moved.
        m_NeedUpdate = true;
    } else if (!visible) {
        return;
    }
    const Vector3 target = m_Target->Position();
    if (target == m_LastTargetPos && !m_NeedUpdate)
        return;
    m_LastTargetPos = target;
    if (m_JudgeOnlyByRange)
        ChangeLODOnlyByRange();
    else
        ChangeLODOnlyByDistance();
}

// A level that is already waiting keeps its running countdown and is not started afresh.
void CustomLODGroup::QueueRelease(int lod) {
    if (std::ranges::find(m_WaitForReleaseArray, lod) != m_WaitForReleaseArray.end())
        return;
    m_WaitForReleaseArray.push_back(lod);
    m_LODS[static_cast<std::size_t>(lod)].StartReleaseDelay();
}

void CustomLODGroup::ReleaseShown() {
    QueueRelease(m_CurLODLevel);
    m_CurLODLevel = -1;
}

// Callers pass a level other than the current one.
void CustomLODGroup::SwitchTo(int lod) {
    if (m_CurLODLevel >= 0)
        QueueRelease(m_CurLODLevel);
    // Taking the new level off the waiting list keeps its held instances from being released while
    // shown.
    std::erase(m_WaitForReleaseArray, lod);
    LoadLevel(lod);
    m_CurLODLevel = lod;
}

// Shows held objects at once and requests the others; each request finishes separately through its
// own arrived function.
void CustomLODGroup::LoadLevel(int lod) {
    CustomLOD& level = m_LODS[static_cast<std::size_t>(lod)];
    if (level.m_Prefabs.empty())
        return;
    level.m_DelayReleaseTick = 0;
    const Ref<CustomLODGroup> self(this);
    const CustomLODPrefabInfo::Callback callback = [self](const Ref<SceneObject>& object) {
        if (self)
            self->ApplyLightmapInfo(object);
    };
    for (std::size_t index = 0; index < level.m_Prefabs.size(); ++index) {
        // Level and object are captured as indices and looked up on arrival, so no reference into
        // the vectors is held while the load runs.
        const auto arrived = [self, lod, index, callback](const Ref<Object>& object) {
            if (!self)
                return;
            CustomLOD& owner = self->m_LODS[static_cast<std::size_t>(lod)];
            CustomLODPrefabInfo& prefab = owner.m_Prefabs[index];
            const Ref<SceneObject> instance = object.As<SceneObject>();
            if (!instance) {
                // Nothing came: the next showing asks again.
                prefab.ReleaseAsset();
                return;
            }
            // The reference must be stored before InitGO, which returns early without it.
            prefab.m_PrefabGO = instance;
            callback(instance);
            prefab.InitGO();
            // The level was left while this was on its way: it waits hidden (and goes back with the level when its
            // release is pending).
            if (self->m_CurLODLevel != lod)
                instance->SetActive(false);
        };
        level.m_Prefabs[index].Load(callback, arrived);
    }
}

// Level 0 reaches up to its show distance, and each later level covers the band from the previous
// distance, exclusive, to its own, inclusive. With distances 20, 50 and 100, a target at 20 gets
// level 0, at 50 level 1, at 51 level 2, and at 101 none.
void CustomLODGroup::ChangeLODOnlyByDistance() {
    const float distance = Distance();
    const int n = static_cast<int>(m_LODS.size());
    int wanted = -1;
    if (distance <= m_LODS[0].m_ShowDistance) {
        wanted = 0;
    } else {
        for (int i = 0; i + 1 < n; ++i)
            if (m_LODS[static_cast<std::size_t>(i)].m_ShowDistance < distance &&
                distance <= m_LODS[static_cast<std::size_t>(i + 1)].m_ShowDistance)
                wanted = i + 1;
    }
    // In fly mode the last level stands in beyond the bands: with a last distance of 100 and a
    // flying distance of 500, a target at 300 gets level n - 1.
    const bool flyReach = IsInFlyMode() && distance <= m_FlyingViewDistance;
    if (wanted != -1) {
        if (wanted != m_CurLODLevel)
            SwitchTo(wanted);
    } else if (m_CurLODLevel >= 0) {
        if (flyReach) {
            if (m_CurLODLevel != n - 1)
                SwitchTo(n - 1);
        } else {
            ReleaseShown();
        }
    } else if (flyReach) {
        SwitchTo(n - 1);
    }
}

// Level i + 1 is wanted when the target is outside box i but inside box i + 1, which expects boxes
// that grow with the level.
void CustomLODGroup::ChangeLODOnlyByRange() {
    const float distance = Distance();
    const int n = static_cast<int>(m_LODS.size());
    int wanted = -1;
    if (!m_LODS[0].OutOfRange(m_LastTargetPos, m_IgnoreY)) {
        wanted = 0;
    } else {
        for (int i = 0; i + 1 < n; ++i)
            if (m_LODS[static_cast<std::size_t>(i)].OutOfRange(m_LastTargetPos, m_IgnoreY) &&
                !m_LODS[static_cast<std::size_t>(i + 1)].OutOfRange(m_LastTargetPos, m_IgnoreY))
                wanted = i + 1;
    }
    // The wanted level must also be within its show distance; if not, whatever is shown now stays
    // as it is.
    if (wanted != -1) {
        if (wanted != m_CurLODLevel && distance <= m_LODS[static_cast<std::size_t>(wanted)].m_ShowDistance)
            SwitchTo(wanted);
    } else if (m_CurLODLevel >= 0) {
        // A shown group is kept at exactly the flying distance, while one showing nothing needs a
        // smaller distance to start.
        if (IsInFlyMode() && distance <= m_FlyingViewDistance) {
            if (m_CurLODLevel != n - 1)
                SwitchTo(n - 1);
        } else {
            ReleaseShown();
        }
    } else if (IsInFlyMode() && distance < m_FlyingViewDistance) {
        SwitchTo(n - 1);
    }
}

// Acts only while the main weather is a kind this group is set to hide in; m_WeatherShowShow is
// the flag tested for snow.
void CustomLODGroup::UpdateWeatherLODShow() {
    if (m_CurLODLevel < 0)
        return;
    using ES::EnvironmentDriver;
    using ES::EnvironmentType;
    const EnvironmentType weather = EnvironmentDriver::MainWeatherType;
    const bool hides = (weather == EnvironmentType::Rain && !m_WeatherRainShow) ||
                       (weather == EnvironmentType::Snow && !m_WeatherShowShow) ||
                       (weather == EnvironmentType::Dust && !m_WeatherDustShow);
    if (!hides)
        return;
    const float p = EnvironmentDriver::MainWeatherFadePercentage;
    // An unchanged fade needs no work. The stored value starts at -1, so a first fade of 0 still
    // counts as new.
    if (p == m_LastWeatherFadePercentage)
        return;
    m_LastWeatherFadePercentage = p;
    // The fade is inverted into a size: a fade of 0.75 leaves particles at a quarter and hides the
    // renderers.
    m_LODS[static_cast<std::size_t>(m_CurLODLevel)].ApplyWeatherShow(1 - p);
}

void CustomLODGroup::SetActiveLODGroupPrefabs(bool active) {
    for (CustomLOD& level : m_LODS)
        for (CustomLODPrefabInfo& prefab : level.m_Prefabs)
            if (prefab.m_PrefabGO)
                prefab.m_PrefabGO->SetActive(active);
}

// The suffixes are in lower case, so callers lower the name first: "Rock_LOD1" becomes "rock_lod1"
// and then "rock".
std::string CustomLODGroup::GetKeyName(const std::string& name) {
    return RemoveLevelSuffix(name, {"_lod0", "_lod1", "_lod2", "_lod3", "_lod4", "_lod5", "_lod6"});
}

void CustomLODGroup::ApplyLightmapInfo(const Ref<SceneObject>& object) const {
    ApplyLightmapInfos(object, m_LightmapInfoArray, [](const std::string& name) {
        std::string lower = name;
        // The unsigned parameter matters: std::tolower is undefined for negative values other than
        // EOF, which a plain char may hold.
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
        return GetKeyName(lower);
    });
}

// Objects placed in the scene may start out active; all are hidden until a level is chosen.
void CustomLODGroup::OnEnable() {
    SetActiveLODGroupPrefabs(false);
}

// With the position zeroed, a target anywhere but at the origin counts as moved, so a level is
// chosen anew after enabling.
void CustomLODGroup::OnDisable() {
    m_LastTargetPos = Vector3::Zero();
    m_CurLODLevel = -1;
}

// Gives loaded instances back without waiting for their countdowns; objects placed in the scene
// are left alone.
void CustomLODGroup::OnDestroy() {
    // Loads still running must not call back into a group that is gone.
    for (CustomLOD& level : m_LODS)
        for (CustomLODPrefabInfo& prefab : level.m_Prefabs)
            prefab.ReleaseAsset();
}

}  // namespace velk::CLOD
