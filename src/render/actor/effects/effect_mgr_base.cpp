/*
 * Turns creation requests into running controllers and recycles them. CreateEffectInst finds the
 * path's prototype, lets the quality group picked by the flags admit or refuse, and then books the
 * controller in m_Effects under its guid. Update runs the controllers and hands the dead ones to
 * Free, which moves them to m_EffectsFree, where AllocEffectCtrl picks them up. Instance counts
 * are given back separately, through OnReleaseEffect. Pointers into m_Effects go stale when it
 * grows or compacts, so code that calls a controller first copies what it needs.
 */
#include "render/actor/effects/effect_mgr_base.h"

#include "app/support/d.h"
#include "runtime/scene/time.h"

namespace velk::Quarv {

// The cursor moves past dead entries too, or the loop would find the same one again. It also stays
// at the last guid when the walk ends, so a later call can still reach effects added since.
bool EffectEnumerator::MoveNext() {
    for (const EffectLiveMap::Entry* entry = m_Mgr->m_Effects.Next(m_Guid); entry;
         entry = m_Mgr->m_Effects.Next(m_Guid)) {
        m_Guid = entry->guid;
        if (entry->effect->IsAlive()) {
            m_Current = entry->effect.get();
            return true;
        }
    }
    m_Current = nullptr;
    return false;
}

void EffectEnumerator::Reset() {
    D::error("Not Implement");
}

EffectMgrBase::EffectMgrBase() {
    for (std::unique_ptr<EffectSubMgr>& group : m_SubMgrs)
        group = std::make_unique<EffectSubMgr>(this);
    if (!s_Instance)
        s_Instance = this;
}

EffectMgrBase::~EffectMgrBase() {
    if (s_Instance == this)
        s_Instance = nullptr;
}

std::shared_ptr<EffectProtoBase> EffectMgrBase::FindProto(std::string_view path) {
    if (path.empty())
        return nullptr;
    if (const std::shared_ptr<EffectProtoBase>* found = m_Protos.TryGet(path))
        return *found;
    auto proto = std::make_shared<EffectProtoBase>();
    proto->pathBase = path;
    // Zero or less means that IncreaseRefCount does not count this prototype's instances.
    proto->limit = -1;
    proto->lodCount = DefaultLodCount;
    proto->lodDistance = DefaultLodDistance;
    proto->lodOverhead = DefaultLodOverhead;
    proto->approximateTime = 5000;
    m_Protos.Add(proto->pathBase, proto);
    return proto;
}

std::shared_ptr<EffectCtrlBase> EffectMgrBase::CreateEffectInst(const CreateEffectParam& param) {
    const std::shared_ptr<EffectProtoBase> proto = FindProto(param.pathBase);
    if (!proto)
        return nullptr;
    std::shared_ptr<EffectCtrlBase> effect = GetSubMgr(param.flag)->CheckAndCreateEffect(param, proto);
    if (!effect)
        return nullptr;
    // Booked and counted after the admission, so a refusal leaves nothing to undo here.
    m_Effects.Add(effect->GetGuid(), effect);
    IncreaseRefCount(proto);
    return effect;
}

EffectHandle EffectMgrBase::CreateEffectInstH(const CreateEffectParam& param) {
    std::shared_ptr<EffectCtrlBase> effect = CreateEffectInst(param);
    if (!effect)
        return EffectHandle::Empty();
    const std::uint32_t guid = effect->GetGuid();
    return {guid, std::move(effect)};
}

bool EffectMgrBase::StopEffect(std::uint32_t guid, bool immediately) {
    const std::shared_ptr<EffectCtrlBase>* found = m_Effects.Find(guid);
    if (!found)
        return false;
    // A copy, since found points into the live map, which stopping the effect may change.
    const std::shared_ptr<EffectCtrlBase> effect = *found;
    if (effect->IsAlive()) {
        if (immediately)
            effect->StopAndDestroy();
        else
            effect->Stop();
    }
    if (!effect->IsAlive())
        FreeEffectCtrl(effect);
    return true;
}

std::shared_ptr<EffectCtrlBase> EffectMgrBase::GetEffect(std::uint32_t guid, bool checkAlive) const {
    const std::shared_ptr<EffectCtrlBase>* found = m_Effects.Find(guid);
    if (!found || (checkAlive && !(*found)->IsAlive()))
        return nullptr;
    return *found;
}

void EffectMgrBase::Update() {
    m_OverheadAcc = 0;
    for (const QualityType type : {QualityType::Self, QualityType::Scene, QualityType::Others}) {
        if (!GetSubMgr(type)->QualitySettingDirty())
            continue;
        // One changed group is enough to notify the living effects of all groups; the break keeps
        // a second changed group from doing it again.
        for (EffectEnumerator walk(this); walk.MoveNext();)
            walk.Current()->OnQualitySettingUpdate();
        break;
    }
    for (const std::unique_ptr<EffectSubMgr>& group : m_SubMgrs)
        group->Update();

    m_RemoveList.clear();
    // Done before the walk, while no pointer into the map is held.
    m_Effects.Compact();
    const float deltaTime = ::velk::Time::DeltaTime();
    // The guid is the cursor: controllers may start and end effects while they run.
    for (std::uint32_t cursor = 0; const EffectLiveMap::Entry* entry = m_Effects.Next(cursor);) {
        // Guid and controller are read out before the call, because an effect added during Update
        // may move the entries. The bare pointer outlasts a removal: a controller freed meanwhile
        // moves to m_EffectsFree instead of being destroyed.
        cursor = entry->guid;
        EffectCtrlBase* const effect = entry->effect.get();
        effect->Update(deltaTime);
        if (!effect->IsAlive())
            m_RemoveList.emplace_back(cursor, effect);
    }
    for (const auto& [guid, effect] : m_RemoveList)
        Free(guid, effect);
    m_RemoveList.clear();
}

void EffectMgrBase::Release() {
    for (std::uint32_t cursor = 0; const EffectLiveMap::Entry* entry = m_Effects.Next(cursor);) {
        cursor = entry->guid;
        // Holds the controller while its entry may go. Remove is false when stopping already freed
        // it, so it does not land on the free list twice.
        const std::shared_ptr<EffectCtrlBase> effect = entry->effect;
        effect->StopAndDestroy();
        if (m_Effects.Remove(cursor))
            m_EffectsFree.push_back(effect);
    }
    m_Effects.Clear();
}

void EffectMgrBase::SetQualityLodSettings(QualityType type, int minLod, int lod0Priority, float lodBias) {
    if (EffectSubMgr* const group = GetSubMgr(type))
        group->SetLodSetting(minLod, lod0Priority, lodBias);
}

void EffectMgrBase::SetQualityLimitCount(QualityType type, int limit) {
    if (EffectSubMgr* const group = GetSubMgr(type))
        group->SetLimitCount(limit);
}

EffectSubMgr* EffectMgrBase::GetSubMgr(QualityType type) const {
    const auto index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(QualityType::Count) ? m_SubMgrs[static_cast<std::size_t>(index)].get()
                                                                      : nullptr;
}

EffectSubMgr* EffectMgrBase::GetSubMgr(std::uint32_t flag) const {
    return GetSubMgr(EffectCtrlBase::FlagToQualityType(flag));
}

std::shared_ptr<EffectCtrlBase> EffectMgrBase::AllocEffectCtrl() {
    if (m_EffectsFree.empty()) {
        std::shared_ptr<EffectCtrlBase> effect = CreateEffectCtrl();
        // Runs when a controller is made; a reused one skips this step.
        effect->CreateEffect();
        return effect;
    }
    std::shared_ptr<EffectCtrlBase> effect = std::move(m_EffectsFree.back());
    m_EffectsFree.pop_back();
    return effect;
}

void EffectMgrBase::FreeEffectCtrl(const std::shared_ptr<EffectCtrlBase>& effect) {
    if (effect)
        Free(effect->GetGuid(), effect.get());
}

// Say the controller of guid 7 dies and is listed, then another controller's update stops guid 7
// by hand and reuses it as guid 12. Take(7) then finds an empty entry, and guid 12 stays live.
void EffectMgrBase::Free(std::uint32_t guid, const EffectCtrlBase* effect) {
    // Only the entry that still holds this controller: it may have been freed and handed out again since.
    if (std::shared_ptr<EffectCtrlBase> freed = m_Effects.Take(guid, effect))
        m_EffectsFree.push_back(std::move(freed));
}

void EffectMgrBase::IncreaseRefCount(const std::shared_ptr<EffectProtoBase>& proto) {
    if (!proto || proto->limit <= 0)
        return;
    ++m_EffRefCount[proto.get()];
}

void EffectMgrBase::DecreaseRefCount(const std::shared_ptr<EffectProtoBase>& proto) {
    if (!proto)
        return;
    const auto found = m_EffRefCount.find(proto.get());
    // A prototype whose limit was lifted while instances lived still gives their counts back.
    if (proto->limit <= 0 && found == m_EffRefCount.end())
        return;
    if (found == m_EffRefCount.end()) {
        D::error("proto not referenced: {0}", proto->pathBase);
        return;
    }
    // A count of 2 falls to 1 and a count of 1 is erased, so the map holds just prototypes with
    // counted instances and RefCount reads 0 for the rest.
    if (found->second > 1) {
        --found->second;
        return;
    }
    if (found->second <= 0)
        D::error("Illegal reference count \"{0}\" of effect.", found->second);
    m_EffRefCount.erase(found);
}

int EffectMgrBase::RefCount(const EffectProtoBase& proto) const {
    const auto found = m_EffRefCount.find(&proto);
    return found == m_EffRefCount.end() ? 0 : found->second;
}

void EffectMgrBase::OnAddOverhead(const EffectSubMgr* group, float overhead) {
    if (group == GetSubMgr(QualityType::Self) || group == GetSubMgr(QualityType::Others))
        m_OverheadAcc += overhead;
}

bool EffectMgrBase::CheckNeedCreateLodGroup(const IEffectLodGroup::Param& param) const {
    // With three levels, a minimum of 2 leaves one to show and a minimum of 3 leaves none.
    // Distance plays no part here.
    return param.minLod < param.lodCount;
}

}  // namespace velk::Quarv
