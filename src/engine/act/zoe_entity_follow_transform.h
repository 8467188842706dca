#pragma once

#include "engine/entity/components/zoe_entity_component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Transform;
}

namespace velk::ZoEngine::Implement {

/// Keeps its entity on `Target`'s world position and rotation for `MaxTime` seconds of engine time; at 0 it ends in
/// its first update without moving anything.
class ZoEEntityFollowTransform : public ZoEEntityComponent {
public:
    float MaxTime = 0;
    Ref<Transform> Target;

    void Pause() { SetEnable(false); }
    void Restart() { SetEnable(true); }

    void Update() override;
    void OnDestroy() override;

private:
    float curTime = 0;
};

}  // namespace velk::ZoEngine::Implement
