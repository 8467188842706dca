/*
 * Stateless helpers that turn what a record or an entity supplies into what scenes and effects
 * take: a shared handle, a point in the world, a resource name.
 */
#include "engine/act/act_support.h"

#include "base/text/strings.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"

namespace velk::ZoEngine::Implement {

std::shared_ptr<IEntity> ActSupport::Shared(Entity* entity) {
    return entity ? std::dynamic_pointer_cast<IEntity>(entity->weak_from_this().lock()) : nullptr;
}

// With up (0,1,0), anchor (10,0,0), facing (0,0,2) and offset (1,2,3), right is (1,0,0) and the
// result (11,2,3); normalising keeps the length of `facing` from scaling the offset.
Vector3 ActSupport::AnchoredPoint(Vector3 anchor, Vector3 facing, Vector3 offset) {
    const Vector3 forward = facing.Normalized();
    const Vector3 right = Vector3::Cross(Vector3::Up(), forward).Normalized();
    return anchor + right * offset.x + Vector3::Up() * offset.y + forward * offset.z;
}

void ActSupport::Preload(const std::string& name) {
    if (name.empty())
        return;
    if (const auto scene = ZoERoot::SceneImp())
        scene->Preload(name);
}

void ActSupport::AddResource(OrderedSet<std::string>& setRes, const std::string& name) {
    if (!Trim(name).empty())
        setRes.insert(name);
}

}  // namespace velk::ZoEngine::Implement
