#pragma once

#include <span>

#include "engine/entity/entity.h"

namespace velk {
class BoxCollider;
class Material;
}  // namespace velk

namespace velk::ZoEngine::Implement {

/// One home-building piece: box colliders on its root and its first child for the placement checks, and highlight
/// materials over its own. The child is on the collider layer and keeps it when the piece's layer changes.
class ZoEBuildEntity : public Entity {
public:
    ZoEBuildEntity() = default;

    /// On every renderer of the piece, next to its own materials (instead of them with `replace`).
    void AddSpecialMaterials(std::span<const Ref<Material>> specialList, bool replace);
    void RemoveSpecialMaterials();
    /// Only with a loaded object; rebuilt at every load.
    void SetBoxCollider();
    /// Kept for the next load too.
    void SetBuildColliderEnabled(bool enabled);

    void OnLoadRes(const std::string& name) override;
    /// On the root only.
    void SetLayer(int layer) override;

    const Ref<BoxCollider>& RootCollider() const { return boxCollider; }
    const Ref<BoxCollider>& ChildCollider() const { return childBoxCollider; }

private:
    bool colliderEnable = false;
    Ref<BoxCollider> boxCollider;
    Ref<BoxCollider> childBoxCollider;
};

}  // namespace velk::ZoEngine::Implement
