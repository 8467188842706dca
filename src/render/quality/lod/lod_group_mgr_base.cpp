/*
 * Drives the groups from one per-frame call: Update settles the reference position, picks up
 * changed quality settings, then runs the static distance updater, the dynamic groups and the
 * running fades. Per-type settings are kept as a raw value beside a final one; a setter recomputes
 * the final and then walks the groups so that they read it back. Groups sit in three linked lists,
 * each with a member cursor, so a group may leave a list while that list is being walked. Freed
 * list nodes, map entries and renderer or material lists are kept up to a cap and reused.
 */
#include "render/quality/lod/lod_group_mgr_base.h"

#include <algorithm>

#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"

namespace velk::Quarv {

// A cursor resting at its list's end means that no walk is running; GiveNode compares it with real
// nodes, which never equal the end.
LodGroupMgrBase::LodGroupMgrBase()
    : m_CurAllLodsNode(m_AllLodsList.end()),
      m_CurDynamicLodNode(m_DynamicLods.end()),
      m_CurFadingLodNode(m_FadingLods.end()) {}

// Clears the shared pointer only if it is this manager, so destroying a second one leaves the
// registered one in place.
LodGroupMgrBase::~LodGroupMgrBase() {
    if (s_Instance == this)
        s_Instance = nullptr;
}

// Works once; a later call returns false and changes nothing. InitBase has to run before the
// per-type setters have any effect, since they ignore a type with no entry.
bool LodGroupMgrBase::InitBase(int lodTypesCount) {
    if (m_IsInit)
        return false;
    m_IsInit = true;
    m_QualityLastLodBias = QualitySettings::lodBias;
    m_QualityLastLodLimit = QualitySettings::maximumLODLevel;
    // Counts as a long jump until an Update finds the reference position nearly still, so
    // GetEnableFading answers false for levels chosen before then.
    m_IsLongJump = true;
    m_LodBias = 1;
    m_LodTypeDatas.assign(static_cast<std::size_t>(std::max(lodTypesCount, 0)), LodTypeData());
    // The fresh entries hold no computed finals yet; these two pushes with -1 fill them for each
    // type from the quality values copied above.
    OnLodBiasChanged(-1);
    OnLodLimitChanged(-1);
    return true;
}

void LodGroupMgrBase::SetRefCamera(const Ref<Camera>& camera) {
    if (camera == m_RefCamera)
        return;
    // The camera in use was the one being replaced, so it and its planes are dropped now. Until
    // the next Update picks a camera again, the visibility checks find none and report visible.
    if (m_RefCameraFinal == m_RefCamera) {
        m_RefCameraFinal = {};
        m_CameraPlanesValid = false;
    }
    m_RefCamera = camera;
}

// Normalises in place: a type without an entry becomes -1, which the On...Changed methods below
// read as "every type".
bool LodGroupMgrBase::ValidateLodType(int& type) {
    // The cast selects the read-only overload; passing the argument as it is would bind to this
    // function again and recurse without end.
    if (ValidateLodType(static_cast<const int&>(type)))
        return true;
    type = -1;
    return false;
}

// The raw factor as set for the type; GetLodBias gives the combined one. An unknown type gets 1,
// which leaves a product unchanged.
float LodGroupMgrBase::GetTypeBaseLodBias(int type) const {
    return ValidateLodType(type) ? m_LodTypeDatas[static_cast<std::size_t>(type)].lodBias : 1;
}

float LodGroupMgrBase::GetLodBias(int type) const {
    return ValidateLodType(type) ? m_LodTypeDatas[static_cast<std::size_t>(type)].lodBiasFinal : 1;
}

// An unchanged value returns early because a change costs a walk over all groups.
void LodGroupMgrBase::SetLodBias(int type, float bias) {
    if (!ValidateLodType(type) || m_LodTypeDatas[static_cast<std::size_t>(type)].lodBias == bias)
        return;
    m_LodTypeDatas[static_cast<std::size_t>(type)].lodBias = bias;
    OnLodBiasChanged(type);
}

void LodGroupMgrBase::SetBaseLodBias(float bias) {
    if (m_LodBias == bias)
        return;
    m_LodBias = bias;
    OnLodBiasChanged(-1);
}

int LodGroupMgrBase::GetTypeBaseLodLimitMin(int type) const {
    return ValidateLodType(type) ? m_LodTypeDatas[static_cast<std::size_t>(type)].lodLimit : 0;
}

int LodGroupMgrBase::GetLodLimitMin(int type) const {
    return ValidateLodType(type) ? m_LodTypeDatas[static_cast<std::size_t>(type)].lodLimitFinal : 0;
}

void LodGroupMgrBase::SetLodLimitMin(int type, int limit) {
    if (!ValidateLodType(type) || m_LodTypeDatas[static_cast<std::size_t>(type)].lodLimit == limit)
        return;
    m_LodTypeDatas[static_cast<std::size_t>(type)].lodLimit = limit;
    OnLodLimitChanged(type);
}

bool LodGroupMgrBase::GetEnableQualityLodSetting(int type) const {
    return ValidateLodType(type) && m_LodTypeDatas[static_cast<std::size_t>(type)].enableQualityLodSetting;
}

void LodGroupMgrBase::SetEnableQualityLodSetting(int type, bool enable) {
    if (!ValidateLodType(type) || m_LodTypeDatas[static_cast<std::size_t>(type)].enableQualityLodSetting == enable)
        return;
    m_LodTypeDatas[static_cast<std::size_t>(type)].enableQualityLodSetting = enable;
    // The flag enters both the bias and the limit formula, so both finals have to be recomputed
    // and pushed.
    OnLodBiasChanged(type);
    OnLodLimitChanged(type);
}

bool LodGroupMgrBase::GetTypeBaseEnableFading(int type) const {
    return ValidateLodType(type) && m_LodTypeDatas[static_cast<std::size_t>(type)].enableFading;
}

// Three conditions must hold together: the global switch, no long jump in the last Update, and the
// type's own switch.
bool LodGroupMgrBase::GetEnableFading(int type) const {
    return m_EnableFading && !m_IsLongJump && GetTypeBaseEnableFading(type);
}

void LodGroupMgrBase::SetEnableFading(int type, bool enable) {
    if (!ValidateLodType(type) || m_LodTypeDatas[static_cast<std::size_t>(type)].enableFading == enable)
        return;
    m_LodTypeDatas[static_cast<std::size_t>(type)].enableFading = enable;
    // Turning fading off also ends fades already running; turning it on starts nothing by itself.
    if (!enable)
        StopAllFadingLods(type);
}

void LodGroupMgrBase::SetBaseEnableFading(bool enable) {
    if (m_EnableFading == enable)
        return;
    m_EnableFading = enable;
    if (!enable)
        StopAllFadingLods(-1);
}

Vector3 LodGroupMgrBase::GetDefaultLodBufferDis(int type) const {
    return ValidateLodType(type) ? m_LodTypeDatas[static_cast<std::size_t>(type)].lodBufferDis : LodBufferDis;
}

// Only stored, with no push to the groups. Thresholds are computed from the buffer distance passed
// to AddToDisUpdater or ResetToDisUpdater, so those already filed keep the earlier value until
// they are filed again.
void LodGroupMgrBase::SetDefaultLodBufferDis(int type, Vector3 bufferDis) {
    if (ValidateLodType(type))
        m_LodTypeDatas[static_cast<std::size_t>(type)].lodBufferDis = bufferDis;
}

void LodGroupMgrBase::SetForceLodLevel(int, int) {
    Log::Warning("SetForceLodLevel supported in Editor only!");
}

void LodGroupMgrBase::SetLoadAllLod(int, bool) {
    Log::Warning("SetLoadAllLod supported in Editor only!");
}

void LodGroupMgrBase::SetFindLodInChild(int, bool) {
    Log::Warning("SetFindLodInChild supported in Editor only!");
}

void LodGroupMgrBase::SetUseRefTargetInSceneView(bool) {
    Log::Warning("SetUseRefTargetInSceneView supported in Editor only!");
}

void LodGroupMgrBase::SetLoadByAssetDatabase(bool) {
    Log::Warning("SetLoadByAssetDatabase supported in Editor only!");
}

Ref<SceneObject> LodGroupMgrBase::EditorLoadAsset(int, const std::string&, const std::string&, const Ref<Transform>&) {
    return {};
}

// Disabling without stopFadingIfDisable freezes running fades where they are, because only Update
// advances them.
void LodGroupMgrBase::SetEnableUpdate(bool enable, bool updateIfEnable, bool stopFadingIfDisable) {
    if (m_EnableUpdate == enable)
        return;
    // Must be set before the call below, since Update returns at once while the flag is off. Its
    // time step of 0 refreshes levels without advancing a fade.
    m_EnableUpdate = enable;
    if (enable && updateIfEnable)
        Update(0);
    else if (!enable && stopFadingIfDisable)
        StopAllFadingLods(-1);
}

// Appends the group, reusing a spare node when there is one. Splicing relinks the node without
// allocating, and the returned iterator stays valid until that node goes through GiveNode.
LodGroupList::iterator LodGroupMgrBase::TakeNode(LodGroupList& list, LodGroupBase* group) {
    if (m_FreeNodes.empty()) {
        list.push_back(group);
    } else {
        list.splice(list.end(), m_FreeNodes, m_FreeNodes.begin());
        list.back() = group;
    }
    return std::prev(list.end());
}

// Takes a node out of its list, keeping it as a spare up to m_MaxFreeNodes and erasing it beyond
// that.
void LodGroupMgrBase::GiveNode(LodGroupList& list, LodGroupList::iterator node, LodGroupList::iterator& cursor) {
    // Has to come first: if a walk is about to visit this node, it moves on to the following one.
    // Otherwise the walk would carry on into the spare list or use an erased node.
    if (cursor == node)
        ++cursor;
    if (static_cast<int>(m_FreeNodes.size()) < m_MaxFreeNodes) {
        *node = nullptr;
        m_FreeNodes.splice(m_FreeNodes.end(), list, node);
    } else {
        list.erase(node);
    }
}

// Registers a group once; null is ignored and a duplicate is refused with a warning, so each group
// has one node in the list of all groups.
void LodGroupMgrBase::AddLodGroup(LodGroupBase* group) {
    if (!group)
        return;
    if (m_AllLodsDict.contains(group)) {
        Log::Warning("Lod group already added! ");
        return;
    }
    if (m_FreeDictEntries.empty()) {
        m_AllLodsDict.emplace(group, TakeNode(m_AllLodsList, group));
        return;
    }
    // A map key can be changed only while its entry is outside the map, so the spare entry gets
    // its new key and node here and is then inserted without an allocation.
    auto entry = std::move(m_FreeDictEntries.back());
    m_FreeDictEntries.pop_back();
    entry.key() = group;
    entry.mapped() = TakeNode(m_AllLodsList, group);
    m_AllLodsDict.insert(std::move(entry));
}

void LodGroupMgrBase::RemoveLodGroup(LodGroupBase* group) {
    if (!group)
        return;
    const auto found = m_AllLodsDict.find(group);
    if (found == m_AllLodsDict.end())
        return;
    // Copied out first, because extracting the entry invalidates the found iterator and the entry
    // itself may move to the spares.
    const LodGroupList::iterator node = found->second;
    auto entry = m_AllLodsDict.extract(found);
    if (static_cast<int>(m_FreeDictEntries.size()) < m_MaxFreeNodes)
        m_FreeDictEntries.push_back(std::move(entry));
    GiveNode(m_AllLodsList, node, m_CurAllLodsNode);
}

// The returned node is what removal needs, so the caller must keep it. Unlike AddLodGroup there is
// no check for duplicates: two calls make two nodes.
LodGroupNode LodGroupMgrBase::AddDynamicLodGroup(LodGroupBase* group) {
    if (!group)
        return {};
    return TakeNode(m_DynamicLods, group);
}

// Empties the caller's handle as well, so a second call with it does nothing.
void LodGroupMgrBase::RemoveDynamicLodGroup(LodGroupNode& node) {
    if (node)
        GiveNode(m_DynamicLods, *node, m_CurDynamicLodNode);
    node.reset();
}

LodGroupNode LodGroupMgrBase::AddFadingLodGroup(LodGroupBase* group) {
    if (!group)
        return {};
    return TakeNode(m_FadingLods, group);
}

void LodGroupMgrBase::RemoveFadingLodGroup(LodGroupNode& node) {
    if (node)
        GiveNode(m_FadingLods, *node, m_CurFadingLodNode);
    node.reset();
}

// The thresholds are worked out here from the level, limits and distances passed in, so they hold
// for those values only. The returned handle is the one ResetToDisUpdater takes to replace them.
std::uint32_t LodGroupMgrBase::AddToDisUpdater(int curLod, bool nextLodLoad, int minLod, int maxLod,
                                               const LodDisUpdater::DOnLodChanged& callback, Vector3 pos,
                                               Vector4 checkDis, Vector3 bufferDis) {
    const Vector3 thresholds =
        LodDisUpdater::CalculateCheckDisSQ(curLod, nextLodLoad, minLod, maxLod, checkDis, bufferDis);
    return m_LodDisUpdater.AddStaticLod(pos, thresholds, callback);
}

bool LodGroupMgrBase::ResetToDisUpdater(std::uint32_t handle, int curLod, bool nextLodLoad, int minLod, int maxLod,
                                        const LodDisUpdater::DOnLodChanged& callback, Vector3 pos, Vector4 checkDis,
                                        Vector3 bufferDis) {
    const Vector3 thresholds =
        LodDisUpdater::CalculateCheckDisSQ(curLod, nextLodLoad, minLod, maxLod, checkDis, bufferDis);
    return m_LodDisUpdater.ResetStaticLod(handle, pos, thresholds, callback);
}

// Adjusts curLod and nextLodLoad in place, measured against the reference position of the last
// Update rather than the camera's position at the time of the call.
void LodGroupMgrBase::CalculateLod(int& curLod, bool& nextLodLoad, int minLod, int maxLod, Vector3 pos,
                                   Vector4 checkDis, Vector3 bufferDis) const {
    LodDisUpdater::CalculateLod(curLod, nextLodLoad, minLod, maxLod, pos, m_ReferencePos, checkDis, bufferDis);
}

Camera* LodGroupMgrBase::CameraInUse() const {
    return m_RefCameraFinal ? m_RefCameraFinal.Get() : nullptr;
}

// Computes the planes on the first query after an Update and serves later queries from the copy,
// so camera movement in between is not seen. False means there is no camera to test against.
bool LodGroupMgrBase::CheckAndUpdateCameraPlanesImpl() {
    if (m_CameraPlanesValid)
        return true;
    Camera* camera = CameraInUse();
    if (!camera)
        return false;
    UpdateCameraPlanesImpl(*camera);
    return true;
}

void LodGroupMgrBase::UpdateCameraPlanesImpl(const Camera& camera) {
    m_CameraPlanesCache = camera.GetFrustum().planes;
    m_CameraPlanesValid = true;
}

// Without a camera everything counts as visible.
bool LodGroupMgrBase::CheckVisibleInRefCamera(const Bounds& bounds) {
    if (!CheckAndUpdateCameraPlanesImpl())
        return true;
    return Frustum::TestPlanes(m_CameraPlanesCache, bounds);
}

bool LodGroupMgrBase::CheckVisibleInRefCamera(Vector3 pos, float distanceIn) {
    bool isIn = true;
    bool isOut = false;
    float distance = 0;
    CheckVisibleInRefCamera(pos, distanceIn, distanceIn, isIn, isOut, distance);
    return isIn;
}

// Measures how far a point lies beyond the frustum planes, 0 when inside them all. With distanceIn
// 2 and distanceOut 5, a point 1 outside is in, one 6 outside is out, and one 3 outside is
// neither, which leaves the caller a band for hysteresis.
void LodGroupMgrBase::CheckVisibleInRefCamera(Vector3 pos, float distanceIn, float distanceOut, bool& isIn, bool& isOut,
                                              float& distance) {
    isIn = true;
    isOut = false;
    distance = 0;
    if (!CheckAndUpdateCameraPlanesImpl())
        return;
    for (const Plane& plane : m_CameraPlanesCache) {
        // The largest single-plane value is kept, not the true distance: 3 beyond one plane and 4
        // beyond a perpendicular one gives 4, not 5.
        const float outside = -plane.DistanceTo(pos);
        if (outside > distance)
            distance = outside;
        if (outside > distanceOut)
            isOut = true;
    }
    // The comparison is strict, so distanceIn must be above 0 for a point inside the frustum to
    // count as in.
    isIn = distance < distanceIn;
}

namespace {

template <class List>
std::unique_ptr<List> TakeList(std::vector<std::unique_ptr<List>>& cache) {
    if (cache.empty()) {
        auto list = std::make_unique<List>();
        list->reserve(16);
        return list;
    }
    std::unique_ptr<List> list = std::move(cache.back());
    cache.pop_back();
    return list;
}

// Takes the list back and leaves the caller's pointer empty, whether the list was cached or
// destroyed.
template <class List>
void GiveList(std::vector<std::unique_ptr<List>>& cache, std::unique_ptr<List>& list, int keep) {
    if (!list)
        return;
    // Drops the references now, so a cached list keeps no renderer or material alive, while the
    // vector keeps its capacity for the next user.
    list->clear();
    if (static_cast<int>(cache.size()) < keep)
        cache.push_back(std::move(list));
    list.reset();
}

}  // namespace

std::unique_ptr<LodRendererList> LodGroupMgrBase::AllocRenderersList() {
    return TakeList(m_RenderersListCache);
}

void LodGroupMgrBase::FreeRenderersList(std::unique_ptr<LodRendererList>& list) {
    GiveList(m_RenderersListCache, list, m_MaxListCached);
}

std::unique_ptr<LodMaterialList> LodGroupMgrBase::AllocMaterialsList() {
    return TakeList(m_MaterialsListCache);
}

void LodGroupMgrBase::FreeMaterialsList(std::unique_ptr<LodMaterialList>& list) {
    GiveList(m_MaterialsListCache, list, m_MaxListCached);
}

// The order matters: the later steps use the reference position, the long-jump flag and the pushed
// quality values. Fades come last, so one started by the static or dynamic step gets its first
// advance in the same frame.
void LodGroupMgrBase::Update(float dt) {
    if (!m_EnableUpdate)
        return;
    UpdateReferencePos(dt);
    if (QualitySettings::lodBias != m_QualityLastLodBias) {
        // The copy is updated before the push because CalculateLodBiasFinalImpl reads the copy,
        // not the setting.
        m_QualityLastLodBias = QualitySettings::lodBias;
        OnLodBiasChanged(-1);
    }
    if (QualitySettings::maximumLODLevel != m_QualityLastLodLimit) {
        m_QualityLastLodLimit = QualitySettings::maximumLODLevel;
        OnLodLimitChanged(-1);
    }
    m_LodDisUpdater.UpdateStaticLods(m_ReferencePos);
    UpdateDynamicLods();
    UpdateFadingLods(dt);
}

void LodGroupMgrBase::UpdateReferencePos(float) {
    const Vector3 old = m_ReferencePos;
    m_CameraPlanesValid = false;
    UpdateReferencePosImpl();
    // Squared lengths are compared, which saves a square root. The flag holds until the next
    // Update, so levels switched after a large move are not faded.
    m_IsLongJump = (m_ReferencePos - old).SqrMagnitude() >= RefPosLongJumpDistanceSQ;
}

// The target, when set, gives the position while the frustum still comes from the camera. With
// neither, the last reference position stays.
void LodGroupMgrBase::UpdateReferencePosImpl() {
    m_RefCameraFinal = m_RefCamera ? m_RefCamera : Camera::Main();
    const Transform* reference = m_RefTarget ? m_RefTarget.Get() : nullptr;
    if (!reference && m_RefCameraFinal)
        reference = m_RefCameraFinal->GetTransform().Get();
    if (reference)
        m_ReferencePos = reference->Position();
}

void LodGroupMgrBase::UpdateDynamicLods() {
    for (m_CurDynamicLodNode = m_DynamicLods.begin(); m_CurDynamicLodNode != m_DynamicLods.end();) {
        // The cursor steps on before the call, so the group may remove itself; if it removes the
        // next group instead, GiveNode moves the cursor past that one.
        const LodGroupList::iterator node = m_CurDynamicLodNode++;
        if (LodGroupBase* group = *node)
            group->UpdateLod();
        else
            GiveNode(m_DynamicLods, node, m_CurDynamicLodNode);
    }
}

void LodGroupMgrBase::UpdateFadingLods(float dt) {
    // The normal and the fast step: with fade times of 0.6 s and 0.25 s, a dt of 0.03 gives 0.05
    // and 0.12.
    const Vector2 fadeAdd{dt * LodFadeTimeInv, dt * LodFadeTimeFastInv};
    for (m_CurFadingLodNode = m_FadingLods.begin(); m_CurFadingLodNode != m_FadingLods.end();) {
        const LodGroupList::iterator node = m_CurFadingLodNode++;
        // The result is not used here; a finished group leaves the list through
        // RemoveFadingLodGroup.
        if (LodGroupBase* group = *node)
            group->UpdateFading(fadeAdd);
        else
            GiveNode(m_FadingLods, node, m_CurFadingLodNode);
    }
}

// The factors multiply: quality 2, base 1.5 and type 0.5 give 1.5, or 0.75 when the type ignores
// the quality setting. The type must be valid, as the index is not checked.
float LodGroupMgrBase::CalculateLodBiasFinalImpl(int type) const {
    const LodTypeData& data = m_LodTypeDatas[static_cast<std::size_t>(type)];
    return (data.enableQualityLodSetting ? m_QualityLastLodBias : 1) * m_LodBias * data.lodBias;
}

// The quality limit can raise the type's own but never lower it: quality 1 with type 2 stays 2,
// quality 3 makes it 3.
int LodGroupMgrBase::CalculateLodLimitFinalImpl(int type) const {
    const LodTypeData& data = m_LodTypeDatas[static_cast<std::size_t>(type)];
    return data.enableQualityLodSetting ? std::max(m_QualityLastLodLimit, data.lodLimit) : data.lodLimit;
}

// Stores the finals before telling the groups, so a group that calls GetLodBias from its handler
// already gets the new value.
void LodGroupMgrBase::OnLodBiasChanged(int type) {
    ValidateLodType(type);
    for (int i = 0; i < LodTypeCount(); ++i)
        if (type < 0 || i == type)
            m_LodTypeDatas[static_cast<std::size_t>(i)].lodBiasFinal = CalculateLodBiasFinalImpl(i);
    OnAllLodEvent(type, &LodGroupBase::OnLodBiasChanged);
}

void LodGroupMgrBase::OnLodLimitChanged(int type) {
    ValidateLodType(type);
    for (int i = 0; i < LodTypeCount(); ++i)
        if (type < 0 || i == type)
            m_LodTypeDatas[static_cast<std::size_t>(i)].lodLimitFinal = CalculateLodLimitFinalImpl(i);
    OnAllLodEvent(type, &LodGroupBase::OnLodLimitChanged);
}

void LodGroupMgrBase::OnForceLodChanged(int type) {
    ValidateLodType(type);
    OnAllLodEvent(type, &LodGroupBase::OnForceLodChanged);
}

void LodGroupMgrBase::OnLoadAllChanged(int type) {
    ValidateLodType(type);
    OnAllLodEvent(type, &LodGroupBase::OnLoadAllChanged);
}

// Calls one handler on each group of the type, or on every group when type is negative. A handler
// may remove groups, since the shared cursor is kept valid by GiveNode.
void LodGroupMgrBase::OnAllLodEvent(int type, void (LodGroupBase::*action)()) {
    if (!action)
        return;
    if (m_InAllLodWalk)
        Log::Error("OnAllLodEvent called recursivly!");
    // A nested walk takes the cursor over; the outer one then ends where the inner one did.
    m_InAllLodWalk = true;
    for (m_CurAllLodsNode = m_AllLodsList.begin(); m_CurAllLodsNode != m_AllLodsList.end();) {
        const LodGroupList::iterator node = m_CurAllLodsNode++;
        LodGroupBase* group = *node;
        if (!group) {
            Log::Error("OnAllLodEvent empty lodgroup found!");
            GiveNode(m_AllLodsList, node, m_CurAllLodsNode);
            continue;
        }
        if (type < 0 || type == group->LodType())
            (group->*action)();
    }
    m_CurAllLodsNode = m_AllLodsList.end();
    m_InAllLodWalk = false;
}

// Uses the same cursor as UpdateFadingLods, so calling it from inside a fading step also ends that
// outer walk, and the groups after it get no step in that frame.
void LodGroupMgrBase::StopAllFadingLods(int type) {
    for (m_CurFadingLodNode = m_FadingLods.begin(); m_CurFadingLodNode != m_FadingLods.end();) {
        const LodGroupList::iterator node = m_CurFadingLodNode++;
        LodGroupBase* group = *node;
        if (!group)
            GiveNode(m_FadingLods, node, m_CurFadingLodNode);
        else if (type < 0 || type == group->LodType())
            group->StopFade();
    }
}

}  // namespace velk::Quarv
