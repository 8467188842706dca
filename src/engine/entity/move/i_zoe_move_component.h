#pragma once

#include <memory>

#include "base/delegate.h"
#include "base/math/vector.h"
#include "engine/entity/components/zoe_entity_component.h"

namespace velk::ZoEngine::Implement {

class ZoEActorEntity;

/// What every movement component of an actor offers: the direction it moves in and the one the actor should face,
/// and the actor it really moves.
class IZoEMoveComponent {
public:
    virtual ~IZoEMoveComponent() = default;

    /// Horizontal.
    virtual Vector3 MoveDirection() const = 0;
    virtual Vector3 FaceDirection() const = 0;
    /// The actor's move proxy (the mount it rides), or the actor itself; none without an owning actor.
    virtual std::shared_ptr<ZoEActorEntity> MoveProxyActor() const = 0;
    /// Places the proxy: with `isDirectSet` only its transform, else through the position setter, which puts it on
    /// the ground and checks for water.
    virtual void SetMovePos(Vector3 pos, bool isDirectSet) = 0;
};

/// The shared part of the movement components.
class ZoEEntityMoveComponent : public ZoEEntityComponent, public IZoEMoveComponent {
public:
    std::shared_ptr<ZoEActorEntity> MoveProxyActor() const override;
    void SetMovePos(Vector3 pos, bool isDirectSet) override;
};

}  // namespace velk::ZoEngine::Implement
