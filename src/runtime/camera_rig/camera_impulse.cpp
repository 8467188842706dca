/*
 * Sums the running camera shakes into one offset of position and rotation. `Generate` stores a
 * shake with its start time and six phases drawn from its seed, and `Sample` drops the ended ones
 * and adds up noise under an envelope for the rest. Both must be given times from the same clock.
 */
#include "runtime/camera_rig/camera_impulse.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"

namespace velk {
namespace {

/// Frequencies of the channels against the shake's own, apart so that the channels don't move in step.
constexpr float CHANNEL_RATE[6] = {1.0f, 1.31f, 0.87f, 1.13f, 0.93f, 1.21f};

// With the default times, 0.45 seconds is 0.25 into the decay, so `left` is 0.5 and the strength
// 0.5. An attack or decay of 0 is passed over before its division is reached.
float Envelope(const ImpulseDefinition& definition, float t) {
    if (t < definition.attackTime)
        return t / definition.attackTime;
    t -= definition.attackTime;
    if (t < definition.sustainTime)
        return 1;
    t -= definition.sustainTime;
    if (t >= definition.decayTime)
        return 0;
    const float left = 1 - t / definition.decayTime;
    return left * left * (3 - 2 * left);
}

/// About -1 to 1: two sines out of step, which reads as noise.
float Noise(float cycles, float phase) {
    constexpr float TURN = 6.2831853f;
    // The two shares add up to 1, which keeps the sum within -1 to 1.
    return 0.65f * std::sin(TURN * cycles + phase) + 0.35f * std::sin(TURN * 2.7f * cycles + 1.7f * phase);
}

}  // namespace

void CameraImpulse::Generate(const ImpulseDefinition& definition, double now) {
    Running running{definition, now, {}};
    Random random(definition.seed);
    for (float& phase : running.phase)
        phase = random.Range(0.0f, 6.2831853f);
    if (m_running.capacity() == 0)
        m_running.reserve(8);
    m_running.push_back(running);
}

CameraImpulse::Offset CameraImpulse::Sample(double now) {
    // Ended shakes go before the sum, so `IsShaking` turns false only after a `Sample` past the
    // end of the last one.
    std::erase_if(m_running, [now](const Running& running) {
        const ImpulseDefinition& d = running.definition;
        return now - running.start >= d.attackTime + d.sustainTime + d.decayTime;
    });
    Offset offset{{}, Quaternion::Identity()};
    Vector3 degrees;
    for (const Running& running : m_running) {
        const ImpulseDefinition& d = running.definition;
        // Subtracted as doubles and only then narrowed, so a clock that has run for long doesn't
        // coarsen the shake.
        const float t = static_cast<float>(now - running.start);
        const float strength = Envelope(d, t);
        const float cycles = t * d.frequency;
        const auto channel = [&](int index) {
            return strength * Noise(cycles * CHANNEL_RATE[index], running.phase[index]);
        };
        offset.position += Vector3(d.positionAmplitude.x * channel(0), d.positionAmplitude.y * channel(1),
                                   d.positionAmplitude.z * channel(2));
        degrees += Vector3(d.rotationAmplitude.x * channel(3), d.rotationAmplitude.y * channel(4),
                           d.rotationAmplitude.z * channel(5));
    }
    // Angles are summed over all shakes and turned into one rotation, so no shake is rotated by
    // another.
    offset.rotation = Quaternion::Euler(degrees);
    return offset;
}

}  // namespace velk
