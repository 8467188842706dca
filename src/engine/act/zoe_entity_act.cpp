/*
 * Plays an act: a list of timed components that share one clock, read from act data and reused
 * through a pool. PlayOn takes an instance from the pool, the templates or a new empty one,
 * attaches it to its owner, and plays it at once or after its data has loaded. Play resets the
 * components, Update moves the clock, fires and steps them, and Stop or OnDestroy ends them, the
 * latter also returning a named act to the pool. Triggers and callbacks may stop the act or change
 * its list during a walk, so the walks that call them go by index.
 */
#include "engine/act/zoe_entity_act.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "app/support/d.h"
#include "base/errors.h"
#include "base/json/json.h"
#include "base/reflection/type.h"
#include "base/serialization/json_mapper.h"
#include "base/wire/coded_stream.h"
#include "engine/act/components/zoe_act_sound.h"
#include "engine/act/zoe_entity_act_template_pool.h"
#include "engine/core/json/json_util.h"
#include "engine/core/objects/component_object.h"
#include "engine/core/objects/object_res.h"
#include "engine/core/pools/memory_pool.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/core/zoe_root.h"
#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/effects/effect_ctrl_base.h"
#include "runtime/assets/text_asset.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr std::int64_t HEADER_SIZE = 12;
constexpr std::int64_t RECORD_HEADER_SIZE = 8;
/// The hiding bit of an effect that follows its entity's visibility.
constexpr std::uint32_t INVISIBLE_DEFAULT = 1;

std::unordered_map<std::string, MemoryPool<ZoEEntityAct>>& ActPool() {
    static std::unordered_map<std::string, MemoryPool<ZoEEntityAct>> _actPool;
    return _actPool;
}

/// One stream serves every parse; each record re-points it.
CodedInputStream& SharedInput() {
    static CodedInputStream input;
    return input;
}

// The pointer is cleared before Release runs, so a second call, or one made from inside it, finds
// null and does nothing.
void Release(IResLoader*& loader) {
    if (IResLoader* const pending = std::exchange(loader, nullptr))
        pending->Release(-1);
}

}  // namespace

ZoEEntityAct::ZoEEntityAct() = default;

ZoEEntityAct::~ZoEEntityAct() {
    Release(resLoader);
    Release(resLoader2);
}

ZoEEntityActTemplatePool& ZoEEntityAct::Templates() {
    static ZoEEntityActTemplatePool mActTemplatePool;
    return mActTemplatePool;
}

// Tries a pooled act, then the templates, then falls back to an empty act. The empty one has
// neither components nor a name, so PlayOn sees a different name and loads the data.
std::shared_ptr<ZoEEntityAct> ZoEEntityAct::GetActInstance(const std::string& name) {
    if (const auto pool = ActPool().find(name); pool != ActPool().end())
        if (auto pooled = pool->second.Alloc())
            return pooled;
    if (auto parsed = Templates().GetActTemplate(name))
        return parsed;
    return std::make_shared<ZoEEntityAct>();
}

// Only acts with components are kept: an act destroyed before its data arrived has none, and
// pooling it would hand out an act that plays nothing. The capacity counts only when the name's
// pool is first made.
void ZoEEntityAct::FreeActInstance(const std::string& name, std::shared_ptr<ZoEEntityAct> act) {
    auto& pool = ActPool().try_emplace(name, POOL_CAPACITY).first->second;
    if (act && act->GetComponentCount() > 0)
        pool.Free(std::move(act));
}

std::shared_ptr<ZoEEntityAct> ZoEEntityAct::PlayOn(ComponentObject& owner, const std::string& name,
                                                   std::optional<std::vector<ActType>> mask, bool isIgnoreBlock,
                                                   std::uint32_t effectFlag, float speed, float autoModelSize) {
    auto act = GetActInstance(name);
    owner.AddComponent(act);
    act->TypeFilters = std::move(mask);
    if (speed > 0)
        act->SetActSpeed(speed);
    act->AutoModelSize = autoModelSize;
    act->ForceLowQuality = false;
    act->isIgnoreBlock = isIgnoreBlock;
    act->EffectFlag = effectFlag;
    // A pooled act already bears this name and has its components, so it plays without loading. A
    // new one has no name and goes through LoadAndPlay.
    if (act->ActName != name) {
        act->ActName = name;
        act->LoadAndPlay();
    } else {
        act->Play();
    }
    return act;
}

void ZoEEntityAct::SetActSpeedOn(const ComponentObject& owner, float speed) {
    for (const auto& act : owner.GetComponents<ZoEEntityAct>())
        act->SetActSpeed(speed);
}

void ZoEEntityAct::ClearPool() {
    ActPool().clear();
    Templates().Clear();
}

std::int32_t ZoEEntityAct::ReadInt32(ByteView bytes, std::int64_t offset) {
    // The size is made signed before 4 is taken off, so a span of 2 bytes gives -2 and refuses
    // each offset instead of wrapping to a huge limit.
    if (offset < 0 || offset > static_cast<std::int64_t>(bytes.size()) - 4)
        throw FormatException(Format("The act data ends before offset {0}.", offset));
    const auto at = static_cast<std::size_t>(offset);
    // Little endian, whatever the machine: the bytes E8 03 00 00 give 1000.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
        static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Times are stored in milliseconds, so 1500 is read as 1.5 seconds. Records are added behind
// whatever the list holds. A failure part way is logged, and the components read before it stay in
// the list.
void ZoEEntityAct::ParseAct(ByteView bytes) {
    try {
        LifeTime = static_cast<float>(ReadInt32(bytes, 0)) / 1000;
        EndOffsetTime = static_cast<float>(ReadInt32(bytes, 4)) / 1000;
        const std::int32_t count = ReadInt32(bytes, 8);
        // Each record takes 8 bytes at least, which bounds what the count may reserve.
        const std::int64_t fit = (static_cast<std::int64_t>(bytes.size()) - HEADER_SIZE) / RECORD_HEADER_SIZE;
        _listComponent.reserve(_listComponent.size() +
                               static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, fit)));
        // In 64 bits, so that a huge length at a late offset cannot wrap; nothing is reserved from the count.
        std::int64_t p = HEADER_SIZE;
        for (std::int32_t record = 0; record < count; ++record) {
            const std::int32_t type = ReadInt32(bytes, p);
            const std::int64_t length = ReadInt32(bytes, p + 4);
            const std::int64_t start = p + RECORD_HEADER_SIZE;
            // A first record of length 20 starts at 12 + 8 = 20 and ends at 40, where the next one
            // is read. A negative length is refused, as it would move p backwards and give a bad
            // span size.
            if (length < 0 || start + length > static_cast<std::int64_t>(bytes.size()))
                throw FormatException(Format("Record {0} claims {1} bytes past offset {2}.", record, length, start));
            CodedInputStream& input = SharedInput();
            input.Reset(bytes.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
            auto component = ZoEActComponent::GetZoeAct(static_cast<ActType>(type));
            component->MergeFrom(input);
            _listComponent.push_back(std::move(component));
            p = start + length;
        }
    } catch (const Exception& failure) {
        D::error("Parse ACT Error:" + ActName.value_or("") + "," + failure.Message());
    }
    for (const auto& component : _listComponent)
        component->EntityAct = this;
}

// Replaces the list rather than adding to it: the components in place are ended first, so that
// they can undo what they changed before they are dropped. Outside the editor's mode it returns at
// once.
void ZoEEntityAct::ParseAct(const std::string& actStr) {
    if (!ZoEActComponent::IsEditorMode)
        return;
    EndComponents(&ZoEActComponent::OnDestroyAct, false);
    _listComponent.clear();
    try {
        const Json act = Json::Parse(actStr);
        if (const Json* lifeTime = act.Find("LifeTime"))
            LifeTime = lifeTime->As<float>();
        if (const Json* endOffsetTime = act.Find("EndOffsetTime"))
            EndOffsetTime = endOffsetTime->As<float>();
        if (const Json* components = act.Find("ListComponent"))
            for (const Json& item : components->Items()) {
                const Type* const type = Type::Find(item["$type"].ToString());
                if (!type || !type->IsA(typeid(ZoEActComponent)) || !type->CanCreate())
                    throw FormatException("Not an act component: " + item["$type"].ToString());
                auto component = type->Create().As<std::shared_ptr<ZoEActComponent>>();
                JsonUtil::Mapper().ReadFields(item, ObjectView::Of(component.get()));
                _listComponent.push_back(std::move(component));
            }
    } catch (const Exception& failure) {
        D::error(failure.Message());
        D::error("Parse ACT Error:" + ActName.value_or(""));
    }
    for (const auto& component : _listComponent)
        component->EntityAct = this;
}

void ZoEEntityAct::ParseAct(ByteView bytes, bool isPlay) {
    ParseAct(bytes);
    PreLoad();
    if (ActName)
        Templates().SetActTemplate(*ActName, bytes);
    if (isPlay)
        Play();
}

void ZoEEntityAct::ParseAct(const std::string& actStr, bool isPlay) {
    ParseAct(actStr);
    PreLoad();
    if (ActName)
        Templates().SetActTemplate(*ActName, actStr);
    if (isPlay)
        Play();
}

// A newer load replaces a pending one. The callback holds a weak pointer, so a load doesn't keep a
// dropped act alive, and one that ends after the act is gone does nothing.
void ZoEEntityAct::LoadAndPlay() {
    Release(resLoader);
    std::weak_ptr<ZoEEntityAct> self = weak_from_this();
    resLoader = ZoERoot::ResMgr().LoadAssetAsync(
        ActName.value_or(""), TypeOf<TextAsset>(),
        [self](const std::string&, const Ref<Object>& asset) {
            if (const auto act = self.lock())
                act->OnGetAct(asset);
        },
        LoadPriority::Default);
}

void ZoEEntityAct::LoadWithNotPlay() {
    Release(resLoader2);
    std::weak_ptr<ZoEEntityAct> self = weak_from_this();
    resLoader2 = ZoERoot::ResMgr().LoadAssetAsync(
        ActName.value_or(""), TypeOf<TextAsset>(),
        [self](const std::string&, const Ref<Object>& asset) {
            if (const auto act = self.lock())
                act->OnGetActWithNotPlay(asset);
        },
        LoadPriority::Default);
}

// Enable() decides whether the parsed act plays, so an act that was disabled while its data loaded
// is filled but stays still. self keeps it alive while OnActLoaded runs. An asset that isn't text
// is passed over without that callback.
void ZoEEntityAct::OnGetAct(const Ref<Object>& asset) {
    const auto self = shared_from_this();
    if (const auto text = asset.As<TextAsset>()) {
        if (ZoEActComponent::IsEditorMode)
            ParseAct(text->Text(), Enable());
        else
            ParseAct(ByteView(text->GetBytes()), Enable());
        if (OnActLoaded)
            OnActLoaded(self);
    }
    Release(resLoader);
}

void ZoEEntityAct::OnGetActWithNotPlay(const Ref<Object>& asset) {
    const auto self = shared_from_this();
    if (const auto text = asset.As<TextAsset>()) {
        if (ZoEActComponent::IsEditorMode)
            ParseAct(text->Text(), false);
        else
            ParseAct(ByteView(text->GetBytes()), false);
        // Asks for the early components' resources too, which the PreLoad inside ParseAct may have
        // skipped. It passes false because OnDestroy below hands the act to the pool itself; true
        // would hand it over twice.
        PreLoadMyBundle(false);
        OnDestroy();
        SetEnable(false);
        if (OnActPreLoadLoaded)
            OnActPreLoadLoaded(self);
    }
    Release(resLoader2);
}

// Builds a component by its registered type name and sets its members by name. An unknown type
// adds nothing. An unknown member is passed over, and a value that doesn't fit is logged, with the
// component still added.
void ZoEEntityAct::LoadAct(const std::string& type, const std::vector<std::pair<std::string, Value>>& param) {
    const Type* const found = Type::Find(type);
    if (!found || !found->IsA(typeid(ZoEActComponent)) || !found->CanCreate())
        return;
    auto component = found->Create().As<std::shared_ptr<ZoEActComponent>>();
    const ObjectView object = ObjectView::Of(component.get());
    for (const auto& [name, value] : param) {
        if (!found->FindField(name) && !found->FindProperty(name))
            continue;
        try {
            found->SetMember(object.address, name, value);
        } catch (const Exception& failure) {
            D::error(Format("LoadAct {0}: {1} can't take {2}: {3}", type, name, value.TypeName(), failure.Message()));
        }
    }
    AddComponent(std::move(component));
}

void ZoEEntityAct::PreLoadMyBundle(bool add2Pool) {
    IsNotCheckPreLoad = true;
    PreLoad();
    if (add2Pool && ActName)
        FreeActInstance(*ActName, shared_from_this());
}

void ZoEEntityAct::PreLoad() {
    for (std::size_t i = 0; i < _listComponent.size(); ++i) {
        const auto component = _listComponent[i];
        if (component->EditorOnly)
            continue;
        // Early components are left out because they fire almost as soon as the act starts. If
        // PreLoadTime were 0.5, one at 0.5 would be skipped and one at 0.6 asked for.
        // IsNotCheckPreLoad lifts this limit.
        if (!IsNotCheckPreLoad && component->TriggerTime <= PreLoadTime)
            continue;
        component->PreLoad();
    }
}

OrderedSet<std::string> ZoEEntityAct::GetListAllRes() {
    OrderedSet<std::string> setRes;
    for (std::size_t i = 0; i < _listComponent.size(); ++i)
        _listComponent[i]->GetResAsset(setRes);
    return setRes;
}

void ZoEEntityAct::Break() {
    for (std::size_t i = 0; i < _listComponent.size(); ++i)
        _listComponent[i]->OnBreak();
}

void ZoEEntityAct::StopSound() {
    for (std::size_t i = 0; i < _listComponent.size(); ++i)
        if (const auto sound = std::dynamic_pointer_cast<ZoEActSound>(_listComponent[i]))
            sound->Stop();
}

void ZoEEntityAct::Break(ActType type) {
    for (std::size_t i = 0; i < _listComponent.size(); ++i)
        if (const auto component = _listComponent[i]; component->GetActType() == type)
            component->OnBreak();
}

void ZoEEntityAct::ActorHide() {
    for (std::size_t i = 0; i < _listComponent.size(); ++i)
        _listComponent[i]->ActorHide();
}

void ZoEEntityAct::ActorShow() {
    for (std::size_t i = 0; i < _listComponent.size(); ++i)
        _listComponent[i]->ActorShow();
}

void ZoEEntityAct::AddComponent(std::shared_ptr<ZoEActComponent> comp) {
    Require(comp, "The component").EntityAct = this;
    _listComponent.push_back(std::move(comp));
}

const std::shared_ptr<ZoEActComponent>& ZoEEntityAct::GetComponent(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetComponentCount())
        throw ArgumentOutOfRangeException(Format("No component at {0} of {1}.", nIndex, GetComponentCount()), "nIndex");
    return _listComponent[static_cast<std::size_t>(nIndex)];
}

// GetComponent is called on both paths for its range check, which throws before erase sees a bad
// index. During a walk the component also goes to m_takenOff, because Update holds a plain pointer
// to it that must outlast the erase.
void ZoEEntityAct::DelComponent(int nIndex) {
    if (m_walking > 0)
        m_takenOff.push_back(GetComponent(nIndex));
    else
        GetComponent(nIndex);
    _listComponent.erase(_listComponent.begin() + nIndex);
}

void ZoEEntityAct::SetActSpeed(float actSpeed) {
    ActSpeed = actSpeed;
    for (std::size_t i = 0; i < _listComponent.size(); ++i)
        _listComponent[i]->OnActSpeedChanged();
}

void ZoEEntityAct::Start() {
    ZoEEntityComponent::Start();
    for (std::size_t i = 0; i < _listComponent.size(); ++i)
        _listComponent[i]->Start();
    if (!TypeFilters)
        return;
    // Has to follow the loop above, because the base Start of a component clears IsIgored. The
    // filter names what is left out: with ActorSound in it, sound components don't fire in this
    // play.
    for (const auto& component : _listComponent)
        if (std::ranges::find(*TypeFilters, component->GetActType()) != TypeFilters->end())
            component->IsIgored = true;
}

// Resets the act, then fires the components due at time 0 in the same call, such as one with
// TriggerTime 0. If the owner's resource isn't ready, nothing fires here and Update does it later.
// The walk stops when a trigger disables the act, and self keeps the act alive if a trigger drops
// it.
void ZoEEntityAct::Play() {
    const auto self = weak_from_this().lock();
    Start();
    LocalTime = 0;
    LifeOver = false;
    SetEnable(true);
    if (!OwnerLoaded())
        return;
    for (std::size_t i = 0; i < _listComponent.size() && Enable(); ++i) {
        const auto component = _listComponent[i];
        component->LocalTime = 0;
        component->CheckTrigger();
    }
}

void ZoEEntityAct::Update() {
    // The owner is looked up once: the casts cost more than the rest of a quiet act's frame.
    ComponentObject* const owner = Owner();
    const ZoEActorEntity* const actor = dynamic_cast<const ZoEActorEntity*>(owner);
    const ObjectRes* const resource = actor ? actor : dynamic_cast<const ObjectRes*>(owner);
    if (resource && resource->GetResStatus() != ResStatus::OK) {
        mWaitForOneFrame = true;
        return;
    }
    if (std::exchange(mWaitForOneFrame, false))
        return;
    const auto self = weak_from_this().lock();
    // With an actor delta of 0.04, a speed of 1.5 and a time scale of 0.5, the clock moves 0.04 *
    // 0.75 = 0.03 seconds. For an owner that isn't an actor, the global delta and the act's speed
    // alone count.
    LocalTime += actor ? actor->DeltaTime() * (ActSpeed * actor->TimeScale()) : ZoETimeMgr::DeltaTime() * ActSpeed;
    // Walked by index with the count read again: a trigger may add components, or stop the act. A component taken
    // off the list meanwhile is kept alive until the walk is over.
    {
        const Walk walk(*this);
        for (std::size_t i = 0; i < _listComponent.size() && Enable(); ++i) {
            ZoEActComponent* const component = _listComponent[i].get();
            if (!component->IsCustomLocalTime)
                component->LocalTime = LocalTime;
            // Most components of a running act have fired already: their trigger test is skipped here.
            if (!component->hasTriggered)
                component->CheckTrigger();
            // Tested after the trigger, so a component gets its first UpdateAct in the frame in
            // which it fires. Once its life is over it is ended and disabled here, without waiting
            // for the end of the act.
            if (component->Enable()) {
                component->UpdateAct();
                if (component->LifeOver) {
                    component->OnDestroyAct(false);
                    component->SetEnable(false);
                }
            }
        }
    }
    if (!Enable())
        return;
    // A LifeTime of 2 ends the act in the first frame with the clock above 2. A negative one sets
    // no limit until Stop sets mPreStop; then the act runs on until the clock, set back to 0,
    // passes EndOffsetTime.
    float limit = LifeTime;
    if (LifeTime < 0) {
        if (!mPreStop || EndOffsetTime <= 0)
            return;
        limit = EndOffsetTime;
    }
    if (LocalTime > limit) {
        SetEnable(false);
        // Stop goes straight to the end here: either LifeTime isn't negative, or mPreStop is
        // already set. In the editor only the components are ended, and the targets and flags
        // stay.
        if (ZoERoot::IsEditor)
            EndComponents(&ZoEActComponent::OnDestroyAct, false);
        else
            Stop();
    }
}

void ZoEEntityAct::Stop() {
    const auto self = weak_from_this().lock();
    // The first Stop of an endless act with an end offset only starts its run-out: the clock goes
    // back to 0 and the enabled components are told through OnPreDestroy. A second Stop, or the
    // limit in Update, then ends the act.
    if (LifeTime < 0 && EndOffsetTime > 0 && !mPreStop) {
        mPreStop = true;
        LocalTime = 0;
        for (std::size_t i = 0; i < _listComponent.size(); ++i)
            if (const auto component = _listComponent[i]; component->Enable())
                component->OnPreDestroy();
        return;
    }
    SetEnable(false);
    EndComponents(&ZoEActComponent::OnDestroyAct, false);
    mListTarget.clear();
    LifeOver = true;
    mPreStop = false;
    IsHeroSource = false;
    IsHitPerformance = false;
    isIgnoreBlock = false;
}

void ZoEEntityAct::OnDestroy() {
    // The pool may be full and drop it, and ending components may run callbacks: keep it alive through the call.
    const auto self = weak_from_this().lock();
    const bool hasOwner = Owner() != nullptr;
    LocalTime = 0;
    // Speed and model size go back to 1 for the next user, as PlayOn sets a speed only when it is
    // given one above 0.
    ActSpeed = 1;
    AutoModelSize = 1;
    if (ActName && self)
        FreeActInstance(*ActName, self);
    // An act that was only preloaded has no owner and never played: its components need no restoring, and their
    // ends must not touch the actor or the screen of somebody else's play.
    if (hasOwner) {
        EndComponents(&ZoEActComponent::OnDestroyAct, true);
    } else {
        for (std::size_t i = 0; i < _listComponent.size(); ++i)
            if (const auto component = _listComponent[i]; !component->IsDestroyed)
                component->OnDestroy();
    }
    Release(resLoader);
    Release(resLoader2);
    // The next play is usually somebody else's.
    mListTarget.clear();
    mPreStop = false;
    IsHeroSource = false;
    IsHitPerformance = false;
    isIgnoreBlock = false;
    SelectorChainFrame = -1;
    SelectorChain.clear();
    ++m_generation;
}

void ZoEEntityAct::OnTimeScaleChanged() {
    ZoEEntityComponent::OnTimeScaleChanged();
    // The act's own speed is unchanged; setting it again tells each component, through
    // OnActSpeedChanged, that the speed combined with the time scale may differ.
    SetActSpeed(ActSpeed);
}

void ZoEEntityAct::OnMoveProxyActorChanged(bool isProxy) {
    for (std::size_t i = 0; i < _listComponent.size(); ++i)
        _listComponent[i]->OnMoveProxyActorChanged(isProxy);
}

// The end is called through a member pointer, which still runs a component's override. IsDestroyed
// keeps a component from being ended twice, for example one whose own life ran out before Stop.
// The copied shared pointer keeps it alive if its end alters the list.
void ZoEEntityAct::EndComponents(void (ZoEActComponent::*end)(bool), bool isForce) {
    for (std::size_t i = 0; i < _listComponent.size(); ++i)
        if (const auto component = _listComponent[i]; !component->IsDestroyed)
            ((*component).*end)(isForce);
}

bool ZoEEntityAct::OwnerLoaded() const {
    const auto* const resource = dynamic_cast<const ObjectRes*>(Owner());
    return !resource || resource->GetResStatus() == ResStatus::OK;
}

float ZoEEntityAct::RealActSpeed() const {
    const ZoEActorEntity* actor = Actor();
    return actor ? ActSpeed * actor->TimeScale() : ActSpeed;
}

float ZoEEntityAct::DeltaTime() const {
    const ZoEActorEntity* actor = Actor();
    return actor ? actor->DeltaTime() : ZoETimeMgr::DeltaTime();
}

// A null or an entity of another class fails the cast and is ignored, and one already listed isn't
// added twice.
void ZoEEntityAct::AddTarget(const std::shared_ptr<IEntity>& ent) {
    if (auto entity = std::dynamic_pointer_cast<Implement::Entity>(ent))
        if (std::ranges::find(mListTarget, entity) == mListTarget.end())
            mListTarget.push_back(std::move(entity));
}

Quarv::EffectHandle ZoEEntityAct::AddEffect(const std::shared_ptr<IEntity>& entity, const std::string& name,
                                            std::uint32_t flag, int priority, int layer, Vector3 pos, Quaternion rot,
                                            Vector3 scale, const Ref<Transform>& transform, float speed, float lifeTime,
                                            Action<Quarv::EffectCtrlBase*> loadEffectAct) {
    const auto scene = ZoERoot::Scene();
    if (!scene)
        return {};
    // The effect may load after the entity or the owner is gone, so the callback watches both
    // weakly and keeps only the owner's ID for comparing.
    const std::weak_ptr<IEntity> watched = entity;
    const bool hasEntity = entity != nullptr;
    Implement::Entity* const owner = Entity();
    const std::weak_ptr<ComponentObject> ownerWatch =
        owner ? std::weak_ptr<ComponentObject>(owner->weak_from_this()) : std::weak_ptr<ComponentObject>();
    const int ownerId = owner ? owner->ID() : 0;
    return scene->AddEffect(
        entity, name, flag | EffectFlag, priority, layer, pos, rot, scale, transform, speed, lifeTime,
        [loadEffectAct, watched, hasEntity, ownerWatch, ownerId](Quarv::EffectCtrlBase* effect) {
            // The caller's callback runs first, so the visibility set below has the last word on
            // the hiding bit.
            if (loadEffectAct)
                loadEffectAct(effect);
            if (!hasEntity || !effect)
                return;
            const auto shown = watched.lock();
            if (!shown)
                return;
            effect->SetVisible(shown->Visible() && shown->RenderVisible(), INVISIBLE_DEFAULT);
            if (shown->ID() == ownerId)
                if (const auto ownerObject = ownerWatch.lock())
                    if (auto* const ownerEntity = dynamic_cast<Implement::Entity*>(ownerObject.get()))
                        ownerEntity->SetRenderDirty();
        });
}

// Import replaces the entity's flags instead of adding to them, while the fixed rotation bit is
// added in either case: both together give 0x8004.
std::uint32_t ZoEEntityAct::GetEffectFlag(const std::shared_ptr<IEntity>& entity, bool isFixRotation, bool isImport) {
    std::uint32_t flag = isImport ? 0x8000 : ZoEGameScene::GetEffectFlag(entity);
    if (isFixRotation)
        flag |= 4;
    return flag;
}

}  // namespace velk::ZoEngine::Implement
