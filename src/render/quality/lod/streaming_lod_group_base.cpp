/*
 * Links a level-of-detail group to the asset loads of its component. The group asks for a level
 * through its overrides, the component starts an asynchronous load, and the finished object is
 * offered back to the group, which may refuse it. A level's `loader` pointer is the shared record
 * of this: set while a load is held, null once it is given back. Each release clears the pointer
 * first, so one load is not released twice.
 */
#include "render/quality/lod/streaming_lod_group_base.h"

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/core/zoe_root.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/scene/scene_object.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(StreamingLOD, "Quarv.StreamingLOD")
    .Field("path", &StreamingLOD::path)
    .Field("fadeDistance", &StreamingLOD::fadeDistance);

VELK_REGISTER_TYPE(StreamingLODGroupBase, "Quarv.StreamingLODGroupBase");

void StreamingLODGroupBase::Describe(TypeBuilder<StreamingLODGroupBase>& type) {
    type.Base<Component>()
        .Field("steamingLods", &StreamingLODGroupBase::steamingLods)
        .Field("offset", &StreamingLODGroupBase::offset);
}

void StreamingLODGroupBase::SLodGroupBase::Init(LodGroupMgrBase* mgr, StreamingLODGroupBase* group, int lodCount,
                                                Vector3 pos, Vector4 fadeDistances, Vector4 objCounts) {
    // Set before the base initialisation because the overrides reach the component through this
    // pointer without a null check.
    m_LodGroup = group;
    LodGroupBase::Init(mgr, lodCount, pos, fadeDistances, objCounts);
}

void StreamingLODGroupBase::SLodGroupBase::UpdatePositionByGroupObj() {
    SetPosition(m_LodGroup->CalculatePosition());
}

Ref<Transform> StreamingLODGroupBase::SLodGroupBase::ParentTransform() const {
    return m_LodGroup->GetTransform();
}

bool StreamingLODGroupBase::SLodGroupBase::IsLodLoaded(int lod) const {
    return HasLodObj(lod, 0);
}

// Both halves must be gone: while a load is still running there is no object yet, but the
// component holds a loader, so the level does not count as released.
bool StreamingLODGroupBase::SLodGroupBase::IsLodReleased(int lod) const {
    return !IsLodLoaded(lod) && m_LodGroup->IsLodReleased(lod);
}

void StreamingLODGroupBase::SLodGroupBase::LoadLodLevelAsynImpl(int lod) {
    m_LodGroup->LoadAsyn(lod);
}

bool StreamingLODGroupBase::SLodGroupBase::ReleaseLodLevelImpl(int lod) {
    return m_LodGroup->OnReleaseLod(lod);
}

// The cap keeps every index derived from it inside the four distance slots and the callback array,
// even when more levels are authored.
int StreamingLODGroupBase::UsedLodCount() const {
    return std::min(static_cast<int>(steamingLods.size()), LodGroupBase::MaxLodLevelSupport);
}

Vector4 StreamingLODGroupBase::FadeDistancesOfLevels() const {
    // Slots without an authored level keep the largest check distance: two levels at 10 and 30
    // give 10, 30, max, max.
    float slots[4] = {LodGroupBase::MaxCheckDis, LodGroupBase::MaxCheckDis, LodGroupBase::MaxCheckDis,
                      LodGroupBase::MaxCheckDis};
    for (int i = 0; i < UsedLodCount(); ++i)
        slots[i] = steamingLods[static_cast<std::size_t>(i)].fadeDistance;
    return {slots[0], slots[1], slots[2], slots[3]};
}

void StreamingLODGroupBase::InitLodImpl() {
    // Idempotent; a group made before any other must still find the types declared and the frame driven.
    StreamingLODMgr::Instance()->CheckAndInit();
    m_LastLodCount = 0;
    const Vector3 position = CalculatePosition();
    const Vector4 distances = FadeDistancesOfLevels();
    m_LastLodCount = UsedLodCount();
    m_Lod->Init(StreamingLODMgr::Instance(), this, m_LastLodCount, position, distances, {1, 1, 1, 1});
}

// Passes on new distances only; the level count given to the group at `Init` is not sent again, so
// a changed number of levels needs `InitLodImpl`.
void StreamingLODGroupBase::UpdateLodFadeDistancesImpl() {
    const Vector4 distances = FadeDistancesOfLevels();
    m_LastLodCount = UsedLodCount();
    if (m_Lod)
        m_Lod->SetFadeDistances(distances);
}

Vector3 StreamingLODGroupBase::CalculatePosition() const {
    const Ref<Transform>& transform = GetTransform();
    if (offset.x == 0 && offset.y == 0 && offset.z == 0)
        return transform->Position();
    return transform->TransformPoint(offset);
}

bool StreamingLODGroupBase::ValidateLod(int lod) const {
    return lod >= 0 && lod < UsedLodCount();
}

// An invalid level counts as released, since the component can hold no load for it.
bool StreamingLODGroupBase::IsLodReleased(int lod) const {
    return !ValidateLod(lod) || !steamingLods[static_cast<std::size_t>(lod)].loader;
}

void StreamingLODGroupBase::LoadAsyn(int lod) {
    if (!ValidateLod(lod)) {
        D::error("StreamingLODGroupBase.LoadAsyn lod overflow! {0}, {1}", lod, Name());
        return;
    }
    StreamingLOD& level = steamingLods[static_cast<std::size_t>(lod)];
    // A set loader means loading or loaded, so repeated requests for the same level start nothing
    // new.
    if (level.loader)
        return;
    // `EditorLoadAsset` yields nothing in the built game, so control goes on to the resource
    // manager there; an object from it would be finished at once, without a loader.
    if (m_Lod && m_Lod->Mgr())
        if (const Ref<SceneObject> editorObj =
                m_Lod->Mgr()->EditorLoadAsset(m_Lod->LodType(), level.path, "", GetTransform())) {
            OnLoadFinish(lod, level.path, editorObj);
            return;
        }
    ZoEngine::LoadedCallback& loaded = m_LoadedCallbacks.at(static_cast<std::size_t>(lod));
    // The level number is captured by value, so each level needs its own callback. The captured
    // component is tested when the load completes, before it is used.
    if (!loaded)
        loaded = [self = Ref<StreamingLODGroupBase>(this), lod](const std::string& name, const Ref<Object>& obj) {
            if (self)
                self->OnLoadFinish(lod, name, obj);
        };
    level.loader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(level.path, TypeOf<SceneObject>(), loaded,
                                                              ZoEngine::LoadPriority::Prior);
}

void StreamingLODGroupBase::OnLoadFinish(int lod, const std::string& name, const Ref<Object>& obj) {
    const Ref<SceneObject> object = obj.As<SceneObject>();
    if (!object) {
        D::error("LOD load faild: " + name + ", by " + Name());
        return;
    }
    // Checked again because `steamingLods` is public and may have shrunk since the load was
    // requested.
    if (!ValidateLod(lod)) {
        D::error("StreamingLODGroupBase.OnLoadFinish lod overflow! {0}, {1}, {2}", lod, name, Name());
        return;
    }
    StreamingLOD& level = steamingLods[static_cast<std::size_t>(lod)];
    // A differing name is only reported; the object is still offered to the group.
    if (name != level.path)
        D::error("StreamingLODGroupBase.OnLoadFinish lod name not same! {0}, {1}, {2}", lod, name, level.path);
    // A refused object gives its load back at once, and the cleared loader lets a later `LoadAsyn`
    // request the level again.
    if (m_Lod && m_Lod->OnLoadLodObj(lod, 0, object)) {
        OnPostLoadLodObjFinish(lod, object);
    } else if (ZoEngine::IResLoader* loader = std::exchange(level.loader, nullptr)) {
        loader->Release(-1);
    }
}

// Returns true only when a load was really given back; an invalid level or one without a loader
// changes nothing.
bool StreamingLODGroupBase::OnReleaseLod(int lod) {
    if (!ValidateLod(lod))
        return false;
    StreamingLOD& level = steamingLods[static_cast<std::size_t>(lod)];
    if (!level.loader)
        return false;
    // Under an inactive object the level's instance is destroyed immediately, and before the
    // loader it came from is released. In an active hierarchy this method leaves the instance
    // alone.
    if (!GetSceneObject()->ActiveInHierarchy() && m_Lod)
        if (const Ref<SceneObject> first = m_Lod->GetLodObj(lod, 0))
            DestroyNow(first);
    std::exchange(level.loader, nullptr)->Release(-1);
    return true;
}

// Negative levels read "Culled" too, so the -1 that `CurLod` returns without a group is covered.
std::string StreamingLODGroupBase::LodIdxToStr(int lod) const {
    if (lod < 0 || lod >= UsedLodCount())
        return "Culled";
    return std::to_string(lod);
}

void StreamingLODGroupBase::OnDestroy() {
    // Gives every loaded level back, whoever made the group.
    if (m_Lod && m_Lod->IsEnable())
        m_Lod->OnDisable();
    for (StreamingLOD& level : steamingLods)
        if (ZoEngine::IResLoader* loader = std::exchange(level.loader, nullptr))
            loader->Release(-1);
}

}  // namespace velk::Quarv
