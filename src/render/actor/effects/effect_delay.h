#pragma once

#include <vector>

#include "runtime/scene/component.h"

namespace velk {
class Animator;
class ParticleSystem;
}  // namespace velk

namespace velk::Quarv {

/// On a part of an effect template: holds the particle systems and animators of its object and below back for
/// `delayTime` seconds of scaled time after it is enabled, at the effect's speed, then starts them. Enabling it
/// again (the effect shown again) starts the wait over. Main thread only.
class EffectDelay final : public Component {
public:
    /// Seconds.
    float delayTime = 1;

    /// The speed of the wait, before the parts have started; afterwards nothing.
    void SetSpeed(float factor);
    void Pause() { isPause = true; }
    void Resume() { isPause = false; }
    bool IsFinish() const { return isFinish; }

    static void Describe(TypeBuilder<EffectDelay>& type);

private:
    void OnEnable() override;
    void OnUpdate() override;

    void HoldBack();

    float timeFactor = 1;
    bool isPause = true;
    bool isFinish = false;
    float timer = 0;
    std::vector<Ref<ParticleSystem>> particleSystemList;
    std::vector<Ref<Animator>> animatorList;
};

}  // namespace velk::Quarv
