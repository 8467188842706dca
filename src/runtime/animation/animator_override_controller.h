#pragma once

#include "base/containers/ordered_map.h"
#include "runtime/animation/animator_controller.h"

namespace velk {

/// Plays the states of another controller with some of their clips swapped, found by the name of the clip that
/// they replace. An override that is itself an empty clip (a placeholder) is played as the original. Main thread
/// only; an animator sees a swap at its next step.
class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(Ref<RuntimeAnimatorController> base) : m_base(std::move(base)) {}

    const Ref<RuntimeAnimatorController>& Base() const { return m_base; }
    void SetBase(Ref<RuntimeAnimatorController> base) { m_base = std::move(base); }

    /// The clip that plays for the original clip named `name`: the override, else the base's own; empty when the
    /// base has no clip of that name.
    Ref<AnimationClip> Get(std::string_view name) const;
    /// An empty `clip` removes the override.
    void Set(const std::string& name, Ref<AnimationClip> clip);
    /// By original clip name, in the order they were set.
    const OrderedMap<std::string, Ref<AnimationClip>>& Overrides() const { return m_overrides; }
    int OverridesCount() const { return static_cast<int>(m_overrides.size()); }

    const AnimatorController* States() const override;
    Ref<AnimationClip> ClipFor(const Ref<AnimationClip>& original) const override;

    static void Describe(TypeBuilder<AnimatorOverrideController>& type);

private:
    Ref<RuntimeAnimatorController> m_base;
    OrderedMap<std::string, Ref<AnimationClip>> m_overrides;
};

}  // namespace velk
