/*
 * Records the size, alpha and material of the particle systems at the start, and works out later
 * changes from these records instead of the current values, so that repeated changes do not pile
 * up. Setters of scale, alpha and masking mark the component dirty, and the next update calls
 * `Refresh`. The sorting order skips this and goes to the renderers at once. `Revert` writes the
 * records back.
 */
#include "ui/effects/ui_effect_scale.h"

#include "base/reflection/describe.h"
#include "runtime/ui/canvas/masks.h"

namespace velk {

VELK_REGISTER_TYPE(UIEffectScale, "UIEffectScale");

void UIEffectScale::Describe(TypeBuilder<UIEffectScale>& type) {
    type.Base<Component>()
        .Field("mOrder", &UIEffectScale::mOrder)
        .Field("mScale", &UIEffectScale::mScale)
        .Field("mAlpha", &UIEffectScale::mAlpha)
        .Field("mMaskable", &UIEffectScale::mMaskable);
}

void UIEffectScale::OnStart() {
    for (const Ref<ParticleSystem>& system :
         GetSceneObject()->GetComponentsInChildren<ParticleSystem>(Include::Inactive)) {
        const Ref<ParticleRenderer> renderer = system->GetSceneObject()->GetComponent<ParticleRenderer>();
        mParticleInfos.push_back({.Particle = system,
                                  .Renderer = renderer,
                                  .OriginalMaterial = renderer ? renderer->SharedMaterial() : nullptr,
                                  .OriginalScale = system->startSize.constantMax,
                                  .OriginalAlpha = system->startColor.colorMax.a});
    }
    // With the initial -1, or with 0, the renderers keep the orders that they came with.
    if (mOrder > 0)
        ApplyOrder();
    Refresh();
}

void UIEffectScale::OnUpdate() {
    if (mDirty)
        Refresh();
}

void UIEffectScale::SetSortingOrder(int order) {
    order = std::max(0, order);
    // The first call with 0 still counts as a change, from -1, and is written.
    if (std::exchange(mOrder, order) != order)
        ApplyOrder();
}

void UIEffectScale::ApplyOrder() const {
    for (const ParticleInfo& info : mParticleInfos)
        if (info.Renderer)
            info.Renderer->sortingOrder = mOrder;
}

void UIEffectScale::Refresh() {
    if (mParticleInfos.empty())
        return;
    mStencilValue = mMaskable ? Mask::DepthOf(*GetSceneObject()) : 0;
    for (ParticleInfo& info : mParticleInfos) {
        if (!info.Particle)
            continue;
        if (info.Particle->emissionEnabled && info.Renderer)
            ApplyStencil(info);
        // A recorded size of 2 becomes 1 at a scale of 0.5, and 2 again at a scale of 1.
        info.Particle->startSize = info.OriginalScale * mScale;
        info.Particle->startColor.colorMax.a = info.OriginalAlpha * mAlpha;
        // Start values reach new particles only, so the living ones are removed and the system
        // plays anew.
        info.Particle->Clear();
        info.Particle->Play();
    }
    mDirty = false;
}

void UIEffectScale::ApplyStencil(ParticleInfo& info) const {
    const Ref<Material> current = info.Renderer->SharedMaterial();
    // If the renderer still has the stencil material from the last refresh, the new one must be
    // made from the original, or one stencil would be built on another. Any other material was set
    // from elsewhere in the meantime, and is kept as the base.
    const Ref<Material> base = current && current == info.StencilMaterial ? info.OriginalMaterial : current;
    // Taken before the last one is given back, so that an unchanged one is not destroyed in between.
    const Ref<Material> masked =
        mStencilValue > 0 ? StencilMaterials::Acquire(base, Mask::InsideOf(mStencilValue)) : nullptr;
    StencilMaterials::Release(std::exchange(info.StencilMaterial, masked));
    info.Renderer->SetMaterial(masked ? masked : base);
}

void UIEffectScale::Revert() {
    for (ParticleInfo& info : mParticleInfos) {
        // Done before the test of the particle system, because the loan has to end even when that
        // is gone.
        StencilMaterials::Release(std::exchange(info.StencilMaterial, nullptr));
        if (!info.Particle)
            continue;
        if (info.Renderer)
            info.Renderer->SetMaterial(info.OriginalMaterial);
        info.Particle->startSize = info.OriginalScale;
        info.Particle->startColor.colorMax.a = info.OriginalAlpha;
    }
}

}  // namespace velk
