#pragma once

#include <memory>
#include <string>

#include "base/containers/ordered_set.h"
#include "engine/act/act_type.h"
#include "engine/core/objects/zoe_base_component.h"

namespace velk {
class CodedInputStream;
class CodedOutputStream;
}  // namespace velk

namespace velk::ZoEngine::Implement {

class Entity;
class ZoEActorEntity;
class ZoEEntityAct;

/// One timed step of an act: it fires once per play when the act's clock reaches `TriggerTime`, may run each frame
/// after that, and is ended once, by its own life or with its act. The act owns its components and reuses them when
/// it is pooled, so a component restores in `OnDestroyAct` whatever it changed. Main thread only.
class ZoEActComponent : public ZoEBaseComponent {
public:
    /// Kinds held back while the actor shows no effects, unless the act ignores blocking.
    static constexpr ActType mEffectIgnoreList[] = {ActType::ActorEffect, ActType::MotionShadow, ActType::LinkEffect,
                                                    ActType::ProjectileEffect};
    /// Kinds that must also pass `CheckSpecialTrigger`.
    static constexpr ActType mSpecialEffectList[] = {ActType::ActorEffect};
    /// The act editor's mode. Nothing in the running game turns it on.
    static inline bool IsEditorMode = false;

    /// A new component of the kind. Throws `ArgumentOutOfRangeException` ("type") for `None`, `ActorShake` and
    /// every number outside 1 to 33.
    static std::shared_ptr<ZoEActComponent> GetZoeAct(ActType type);

    /// The component's clock, in seconds.
    float LocalTime = 0;
    /// The act that holds it; set when the act takes it.
    ZoEEntityAct* EntityAct = nullptr;
    /// Ignored for the current play, by the act's type filters.
    bool IsIgored = false;
    /// Ended since the last `Start`.
    bool IsDestroyed = false;
    /// Act time, in seconds, at which it fires.
    float TriggerTime = 0;
    /// Its own life, in seconds; over once positive and passed.
    float LocalLifeTime = 0;
    /// Fires only in the editor's mode.
    bool EditorOnly = false;
    /// The act leaves `LocalTime` alone; the component keeps its own time.
    bool IsCustomLocalTime = false;
    /// It has fired in the current play.
    bool hasTriggered = false;
    /// The record's size once computed; -1 before.
    int memoizedSerializedSize = -1;

    bool IsInitialized() const { return true; }

    /// The act's owner when it is an entity; none otherwise. Named so, not `Entity`, since that is a type's name.
    Implement::Entity* GetEntity() const;
    /// The act's owner when it is an actor; none otherwise.
    ZoEActorEntity* GetActor() const;

    /// Named so, not `ActType`, since that is the type's name.
    virtual ActType GetActType() const = 0;
    /// The component's own per-frame step, apart from the engine's `Update`, which components leave empty. By
    /// default it ends the component's life once `LocalLifeTime` has passed.
    virtual void UpdateAct();
    virtual bool CheckSpecialTrigger() { return true; }
    virtual void OnTrigger() {}
    virtual void Pause() {}
    virtual void Restart() {}
    virtual void OnBreak() {}
    /// Asks for the resources it names ahead of its trigger.
    virtual void PreLoad() = 0;
    /// Adds the names of the resources it uses.
    virtual void GetResAsset(OrderedSet<std::string>& setRes) = 0;
    /// Ends it; an override ends by calling this (or `OnDestroy`), so that `IsDestroyed` is set.
    virtual void OnDestroyAct(bool isForce);
    virtual void ActorHide() {}
    virtual void ActorShow() {}
    virtual void OnActSpeedChanged() {}
    /// Logs "{kind} :{text}" at error level; the component goes on.
    virtual void SetErrorMsg(const std::string& errorMsg);
    virtual void OnPreDestroy() {}
    virtual void WriteTo(CodedOutputStream& output);
    virtual void MergeFrom(CodedInputStream& input);

    /// The record's size, computed once.
    int SerializedSize();
    virtual int CalcSerializedSize();

    /// Fires it when its time has come (see the class comment), once per play.
    void CheckTrigger();
    /// Whether a firing component may act: kinds that show effects wait for an actor that shows them.
    bool CheckCanTrigger();

    void Start() override;
    void OnDestroy() override;

private:
    bool OwnerShowsEffects() const;
};

}  // namespace velk::ZoEngine::Implement
