#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/containers/ordered_set.h"
#include "base/delegate.h"
#include "base/math/vector.h"

namespace velk::ZoEngine {

class IEntity;

/// The handle of an act that plays on an actor, as its callers hold it. A handle stays a valid object after the play,
/// but the act may meanwhile be playing again for another caller. Main thread only.
class IZoEEntityAct {
public:
    virtual ~IZoEEntityAct() = default;

    /// Adds an entity that is not among the targets yet; anything else is ignored.
    virtual void AddTarget(const std::shared_ptr<IEntity>& ent) = 0;
    virtual Vector3 GetTargetPos() const = 0;
    virtual void SetTargetPos(Vector3 targetPos) = 0;
    virtual float GetHitEffectScale() const = 0;
    virtual void SetHitEffectScale(float scale) = 0;
    virtual bool GetIsHitPerformance() const = 0;
    virtual void SetIsHitPerformance(bool isHitPerformance) = 0;
    /// Starts the act, or starts it again from time 0.
    virtual void Play() = 0;
    /// Speed 0.
    virtual void Pause() = 0;
    /// Speed 1, whatever the speed was before the pause.
    virtual void Resume() = 0;
    /// Ends the act, or lets an endless one run on for its end offset first.
    virtual void Stop() = 0;
    virtual float GetLifeTime() const = 0;
    virtual void SetLifeTime(float lifeTime) = 0;
    virtual bool GetForceLowQuality() const = 0;
    virtual void SetForceLowQuality(bool forceLowQuality) = 0;
    /// None for a new act, which differs from every name.
    virtual const std::optional<std::string>& GetActName() const = 0;
    virtual void SetActName(const std::optional<std::string>& actName) = 0;
    /// Stores the speed and tells every component.
    virtual void SetActSpeed(float actSpeed) = 0;
    virtual const Action<const std::shared_ptr<IZoEEntityAct>&>& GetOnActLoaded() const = 0;
    virtual void SetOnActLoaded(Action<const std::shared_ptr<IZoEEntityAct>&> onLoaded) = 0;
    virtual const Action<const std::shared_ptr<IZoEEntityAct>&>& GetOnActPreLoadLoaded() const = 0;
    virtual void SetOnActPreLoadLoaded(Action<const std::shared_ptr<IZoEEntityAct>&> onLoaded) = 0;
    /// Asks for the resources of the components that fire later than the first moments of the act.
    virtual void PreLoad() = 0;
    /// The names of every resource that the components use, in their order.
    virtual OrderedSet<std::string> GetListAllRes() = 0;
};

}  // namespace velk::ZoEngine
