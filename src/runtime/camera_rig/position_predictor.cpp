/*
 * Keeps a smoothed velocity from successive positions; the first position after a reset only sets
 * the starting point.
 */
#include "runtime/camera_rig/position_predictor.h"

#include <cmath>

namespace velk {

void PositionPredictor::AddPosition(Vector3 position, float deltaTime) {
    if (m_valid && deltaTime > 0) {
        const Vector3 velocity = (position - m_last) / deltaTime;
        if (deltaTime != m_keepStep || smoothing != m_keepSmoothing) {
            m_keepStep = deltaTime, m_keepSmoothing = smoothing;
            // After `smoothing` seconds about 37% of the old velocity is left, however many steps
            // that took.
            m_keep = smoothing > 0 ? std::exp(-deltaTime / smoothing) : 0;
        }
        m_velocity = velocity + (m_velocity - velocity) * m_keep;
    }
    m_last = position;
    m_valid = true;
}

void PositionPredictor::ApplyTransformDelta(Vector3 delta) {
    m_last += delta;
}

}  // namespace velk
