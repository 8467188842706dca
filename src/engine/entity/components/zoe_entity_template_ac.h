#pragma once

#include <cstdint>
#include <string>

#include "engine/entity/components/zoe_entity_component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Animator;
}

namespace velk::ZoEngine::Implement {

/// The actor's animator front: parameters, layers, speed and direct plays go to the animator of the loaded object.
/// It is usable while it holds a live animator with a controller. Parameters go to the animator as they are: the
/// clips that a model's parameter file names are not loaded by it.
class ZoEEntityTemplateAC : public ZoEEntityComponent {
public:
    /// No usable animator.
    bool IsNull() const;
    void Init(const Ref<Animator>& animator);
    bool CheckAnimator() const;
    bool CheckAnimatorLayer(int layer) const;
    void SetTrigger(const std::string& paramName);
    void ResetTrigger(const std::string& triggerName);
    /// One evaluation of the animator with no time passing. (Not the per-frame `Update`, whose name it shares.)
    void EvaluateZero();
    void SetFloat(const std::string& paramName, float value);
    void SetInteger(const std::string& paramName, int value);
    void SetBool(const std::string& paramName, bool value);
    void SetLayerWeight(int layerIndex, float value);
    /// 0 for a layer that the animator lacks.
    float GetLayerWeight(int layerIndex) const;
    void SetSpeed(float speed);
    /// Plays the state with that name hash on `layer` from the normalised time given.
    void DoPlay(std::int32_t nameHase, float normalizedTransitionDuration, int layer);
    /// The animator follows the actor's time scale.
    void OnTimeScaleChanged() override;

    const Ref<Animator>& GetAnimator() const { return mAnimator; }

private:
    Ref<Animator> mAnimator;
};

}  // namespace velk::ZoEngine::Implement
