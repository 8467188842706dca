/*
 * Registers a particle effect with the nearest mask above it and writes the rectangles that the
 * mask sends into the particle materials. The mask calls `SetClipRect` from its canvas update,
 * after `FindClipParent` has registered the effect.
 */
#include "ui/effects/masks/ui_maskable_effect.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/particle_system.h"
#include "ui/effects/masks/ui_effect_mask.h"

namespace velk {

VELK_REGISTER_TYPE(UIMaskableEffect, "UIMaskableEffect").Base<Component>();

Ref<UIEffectMask> UIMaskableEffect::GetRectMaskForClippable(const Ref<UIMaskableEffect>& effect) {
    const Ref<SceneObject>& object = effect->GetSceneObject();
    for (const Ref<UIEffectMask>& mask : object->GetComponentsInParent<UIEffectMask>())
        if (mask->GetSceneObject() != object && mask->IsActiveAndEnabled())
            return mask->Reaches(*object) ? mask : nullptr;
    return {};
}

void UIMaskableEffect::FindClipParent() {
    const Ref<UIEffectMask> mask = GetRectMaskForClippable(this);
    // The old mask is left first, or two masks would send their rectangles to the same materials.
    if (m_ParentMask && m_ParentMask != mask)
        m_ParentMask->RemoveClippable(this);
    if (mask)
        mask->AddClippable(this);
    m_ParentMask = mask;
}

void UIMaskableEffect::SetClipRect(Vector4 rect, bool mask) {
    static const PropertyId PropertyID = "_ClipRect";
    for (const Ref<ParticleRenderer>& renderer : renders) {
        if (!renderer)
            continue;
        for (const Ref<Material>& material : renderer->OwnMaterials()) {
            if (!material || !material->GetShader() || material->GetShader()->Name() != CLIPABLE_PARTICLE_SHADER)
                continue;
            material->SetKeyword(CLIP_RECT_KEYWORD, mask);
            material->SetVector(PropertyID, mask ? rect : Vector4());
        }
    }
}

void UIMaskableEffect::OnCreate() {
    FindClipParent();
    // Without a mask the list stays empty, and `SetClipRect` then does nothing.
    if (m_ParentMask)
        renders = GetSceneObject()->GetComponentsInChildren<ParticleRenderer>();
}

void UIMaskableEffect::OnDestroy() {
    if (m_ParentMask)
        m_ParentMask->RemoveClippable(this);
    SetClipRect({}, false);
}

}  // namespace velk
