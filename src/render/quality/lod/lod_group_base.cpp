#include "render/quality/lod/lod_group_base.h"

#include <algorithm>
#include <cmath>

#include "base/text/format.h"
#include "render/quality/lod/lod_group_mgr_base.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/log.h"

namespace velk::Quarv {
namespace {

float& Axis(Vector4& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w;
}

}  // namespace

const PropertyId& LodGroupBase::ShaderProp_LodFade() {
    static const PropertyId id("_LodFade");
    return id;
}

LodGroupBase::LodGroupBase(bool isStatic, std::uint8_t lodType, bool checkBoundsBeforeFading)
    : m_LodType(lodType), m_IsStatic(isStatic), m_CheckBoundsBeforeFading(checkBoundsBeforeFading) {
    ShaderProp_LodFade();
}

LodGroupBase::~LodGroupBase() {
    // A group that was not disabled must not stay behind in the manager's lists.
    if (!m_Mgr)
        return;
    if (m_UpdaterHandler != 0)
        m_Mgr->RemoveFromDisUpdater(m_UpdaterHandler);
    m_Mgr->RemoveDynamicLodGroup(m_DynamicListNode);
    m_Mgr->RemoveFadingLodGroup(m_FadingListNode);
    if (m_Mgr->HasLodGroup(this))
        m_Mgr->RemoveLodGroup(this);
}

void LodGroupBase::Init(LodGroupMgrBase* mgr, int lodCount, Vector3 pos, Vector4 fadeDistances, Vector4 objCounts) {
    m_Mgr = mgr;
    m_IsEnable = false;
    const int count = std::clamp(lodCount, 0, MaxLodLevelSupport);
    m_ForceLodLevel = -1;
    m_CheckPos = pos;
    m_LodLimitMin = 0;
    m_LodLimitMax = static_cast<std::int8_t>(count);
    m_UpdaterHandler = 0;
    m_DynamicListNode.reset();
    m_FadingListNode.reset();
    m_FadePercent = 1;
    m_TargetLodShow = m_TargetLodLoad = m_CurLod = m_CurLodOut = static_cast<std::int8_t>(count);
    m_LodLevels.clear();
    m_LodLevels.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        LodLevel& level = m_LodLevels[static_cast<std::size_t>(i)];
        level.distance = Axis(fadeDistances, i);
        const float objects = Axis(objCounts, i);
        const int extra = std::isfinite(objects) ? static_cast<int>(std::clamp(objects, 0.0f, 1024.0f)) - 1 : 0;
        if (extra > 0)
            level.objs.resize(static_cast<std::size_t>(extra));
    }
    RecalculateFinals();
    CalculateCheckDisAdjusted();
}

bool LodGroupBase::EnableFading() const {
    return m_Mgr && m_Mgr->GetEnableFading(m_LodType);
}

float LodGroupBase::LodBias() const {
    return m_Mgr ? m_Mgr->GetLodBias(m_LodType) : 1;
}

Vector3 LodGroupBase::LodBufferDis() const {
    return m_Mgr ? m_Mgr->GetDefaultLodBufferDis(m_LodType) : LodGroupMgrBase::LodBufferDis;
}

void LodGroupBase::RecalculateFinals() {
    const int count = LodCount();
    const int typeLimit = m_Mgr ? m_Mgr->GetLodLimitMin(m_LodType) : 0;
    const int typeForce = m_Mgr ? m_Mgr->GetForceLodLevel(m_LodType) : -1;
    m_LodLimitMinFinal = static_cast<std::int8_t>(std::max<int>(m_LodLimitMin, std::min(count, typeLimit)));
    m_LodLimitMaxFinal = static_cast<std::int8_t>(std::max<int>(m_LodLimitMax, std::min(count, typeLimit)));
    const int force = m_ForceLodLevel >= 0 ? m_ForceLodLevel : typeForce;
    m_ForceLodLevelFinal = static_cast<std::int8_t>(std::clamp(force, -1, count));
}

void LodGroupBase::CalculateCheckDisAdjusted() {
    const float bias = LodBias();
    for (int i = 0; i < MaxLodLevelSupport; ++i)
        Axis(m_CheckDisAdjusted, i) =
            i < LodCount() ? bias * m_LodLevels[static_cast<std::size_t>(i)].distance : MaxCheckDis;
}

void LodGroupBase::ReleaseLodLevelNotFading(int lod) {
    if (!IsLodShowing(lod))
        ReleaseLodLevel(lod);
}

Ref<SceneObject> LodGroupBase::GetLodObj(int lod, int index) const {
    const LodObj* found = const_cast<LodGroupBase*>(this)->FindLodObj(lod, index);
    return found ? found->obj : Ref<SceneObject>();
}

void LodGroupBase::ForEachObj(int lod, const auto& action) {
    if (IsLodCullLevel(lod))
        return;
    LodLevel& level = m_LodLevels[static_cast<std::size_t>(lod)];
    action(level.obj);
    for (LodObj& obj : level.objs)
        action(obj);
}

void LodGroupBase::CheckAndUpdateLodImpl() {
    if (!IsForceLod() && m_IsEnable)
        UpdateLodImpl();
}

void LodGroupBase::UpdateLod() {
    CheckAndUpdateLodImpl();
}

void LodGroupBase::OnCurLodChanged(int) {}

void LodGroupBase::UpdateLodImpl() {
    int lod = m_TargetLodShow;
    bool next = ShouldNextTargetLodLoad();
    LodDisUpdater::CalculateLod(lod, next, m_LodLimitMinFinal, m_LodLimitMaxFinal, m_CheckPos,
                                m_Mgr ? m_Mgr->ReferencePos() : Vector3(), m_CheckDisAdjusted, LodBufferDis());
    SetTargetLodImpl(lod, lod - (next ? 1 : 0));
}

void LodGroupBase::SetTargetLodImpl(int lodShow, int lodLoad) {
    if (lodShow < 0 || lodLoad < 0) {
        Log::Error(Format("lod < 0! {0}, {1}", lodShow, lodLoad));
        lodShow = std::max(lodShow, 0);
        lodLoad = std::max(lodLoad, 0);
    }
    const int oldLoad = m_TargetLodLoad;
    const int oldShow = m_TargetLodShow;
    m_TargetLodLoad = static_cast<std::int8_t>(std::min(lodLoad, 127));
    m_TargetLodShow = static_cast<std::int8_t>(std::min(lodShow, 127));
    const bool loadChanged = oldLoad != m_TargetLodLoad;
    const bool showChanged = oldShow != m_TargetLodShow;
    if ((loadChanged || showChanged) && m_IsEnable && m_IsStatic && !IsForceLod())
        ResetToDisUpdater();
    if (loadChanged) {
        for (int lod = oldLoad; lod < m_TargetLodLoad; ++lod)
            if (!IsLodShowing(lod))
                ReleaseLodLevel(lod);
        for (int lod = m_TargetLodLoad; lod < oldLoad; ++lod)
            LoadLodLevelAsyn(lod);
    }
    if (showChanged)
        StartFade();
}

LodDisUpdater::DOnLodChanged& LodGroupBase::DelgateOnDisUpdaterLodChanged() {
    if (!m_OnDisUpdaterLodChangedCache)
        m_OnDisUpdaterLodChangedCache = [this](int change, bool nextLodLoad) {
            OnDisUpdaterLodChanged(change, nextLodLoad);
        };
    return m_OnDisUpdaterLodChangedCache;
}

void LodGroupBase::AddToDisUpdater(bool updateLod) {
    if (m_UpdaterHandler != 0 || !m_Mgr)
        return;
    if (updateLod)
        UpdateLodImpl();
    const std::uint32_t handle =
        m_Mgr->AddToDisUpdater(m_TargetLodShow, ShouldNextTargetLodLoad(), m_LodLimitMinFinal, m_LodLimitMaxFinal,
                               DelgateOnDisUpdaterLodChanged(), m_CheckPos, m_CheckDisAdjusted, LodBufferDis());
    m_UpdaterHandler = handle == LodDisUpdater::InvalidHandle ? 0 : handle;
}

void LodGroupBase::ResetToDisUpdater() {
    if (m_UpdaterHandler == 0 || !m_Mgr)
        return;
    m_Mgr->ResetToDisUpdater(m_UpdaterHandler, m_TargetLodShow, ShouldNextTargetLodLoad(), m_LodLimitMinFinal,
                             m_LodLimitMaxFinal, DelgateOnDisUpdaterLodChanged(), m_CheckPos, m_CheckDisAdjusted,
                             LodBufferDis());
}

void LodGroupBase::RemoveFromDisUpdater() {
    if (m_UpdaterHandler != 0 && m_Mgr)
        m_Mgr->RemoveFromDisUpdater(m_UpdaterHandler);
    m_UpdaterHandler = 0;
}

void LodGroupBase::AddToDynamicLodList(bool updateLod) {
    if (!m_DynamicListNode && m_Mgr)
        m_DynamicListNode = m_Mgr->AddDynamicLodGroup(this);
    if (updateLod)
        UpdateLodImpl();
}

void LodGroupBase::RemoveFromDynamicLodList() {
    if (m_Mgr)
        m_Mgr->RemoveDynamicLodGroup(m_DynamicListNode);
    m_DynamicListNode.reset();
}

void LodGroupBase::OnDisUpdaterLodChanged(int change, bool nextLodLoad) {
    if (m_Mgr && m_Mgr->IsLongJump()) {
        UpdateLodImpl();
        return;
    }
    const int lod = m_TargetLodShow + change;
    SetTargetLodImpl(lod, lod - (nextLodLoad ? 1 : 0));
}

void LodGroupBase::LoadLodLevelAsyn(int lod) {
    if (lod >= 0 && lod < LodCount() && IsLodReleased(lod))
        LoadLodLevelAsynImpl(lod);
}

bool LodGroupBase::OnLoadLodObj(int lod, int index, const Ref<SceneObject>& obj) {
    const bool loadAll = m_Mgr && m_Mgr->GetLoadAllLod(m_LodType);
    if (!m_IsEnable || (lod < m_TargetLodLoad && !loadAll))
        return false;
    if (!obj) {
        Log::Error("OnLoadLodObj loaded obj is null!");
        return false;
    }
    if (lod < 0 || lod >= LodCount()) {
        Log::Error(Format("OnLoadLodObj loaded obj lod overflow! {0}, {1}", lod, LodCount()));
        return false;
    }
    LodLevel& level = m_LodLevels[static_cast<std::size_t>(lod)];
    if (index > 0 && index >= level.ObjCount()) {
        Log::Error(Format("OnLoadLodObj loaded obj index overflow! {0}, {1}", index, level.ObjCount()));
        return false;
    }
    obj->SetActive(lod == m_CurLod);
    const Ref<Transform>& transform = obj->GetTransform();
    transform->SetParent(ParentTransform(), false);
    transform->SetLocalPosition(Vector3::Zero());
    transform->SetLocalRotation(Quaternion::Identity());
    transform->SetLocalScale(Vector3::One());
    (index <= 0 ? level.obj : level.objs[static_cast<std::size_t>(index - 1)]).obj = obj;
    if (IsLodLoaded(lod))
        OnLoadLodLevel(lod);
    return true;
}

void LodGroupBase::OnLoadLodLevel(int lod) {
    if (lod < m_TargetLodLoad) {
        ReleaseLodLevelNotFading(lod);
    } else if (lod == m_TargetLodShow) {
        StartFade();
    } else if (!IsLodShowing(lod)) {
        OnLodFadeOutEnd(lod);
    }
}

bool LodGroupBase::ReleaseLodLevelImpl(int) {
    return false;
}

void LodGroupBase::ReleaseLodLevel(int lod) {
    if ((m_Mgr && m_Mgr->GetLoadAllLod(m_LodType)) || lod < 0 || lod >= LodCount() || IsLodReleased(lod))
        return;
    if (IsLodLoaded(lod))
        ResetLodLevelMaterials(lod);
    const bool handled = ReleaseLodLevelImpl(lod);
    ForEachObj(lod, [handled](LodObj& obj) {
        const Ref<SceneObject> object = std::exchange(obj.obj, {});
        if (!handled && object)
            DestroyNow(object);
    });
}

void LodGroupBase::OnEnableImpl() {
    if (m_IsEnable)
        return;
    m_IsEnable = true;
    if (m_Mgr)
        m_Mgr->AddLodGroup(this);
    RecalculateFinals();
    CalculateCheckDisAdjusted();
    ResetLodStateAndFadeOutAll();
    if (m_Mgr && m_Mgr->GetLoadAllLod(m_LodType))
        for (int lod = 0; lod < LodCount(); ++lod)
            LoadLodLevelAsyn(lod);
    if (IsForceLod())
        SetTargetLodImpl(m_ForceLodLevelFinal, m_ForceLodLevelFinal);
    else if (m_IsStatic)
        AddToDisUpdater(true);
    else
        AddToDynamicLodList(true);
}

void LodGroupBase::ResetLodStateAndFadeOutAll() {
    if (m_Mgr)
        m_Mgr->RemoveFadingLodGroup(m_FadingListNode);
    m_FadingListNode.reset();
    m_FadePercent = 1;
    m_TargetLodLoad = m_TargetLodShow = m_CurLodOut = m_CurLod = static_cast<std::int8_t>(LodCount());
    for (int lod = 0; lod < LodCount(); ++lod)
        OnLodFadeOutEnd(lod);
}

void LodGroupBase::CheckAndReleaseAll() {
    for (int lod = 0; lod < std::min<int>(m_TargetLodLoad, LodCount()); ++lod)
        ReleaseLodLevelNotFading(lod);
}

void LodGroupBase::OnDisableImpl() {
    if (!m_IsEnable)
        return;
    ResetLodStateAndFadeOutAll();
    CheckAndReleaseAll();
    RemoveFromDisUpdater();
    RemoveFromDynamicLodList();
    if (m_Mgr)
        m_Mgr->RemoveLodGroup(this);
    m_IsEnable = false;
}

void LodGroupBase::Destroy() {
    if (m_IsEnable)
        Log::Warning("LodGroupBase.Destroy called before OnDisable!");
    OnDisableImpl();
    if (m_Mgr && m_Mgr->GetLoadAllLod(m_LodType))
        return;
    for (int lod = 0; lod < std::min<int>(m_TargetLodLoad, LodCount()); ++lod) {
        if (!IsLodReleased(lod))
            Log::Error(Format("LodGroupBase.Destroy lod still not released! {0}", lod));
        ReleaseLodLevel(lod);
    }
}

void LodGroupBase::SetPosition(Vector3 pos) {
    if (!m_IsStatic) {
        m_CheckPos = pos;
        return;
    }
    if (pos == m_CheckPos)
        return;
    m_CheckPos = pos;
    if (m_IsEnable && !IsForceLod()) {
        UpdateLodImpl();
        ResetToDisUpdater();
    }
}

void LodGroupBase::SetLodLimitMin(int min) {
    const int value = std::clamp(min, 0, static_cast<int>(m_LodLimitMax));
    if (value == m_LodLimitMin)
        return;
    m_LodLimitMin = static_cast<std::int8_t>(value);
    OnLodLimitChanged();
}

void LodGroupBase::SetLodLimitMax(int max) {
    const int value = std::clamp(max, static_cast<int>(m_LodLimitMin), std::max<int>(m_LodLimitMin, LodCount()));
    if (value == m_LodLimitMax)
        return;
    m_LodLimitMax = static_cast<std::int8_t>(value);
    OnLodLimitChanged();
}

void LodGroupBase::SetLodLimit(int min, int max) {
    const int newMin = std::clamp(min, 0, LodCount());
    const int newMax = std::clamp(max, newMin, LodCount());
    if (newMin == m_LodLimitMin && newMax == m_LodLimitMax)
        return;
    m_LodLimitMin = static_cast<std::int8_t>(newMin);
    m_LodLimitMax = static_cast<std::int8_t>(newMax);
    OnLodLimitChanged();
}

void LodGroupBase::RefileIfStatic() {
    if (m_IsEnable && m_IsStatic && !IsForceLod())
        ResetToDisUpdater();
}

void LodGroupBase::OnLodLimitChanged() {
    if (IsForceLod() || !m_IsEnable)
        return;
    const std::int8_t oldMin = m_LodLimitMinFinal;
    const std::int8_t oldMax = m_LodLimitMaxFinal;
    const std::int8_t oldForce = m_ForceLodLevelFinal;
    RecalculateFinals();
    m_ForceLodLevelFinal = oldForce;
    if (oldMin == m_LodLimitMinFinal && oldMax == m_LodLimitMaxFinal)
        return;
    const int show = std::clamp<int>(m_TargetLodShow, m_LodLimitMinFinal, m_LodLimitMaxFinal);
    const int load = std::clamp<int>(m_TargetLodLoad, m_LodLimitMinFinal, m_LodLimitMaxFinal);
    if (show != m_TargetLodShow || load != m_TargetLodLoad)
        SetTargetLodImpl(show, load);
    // The updater steps a record one level at a time without looking at limits, so its thresholds must follow them.
    RefileIfStatic();
}

void LodGroupBase::OnLodBiasChanged() {
    CalculateCheckDisAdjusted();
    RefileIfStatic();
}

void LodGroupBase::SetFadeDistance(int lod, float distance) {
    if (static_cast<unsigned>(lod) >= static_cast<unsigned>(LodCount())) {
        Log::Error(Format("SetFadeDistance lod overflow! {0}, {1}", lod, LodCount()));
        return;
    }
    LodLevel& level = m_LodLevels[static_cast<std::size_t>(lod)];
    if (level.distance == distance)
        return;
    level.distance = distance;
    CalculateCheckDisAdjusted();
    if (!IsForceLod() && m_IsEnable) {
        UpdateLodImpl();
        RefileIfStatic();
    }
}

void LodGroupBase::SetFadeDistances(Vector4 distances) {
    bool changed = false;
    for (int i = 0; i < LodCount(); ++i) {
        LodLevel& level = m_LodLevels[static_cast<std::size_t>(i)];
        if (level.distance != Axis(distances, i)) {
            level.distance = Axis(distances, i);
            changed = true;
        }
    }
    if (!changed)
        return;
    CalculateCheckDisAdjusted();
    if (!IsForceLod() && m_IsEnable) {
        UpdateLodImpl();
        RefileIfStatic();
    }
}

void LodGroupBase::SetForceLodLevel(int lod) {
    if (lod >= LodCount()) {
        Log::Error(Format("SetForceLodLevel lod overflow! {0}, {1}", lod, LodCount()));
        return;
    }
    const int value = lod < 0 ? -1 : lod;
    if (value == m_ForceLodLevel)
        return;
    m_ForceLodLevel = static_cast<std::int8_t>(value);
    OnForceLodChanged();
}

void LodGroupBase::OnForceLodChanged() {
    if (!m_IsEnable)
        return;
    const std::int8_t old = m_ForceLodLevelFinal;
    RecalculateFinals();
    if (old == m_ForceLodLevelFinal)
        return;
    if (m_ForceLodLevelFinal < 0) {
        if (m_IsStatic)
            AddToDisUpdater(true);
        else
            AddToDynamicLodList(true);
    } else {
        RemoveFromDisUpdater();
        RemoveFromDynamicLodList();
        SetTargetLodImpl(m_ForceLodLevelFinal, m_ForceLodLevelFinal);
    }
}

void LodGroupBase::OnLoadAllChanged() {
    if (!m_IsEnable)
        return;
    if (m_Mgr && m_Mgr->GetLoadAllLod(m_LodType))
        for (int lod = 0; lod < LodCount(); ++lod)
            LoadLodLevelAsyn(lod);
    else
        CheckAndReleaseAll();
}

// Cross-fade.

bool LodGroupBase::StartFade() {
    const int target = m_TargetLodShow;
    if (m_CurLod == target)
        return false;
    if (!IsLodCullLevel(target) && !IsLodLoaded(target))
        return false;
    const int current = m_CurLod;
    const int outgoing = m_CurLodOut;
    float p = m_FadePercent;
    if (target != outgoing && p < 0.5f) {
        OnLodFadeOutEnd(current);
    } else {
        if (target != outgoing && p < 1)
            OnLodFadeOutEnd(outgoing);
        m_CurLodOut = static_cast<std::int8_t>(current);
        p = 1 - p;
    }
    if (target != outgoing)
        p = std::max(0.0f, p - 0.1f);
    m_FadePercent = p;
    m_CurLod = static_cast<std::int8_t>(target);
    if (p >= 1 || !EnableFading() || !CheckAndStartFadingImpl())
        StopFade();
    else if (!m_FadingListNode && m_Mgr)
        m_FadingListNode = m_Mgr->AddFadingLodGroup(this);
    OnCurLodChanged(current);
    return true;
}

bool LodGroupBase::CheckAndStartFadingImpl() {
    const int out = m_CurLodOut;
    const int in = m_CurLod;
    bool outTakes = IsRealLoadedLevel(out);
    bool inTakes = IsRealLoadedLevel(in);
    if (!outTakes && !inTakes)
        return false;
    if (m_CheckBoundsBeforeFading && m_Mgr) {
        bool isIn = true;
        bool isOut = false;
        float distance = 0;
        m_Mgr->CheckVisibleInRefCamera(m_CheckPos, MinCheckFadingBoundsRadius, MaxCheckFadingBoundsRadius, isIn, isOut,
                                       distance);
        if (isOut)
            return false;
        if (!isIn) {
            outTakes = outTakes && InitLodLevelRenderers(out);
            inTakes = inTakes && InitLodLevelRenderers(in);
            if (!outTakes && !inTakes)
                return false;
            Bounds bounds;
            bool init = false;
            if (outTakes)
                init = CalculateLodLevelBounds(out, init, bounds);
            if (inTakes)
                init = CalculateLodLevelBounds(in, init, bounds);
            if (init) {
                const Vector3 reach{std::abs(bounds.center.x - m_CheckPos.x) + bounds.extents.x,
                                    std::abs(bounds.center.y - m_CheckPos.y) + bounds.extents.y,
                                    std::abs(bounds.center.z - m_CheckPos.z) + bounds.extents.z};
                if (distance * distance > reach.SqrMagnitude())
                    return false;
            }
        }
    }
    const float p = m_FadePercent;
    bool applied = false;
    if (outTakes)
        applied = ApplyLodLevelFading(out, -p, true) || applied;
    if (inTakes)
        applied = ApplyLodLevelFading(in, p, true) || applied;
    return applied;
}

bool LodGroupBase::InitLodLevelRenderers(int lod) {
    bool any = false;
    ForEachObj(lod, [&](LodObj& obj) { any = InitLodObjRenderers(obj) || any; });
    return any;
}

bool LodGroupBase::InitLodObjRenderers(LodObj& obj) {
    if (!obj.obj)
        return false;
    if (obj.renderers)
        return true;
    obj.renderers = m_Mgr->AllocRenderersList();
    LodRendererList& list = *obj.renderers;
    obj.obj->SearchDown(Include::ActiveOnly, [&list](SceneObject& object) {
        object.CollectComponents(list);
        return false;
    });
    for (std::size_t i = list.size(); i-- > 0;)
        if (!list[i] || !dynamic_cast<MeshRenderer*>(list[i].Get()))
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    if (list.empty()) {
        m_Mgr->FreeRenderersList(obj.renderers);
        return false;
    }
    return true;
}

bool LodGroupBase::CalculateLodLevelBounds(int lod, bool init, Bounds& bounds) {
    ForEachObj(lod, [&](LodObj& obj) { init = CalculateLodObjBounds(obj, init, bounds); });
    return init;
}

bool LodGroupBase::CalculateLodObjBounds(const LodObj& obj, bool init, Bounds& bounds) {
    if (!obj.renderers)
        return init;
    for (const Ref<Renderer>& renderer : *obj.renderers) {
        if (!renderer)
            continue;
        if (init) {
            bounds.Encapsulate(renderer->GetBounds());
        } else {
            bounds = renderer->GetBounds();
            init = true;
        }
    }
    return init;
}

bool LodGroupBase::ApplyLodLevelFading(int lod, float fade, bool start) {
    bool any = false;
    ForEachObj(lod, [&](LodObj& obj) { any = ApplyLodObjFading(obj, fade, start) || any; });
    return any;
}

bool LodGroupBase::ApplyLodObjFading(LodObj& obj, float fade, bool start) {
    if (!obj.obj)
        return false;
    if (start) {
        obj.obj->SetActive(true);
        if (!InitLodObjRenderers(obj))
            return false;
        if (obj.materials) {
            for (std::size_t i = 1; i < obj.materials->size(); i += 2)
                if (const Ref<Material>& instance = (*obj.materials)[i];
                    instance && !instance->IsKeywordEnabled(KeyWord_LodFade))
                    instance->SetKeyword(KeyWord_LodFade, true);
        } else {
            obj.materials = m_Mgr->AllocMaterialsList();
            obj.materials->reserve(obj.renderers->size() * 2);
            for (const Ref<Renderer>& renderer : *obj.renderers) {
                if (!renderer) {
                    obj.materials->emplace_back();
                    obj.materials->emplace_back();
                    continue;
                }
                // Only the first material fades. The copy is made here rather than by the renderer, which would
                // copy every slot and leave the others' copies behind when the level is released.
                const Ref<Material> shared = renderer->SharedMaterial();
                const Ref<Material> instance = shared ? shared->Clone() : Ref<Material>();
                obj.materials->push_back(shared);
                obj.materials->push_back(instance);
                if (instance) {
                    renderer->SetMaterial(instance);
                    instance->SetKeyword(KeyWord_LodFade, true);
                }
            }
        }
    } else if (!obj.renderers) {
        return false;
    }
    for (const Ref<Renderer>& renderer : *obj.renderers)
        if (renderer)
            renderer->properties.SetVector(ShaderProp_LodFade(), {fade, 0, 0, 0});
    return true;
}

bool LodGroupBase::UpdateFading(Vector2 fadeAdd) {
    if (!m_IsEnable)
        return false;
    const float step = IsFastFade() ? fadeAdd.y : fadeAdd.x;
    m_FadePercent += step;
    if (m_FadePercent >= 1 || !EnableFading()) {
        StopFade();
        return false;
    }
    if (IsRealLoadedLevel(m_CurLodOut))
        ApplyLodLevelFading(m_CurLodOut, -m_FadePercent, false);
    if (IsRealLoadedLevel(m_CurLod))
        ApplyLodLevelFading(m_CurLod, m_FadePercent, false);
    return true;
}

void LodGroupBase::StopFade() {
    if (!m_IsEnable)
        return;
    if (m_Mgr)
        m_Mgr->RemoveFadingLodGroup(m_FadingListNode);
    m_FadingListNode.reset();
    m_FadePercent = 1;
    if (m_CurLodOut != m_CurLod)
        OnLodFadeOutEnd(m_CurLodOut);
    OnLodFadeInEnd(m_CurLod);
}

void LodGroupBase::OnLodFadeOutEnd(int lod) {
    if (IsLodCullLevel(lod) || IsLodReleased(lod))
        return;
    if (IsLodLoaded(lod))
        ApplyLodLevelFadeEnd(lod, false);
    if (lod < m_TargetLodLoad)
        ReleaseLodLevel(lod);
}

void LodGroupBase::OnLodFadeInEnd(int lod) {
    if (IsRealLoadedLevel(lod))
        ApplyLodLevelFadeEnd(lod, true);
}

void LodGroupBase::ApplyLodLevelFadeEnd(int lod, bool visible) {
    ForEachObj(lod, [&](LodObj& obj) { ApplyLodObjFadeEnd(obj, visible); });
}

void LodGroupBase::ApplyLodObjFadeEnd(LodObj& obj, bool visible) {
    if (!obj.obj)
        return;
    if (obj.materials)
        for (const Ref<Material>& material : *obj.materials)
            if (material && material->IsKeywordEnabled(KeyWord_LodFade))
                material->SetKeyword(KeyWord_LodFade, false);
    if (obj.renderers)
        for (const Ref<Renderer>& renderer : *obj.renderers)
            if (renderer)
                renderer->properties.Clear();
    if (obj.obj->ActiveSelf() != visible)
        obj.obj->SetActive(visible);
}

void LodGroupBase::ResetLodLevelMaterials(int lod) {
    ForEachObj(lod, [&](LodObj& obj) { ResetLodObjMaterials(obj); });
}

void LodGroupBase::ResetLodObjMaterials(LodObj& obj) {
    if (obj.renderers && obj.materials) {
        for (std::size_t i = 0; i < obj.renderers->size(); ++i)
            if (const Ref<Renderer>& renderer = (*obj.renderers)[i]; renderer && 2 * i < obj.materials->size())
                renderer->SetMaterial((*obj.materials)[2 * i]);
    }
    if (obj.renderers)
        m_Mgr->FreeRenderersList(obj.renderers);
    if (obj.materials) {
        for (std::size_t i = 1; i < obj.materials->size(); i += 2)
            if (const Ref<Material>& instance = (*obj.materials)[i])
                DestroyNow(instance);
        m_Mgr->FreeMaterialsList(obj.materials);
    }
}

}  // namespace velk::Quarv
