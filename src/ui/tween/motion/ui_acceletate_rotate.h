#pragma once

#include "base/math/curve.h"
#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

/// Spins its object about the world's y axis, fast at first and slowing to a stop, on unscaled time. It stays where
/// the last frame within `allTime` left it, just short of the whole turns.
class UI_AcceletateRotate final : public Component {
public:
    void Rotate();

    float allTime = 1.5f;
    /// The number of turns.
    float circle = 4;
    bool autoStart = true;

private:
    void OnStart() override;
    void OnUpdate() override;

    Curve curve;
    bool startRotate = false;
    float curwTime = 0;
    /// The y angles at the start and at the end.
    float originAngle = 0;
    float rotateNum = 0;
    Vector3 eulerAngle;
};

}  // namespace velk
