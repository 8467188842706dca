/*
 * Lays a table of replacement clips, keyed by name, over another controller, and passes the
 * question of states down the chain of bases until a plain controller answers it.
 */
#include "runtime/animation/animator_override_controller.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(AnimatorOverrideController, "AnimatorOverrideController");

// Being a static member, this can take the addresses of the private fields.
void AnimatorOverrideController::Describe(TypeBuilder<AnimatorOverrideController>& type) {
    type.Base<RuntimeAnimatorController>()
        .Field("base", &AnimatorOverrideController::m_base)
        .Field("overrides", &AnimatorOverrideController::m_overrides);
}

Ref<AnimationClip> AnimatorOverrideController::Get(std::string_view name) const {
    if (const Ref<AnimationClip>* own = m_overrides.TryGet(std::string(name)); own && *own)
        return *own;
    if (!m_base)
        return nullptr;
    for (const Ref<AnimationClip>& clip : m_base->AnimationClips())
        if (clip->Name() == name)
            return clip;
    return nullptr;
}

void AnimatorOverrideController::Set(const std::string& name, Ref<AnimationClip> clip) {
    if (clip)
        m_overrides.insert_or_assign(name, std::move(clip));
    else
        m_overrides.erase(name);
}

const AnimatorController* AnimatorOverrideController::States() const {
    return m_base ? m_base->States() : nullptr;
}

// The base answers first, so its own swap is the fallback, but the table is searched by the
// original's name. If the base turns Walk into Sneak, an entry for Walk wins here and one for
// Sneak is not looked at.
Ref<AnimationClip> AnimatorOverrideController::ClipFor(const Ref<AnimationClip>& original) const {
    Ref<AnimationClip> clip = m_base ? m_base->ClipFor(original) : original;
    // The look-up below needs a clip to ask for its name.
    if (!original)
        return clip;
    if (const Ref<AnimationClip>* own = m_overrides.TryGet(original->Name()); own && *own && !(*own)->Empty())
        return *own;
    return clip;
}

}  // namespace velk
