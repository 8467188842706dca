#pragma once

#include <vector>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {

class ParticleRenderer;
class UIEffectMask;

/// Has a particle effect clipped by the `UIEffectMask` that is nearest above it when it is created.
class UIMaskableEffect final : public Component {
public:
    /// Materials of other shaders are not clipped.
    static constexpr const char* CLIPABLE_PARTICLE_SHADER = "Quarv/Particles/Common UI";
    static constexpr const char* CLIP_RECT_KEYWORD = "UI_CLIP_RECT";

    /// The nearest enabled mask above the effect's object, if that one reaches it.
    static Ref<UIEffectMask> GetRectMaskForClippable(const Ref<UIMaskableEffect>& effect);

    void FindClipParent();
    /// Changes the renderers' own materials, never shared ones. Without `mask` the clipping ends.
    void SetClipRect(Vector4 rect, bool mask);

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::vector<Ref<ParticleRenderer>> renders;
    Ref<UIEffectMask> m_ParentMask;
};

}  // namespace velk
