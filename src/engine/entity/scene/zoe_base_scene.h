#pragma once

#include <array>
#include <memory>

#include "base/math/shapes.h"
#include "engine/core/objects/component_object.h"
#include "runtime/physics/physics.h"

namespace velk::ZoEngine {
class ZoECamera;
}

namespace velk::ZoEngine::Implement {

class ZoESceneEntityContainer;

/// The game scene's list of scene components: the camera first, the entity container second; each frame runs them in
/// that order.
class ZoEBaseScene : public ComponentObject {
public:
    ZoEBaseScene();

    /// Shared by every `GetIntersectPos`, which is therefore not re-entrant.
    static inline std::array<RaycastHit, 10> hits;

    /// The nearest hit of `ray` strictly within `rayDistance` on the layers of `LayerMask`; false, and `raycastHit`
    /// cleared, without one. Allocates nothing.
    static bool GetIntersectPos(const Ray& ray, RaycastHit& raycastHit, float rayDistance, int LayerMask);

    const std::shared_ptr<ZoECamera>& GetCamera() const { return Camera; }
    const std::shared_ptr<ZoESceneEntityContainer>& GetEntityContainer() const { return EntityContainer; }

    /// The scene components' own, in list order.
    virtual void OnEnter();
    virtual void OnLeave();
    /// The scene components' `OnDestroy`, then the list's, which calls it once more.
    void OnDestroy() override;

protected:
    std::shared_ptr<ZoECamera> Camera;
    std::shared_ptr<ZoESceneEntityContainer> EntityContainer;
};

}  // namespace velk::ZoEngine::Implement
