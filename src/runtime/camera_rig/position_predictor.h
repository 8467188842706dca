#pragma once

#include "base/math/vector.h"

namespace velk {

/// Estimates where a moving target will be, from its recent positions.
class PositionPredictor {
public:
    /// Seconds over which the velocity is averaged; 0 takes each step's velocity as it is.
    float smoothing = 0.2f;

    /// The target's position at the end of a step of `deltaTime` seconds.
    void AddPosition(Vector3 position, float deltaTime);
    /// The target jumped: its history moves with it, so no velocity comes of the jump.
    void ApplyTransformDelta(Vector3 delta);
    void Reset() { m_valid = false, m_velocity = {}; }

    /// How far the target will have moved in `seconds`.
    Vector3 PredictPositionDelta(float seconds) const { return m_velocity * seconds; }
    Vector3 Velocity() const { return m_velocity; }

private:
    Vector3 m_last;
    Vector3 m_velocity;
    bool m_valid = false;
    /// The share of the old velocity kept over a step, for the step length and smoothing last used.
    float m_keep = 0, m_keepStep = -1, m_keepSmoothing = -1;
};

}  // namespace velk
