#include "engine/entity/components/zoe_entity_template_ac.h"

#include "engine/entity/zoe_actor_entity.h"
#include "runtime/animation/animator.h"

namespace velk::ZoEngine::Implement {

bool ZoEEntityTemplateAC::IsNull() const {
    return !mAnimator || !mAnimator->Controller();
}

void ZoEEntityTemplateAC::Init(const Ref<Animator>& animator) {
    mAnimator = animator;
}

bool ZoEEntityTemplateAC::CheckAnimator() const {
    return bool(mAnimator);
}

bool ZoEEntityTemplateAC::CheckAnimatorLayer(int layer) const {
    return mAnimator && layer >= 0 && layer < mAnimator->LayerCount();
}

void ZoEEntityTemplateAC::SetTrigger(const std::string& paramName) {
    if (mAnimator)
        mAnimator->SetTrigger(paramName);
}

void ZoEEntityTemplateAC::ResetTrigger(const std::string& triggerName) {
    if (mAnimator)
        mAnimator->ResetTrigger(triggerName);
}

void ZoEEntityTemplateAC::EvaluateZero() {
    if (mAnimator)
        mAnimator->Update(0);
}

void ZoEEntityTemplateAC::SetFloat(const std::string& paramName, float value) {
    if (mAnimator)
        mAnimator->SetFloat(paramName, value);
}

void ZoEEntityTemplateAC::SetInteger(const std::string& paramName, int value) {
    if (mAnimator)
        mAnimator->SetInteger(paramName, value);
}

void ZoEEntityTemplateAC::SetBool(const std::string& paramName, bool value) {
    if (mAnimator)
        mAnimator->SetBool(paramName, value);
}

void ZoEEntityTemplateAC::SetLayerWeight(int layerIndex, float value) {
    if (CheckAnimatorLayer(layerIndex))
        mAnimator->SetLayerWeight(layerIndex, value);
}

float ZoEEntityTemplateAC::GetLayerWeight(int layerIndex) const {
    return CheckAnimatorLayer(layerIndex) ? mAnimator->GetLayerWeight(layerIndex) : 0;
}

void ZoEEntityTemplateAC::SetSpeed(float speed) {
    if (mAnimator)
        mAnimator->speed = speed;
}

void ZoEEntityTemplateAC::DoPlay(std::int32_t nameHase, float normalizedTransitionDuration, int layer) {
    if (CheckAnimatorLayer(layer))
        mAnimator->Play(nameHase, layer, normalizedTransitionDuration);
}

void ZoEEntityTemplateAC::OnTimeScaleChanged() {
    if (ZoEActorEntity* actor = Actor())
        SetSpeed(actor->TimeScale());
}

}  // namespace velk::ZoEngine::Implement
