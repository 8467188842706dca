#pragma once

#include "base/math/vector.h"
#include "engine/entity/components/zoe_entity_component.h"

namespace velk::ZoEngine::Implement {

/// Moves its entity in a straight line over a time of its actor's clock, at the start height, and puts it exactly on
/// the end point when the time is up.
class ZoEEntityMoveToDirect : public ZoEEntityComponent {
public:
    void StartMove(Vector3 startPos, Vector3 endPos, float time);
    void Pause() { SetEnable(false); }
    void Restart() { SetEnable(true); }

    void Update() override;
    void OnDestroy() override { SetEnable(false); }

private:
    void Place(Vector3 position);

    float mTime = 0;
    float mCurTime = 0;
    Vector3 mStartPos;
    Vector3 mEndPos;
};

}  // namespace velk::ZoEngine::Implement
