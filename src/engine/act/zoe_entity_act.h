#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/value.h"
#include "engine/act/act_type.h"
#include "engine/act/i_zoe_entity_act.h"
#include "engine/act/zoe_act_component.h"
#include "engine/entity/components/zoe_entity_component.h"
#include "render/actor/effect_handle.h"
#include "runtime/scene/ref.h"

namespace velk {
class CodedInputStream;
struct Quaternion;
class Transform;
}  // namespace velk

namespace velk::Quarv {
class EffectCtrlBase;
}

namespace velk::ZoEngine {
class IResLoader;
}

namespace velk::ZoEngine::Implement {

class ComponentObject;
class ZoEEntityActTemplatePool;

/// Plays one act on one actor: its own clock and speed, its components in file order, its targets and flags. An
/// actor holds it in its component list while it plays; when it ends it goes back to a pool of its name, to be
/// taken by the next play of that name, on any actor. Held by `shared_ptr`; main thread only.
class ZoEEntityAct : public ZoEEntityComponent,
                     public IZoEEntityAct,
                     public std::enable_shared_from_this<ZoEEntityAct> {
public:
    /// Components that fire at or before this act time are not preloaded after a parse.
    static inline float PreLoadTime = 0.2f;
    /// Kept finished acts for each name.
    static constexpr int POOL_CAPACITY = 100;

    ZoEEntityAct();
    ~ZoEEntityAct() override;

    /// Kinds ignored in this play; none for no filter.
    std::optional<std::vector<ActType>> TypeFilters = std::vector<ActType>{ActType::ActorVisible};
    float ActSpeed = 1;
    /// The model-size factor that effect components read.
    float AutoModelSize = 1;
    /// Bits added to the flag of every effect the act spawns.
    std::uint32_t EffectFlag = 0;
    /// Seconds; negative: endless until stopped.
    float LifeTime = 3;
    /// Seconds that an endless act keeps running after `Stop`.
    float EndOffsetTime = 0;
    /// Preload every component, whatever its trigger time.
    bool IsNotCheckPreLoad = false;
    std::optional<std::string> ActName;
    /// The act's clock, in seconds.
    float LocalTime = 0;
    bool IsHeroSource = false;
    Vector3 TargetPos;
    float HitEffectScale = 0;
    bool IsHitPerformance = false;
    /// Effect kinds fire even while the actor shows no effects.
    bool isIgnoreBlock = false;
    /// Carried for the game; nothing here reads it.
    bool ForceLowQuality = false;
    /// A direction that one component keeps for a later one.
    Vector3 StartTargetDir;
    Action<const std::shared_ptr<IZoEEntityAct>&> OnActLoaded;
    Action<const std::shared_ptr<IZoEEntityAct>&> OnActPreLoadLoaded;

    /// Set by the selector that started this act: the frame, and the names of the acts that selectors started one
    /// from another in that frame up to this one. A selector refuses an act that is among them, since the chain
    /// would go on within the frame for ever. Cleared when the act leaves its owner.
    std::int64_t SelectorChainFrame = -1;
    std::vector<std::string> SelectorChain;

    /// Advanced each time the act leaves its owner for the pool, so that whoever kept the act can tell that a later
    /// play is not theirs.
    std::uint64_t Generation() const { return m_generation; }

    /// An act for `name`: a pooled one, one parsed from the cached source, or a new, empty one.
    static std::shared_ptr<ZoEEntityAct> GetActInstance(const std::string& name);
    /// What an actor's play does with an act: takes an instance of `name` for `owner`, sets it up, and plays it, or
    /// loads it first when the instance is new. A speed of 0 or less leaves the instance's speed as it is.
    static std::shared_ptr<ZoEEntityAct> PlayOn(ComponentObject& owner, const std::string& name,
                                                std::optional<std::vector<ActType>> mask, bool isIgnoreBlock,
                                                std::uint32_t effectFlag, float speed, float autoModelSize);
    /// Sets the speed of every act that `owner` holds at this moment.
    static void SetActSpeedOn(const ComponentObject& owner, float speed);
    /// Keeps a finished act for reuse; one without components is dropped.
    static void FreeActInstance(const std::string& name, std::shared_ptr<ZoEEntityAct> act);
    /// Drops every pooled act and every cached source.
    static void ClearPool();
    /// The little-endian int32 at `offset`. Throws `FormatException` when the bytes end before it.
    static std::int32_t ReadInt32(ByteView bytes, std::int64_t offset);

    void LoadAndPlay();
    void LoadWithNotPlay();
    /// Reads an act file into the act (a failure is logged and keeps what was read), preloads, caches the bytes
    /// as the template of `ActName`, and plays when `isPlay`.
    void ParseAct(ByteView bytes, bool isPlay);
    /// The same for the editor's text form.
    void ParseAct(const std::string& actStr, bool isPlay);
    /// Only reads an act file into the act, appending its components. A failure is logged; what was read stays.
    void ParseAct(ByteView bytes);
    /// Only reads the editor's text form, in its mode; the earlier components are ended and dropped first.
    void ParseAct(const std::string& actStr);
    /// Adds one component made by its full class name, with the named members set; nothing for a name that is not
    /// an act component.
    void LoadAct(const std::string& type, const std::vector<std::pair<std::string, Value>>& param);
    void PreLoadMyBundle(bool add2Pool);
    void Break();
    void Break(ActType type);
    /// Stops the sound of every sound component, and keeps them from starting one in this play.
    void StopSound();
    void ClearTarget() { mListTarget.clear(); }
    void ActorHide();
    void ActorShow();

    void AddComponent(std::shared_ptr<ZoEActComponent> comp);
    /// Throws `ArgumentOutOfRangeException` for an index outside the list.
    const std::shared_ptr<ZoEActComponent>& GetComponent(int nIndex) const;
    int GetComponentCount() const { return static_cast<int>(_listComponent.size()); }
    void DelComponent(int nIndex);
    const std::vector<std::shared_ptr<ZoEActComponent>>& ListComponent() const { return _listComponent; }
    /// Targets stay readable after they are destroyed.
    const std::vector<std::shared_ptr<Implement::Entity>>& TargetList() const { return mListTarget; }

    /// Spawns an effect for a component through the game scene, with the act's `EffectFlag` added to `flag`. Once
    /// its object has loaded, `loadEffectAct` is called, the effect takes the visibility of `entity`, and the
    /// owner's rendering is refreshed when `entity` is the owner. The empty handle when there is no scene.
    Quarv::EffectHandle AddEffect(const std::shared_ptr<IEntity>& entity, const std::string& name, std::uint32_t flag,
                                  int priority, int layer, Vector3 pos, Quaternion rot, Vector3 scale,
                                  const Ref<Transform>& transform, float speed, float lifeTime,
                                  Action<Quarv::EffectCtrlBase*> loadEffectAct);
    /// 0x8000 for an important effect, else the scene's flag of the entity; 4 added for a fixed rotation.
    static std::uint32_t GetEffectFlag(const std::shared_ptr<IEntity>& entity, bool isFixRotation, bool isImport);

    /// The act's speed times the actor's time scale.
    float RealActSpeed() const;
    /// The actor's frame time, or the engine's for an owner that is not an actor.
    float DeltaTime() const;

    // IZoEEntityAct
    void AddTarget(const std::shared_ptr<IEntity>& ent) override;
    Vector3 GetTargetPos() const override { return TargetPos; }
    void SetTargetPos(Vector3 targetPos) override { TargetPos = targetPos; }
    float GetHitEffectScale() const override { return HitEffectScale; }
    void SetHitEffectScale(float scale) override { HitEffectScale = scale; }
    bool GetIsHitPerformance() const override { return IsHitPerformance; }
    void SetIsHitPerformance(bool isHitPerformance) override { IsHitPerformance = isHitPerformance; }
    void Play() override;
    void Pause() override { SetActSpeed(0); }
    void Resume() override { SetActSpeed(1); }
    void Stop() override;
    float GetLifeTime() const override { return LifeTime; }
    void SetLifeTime(float lifeTime) override { LifeTime = lifeTime; }
    bool GetForceLowQuality() const override { return ForceLowQuality; }
    void SetForceLowQuality(bool forceLowQuality) override { ForceLowQuality = forceLowQuality; }
    const std::optional<std::string>& GetActName() const override { return ActName; }
    void SetActName(const std::optional<std::string>& actName) override { ActName = actName; }
    void SetActSpeed(float actSpeed) override;
    const Action<const std::shared_ptr<IZoEEntityAct>&>& GetOnActLoaded() const override { return OnActLoaded; }
    void SetOnActLoaded(Action<const std::shared_ptr<IZoEEntityAct>&> onLoaded) override {
        OnActLoaded = std::move(onLoaded);
    }
    const Action<const std::shared_ptr<IZoEEntityAct>&>& GetOnActPreLoadLoaded() const override {
        return OnActPreLoadLoaded;
    }
    void SetOnActPreLoadLoaded(Action<const std::shared_ptr<IZoEEntityAct>&> onLoaded) override {
        OnActPreLoadLoaded = std::move(onLoaded);
    }
    void PreLoad() override;
    OrderedSet<std::string> GetListAllRes() override;

    // ZoEEntityComponent
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTimeScaleChanged() override;
    void OnMoveProxyActorChanged(bool isProxy) override;

private:
    void OnGetAct(const Ref<Object>& asset);
    void OnGetActWithNotPlay(const Ref<Object>& asset);
    bool OwnerLoaded() const;
    /// Calls `end` on each component that is not ended yet, walking by index since ends may change the list.
    void EndComponents(void (ZoEActComponent::*end)(bool), bool isForce);

    static ZoEEntityActTemplatePool& Templates();

    /// Marks the frame's walk over the components, also when a component throws.
    struct Walk {
        explicit Walk(ZoEEntityAct& act) : act(act) { ++act.m_walking; }
        ~Walk() {
            if (--act.m_walking == 0)
                act.m_takenOff.clear();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        ZoEEntityAct& act;
    };

    bool mWaitForOneFrame = false;
    bool mPreStop = false;
    std::vector<std::shared_ptr<Implement::Entity>> mListTarget;
    std::vector<std::shared_ptr<ZoEActComponent>> _listComponent;
    IResLoader* resLoader = nullptr;
    IResLoader* resLoader2 = nullptr;
    std::uint64_t m_generation = 0;
    /// How deep the frame's walk over the components is, and what was taken off the list during it.
    int m_walking = 0;
    std::vector<std::shared_ptr<ZoEActComponent>> m_takenOff;
};

}  // namespace velk::ZoEngine::Implement
