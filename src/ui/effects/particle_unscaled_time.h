#pragma once

#include "runtime/scene/component.h"

namespace velk {

class ParticleSystem;

/// Plays its object's particle system on real time, so that it moves while the game stands still. One that does not
/// loop plays once and is rewound.
class ParticleUnscaledTime final : public Component {
public:
    void ReStrart();

private:
    void OnCreate() override;
    void OnStart() override { ReStrart(); }
    void OnUpdate() override;

    bool isPlaying = false;
    float timePlaying = 0;
    Ref<ParticleSystem> particle;
};

}  // namespace velk
