#pragma once

#include <memory>
#include <string>

#include "base/containers/ordered_set.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"

namespace velk::ZoEngine {
class IEntity;
}

namespace velk::ZoEngine::Implement {

class Entity;

/// What the components that place things in the world share.
struct ActSupport {
    /// Every coordinate is exactly 0: how records say "none".
    static bool IsExactlyZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }
    /// The entity as the shared handle that effects and scenes take; none for none.
    static std::shared_ptr<IEntity> Shared(Entity* entity);
    /// The point `offset` away from `anchor`: x along the entity's right, y up the world, z along its facing.
    static Vector3 AnchoredPoint(Vector3 anchor, Vector3 facing, Vector3 offset);
    /// Asks the scene to preload `name`, unless it is empty.
    static void Preload(const std::string& name);
    /// Adds `name` unless it is empty or white space.
    static void AddResource(OrderedSet<std::string>& setRes, const std::string& name);
};

}  // namespace velk::ZoEngine::Implement
