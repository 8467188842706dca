#pragma once

#include <cstdint>
#include <vector>

#include "base/math/quaternion.h"

namespace velk {

/// One shake: noise of the given amplitudes under an envelope that rises, holds and fades.
struct ImpulseDefinition {
    /// Along the camera's own axes, in metres.
    Vector3 positionAmplitude{0.1f, 0.1f, 0};
    /// About the camera's own axes, in degrees.
    Vector3 rotationAmplitude{1, 1, 0};
    /// Oscillations a second.
    float frequency = 10;
    float attackTime = 0;
    float sustainTime = 0.2f;
    float decayTime = 0.5f;
    /// Picks the noise; equal seeds give equal shakes.
    std::uint32_t seed = 1;
};

/// The shakes running on a brain. Their noise adds to whatever camera is live, in the camera's own frame.
class CameraImpulse {
public:
    /// Starts a shake at game time `now`.
    void Generate(const ImpulseDefinition& definition, double now);
    /// Ends every shake at once.
    void Clear() { m_running.clear(); }
    bool IsShaking() const { return !m_running.empty(); }

    struct Offset {
        Vector3 position;
        Quaternion rotation;
    };
    /// The sum of the shakes at `now`, in the camera's frame; forgets those that have ended.
    Offset Sample(double now);

private:
    struct Running {
        ImpulseDefinition definition;
        double start;
        /// Of the six channels: three of position, three of rotation.
        float phase[6];
    };

    std::vector<Running> m_running;
};

}  // namespace velk
