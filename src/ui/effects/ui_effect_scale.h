#pragma once

#include "runtime/graphics/components/particle_system.h"

namespace velk {

/// Scales, fades, orders and masks together the particle systems that are below it in its first frame. A change of
/// scale, alpha or masking restarts them in the next frame; disabling puts them back as they were.
class UIEffectScale final : public Component {
public:
    /// At least 0.
    void SetSortingOrder(int order);
    /// At least 0.
    void SetScale(float scale) { Change(mScale, std::max(0.0f, scale)); }
    void SetAlpha(float alpha) { Change(mAlpha, Math::Clamp01(alpha)); }
    /// Whether the canvas's stencil masks above it clip the particles.
    void SetMaskable(bool maskable) { Change(mMaskable, maskable); }
    void SetDirty() { mDirty = true; }

    void Refresh();
    void Revert();

    static void Describe(TypeBuilder<UIEffectScale>& type);

private:
    struct ParticleInfo {
        Ref<ParticleSystem> Particle;
        Ref<ParticleRenderer> Renderer;
        Ref<Material> OriginalMaterial;
        /// On loan from `StencilMaterials`.
        Ref<Material> StencilMaterial;
        float OriginalScale = 1;
        float OriginalAlpha = 1;
    };

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { Revert(); }
    void OnDestroy() override { mParticleInfos.clear(); }

    template <class T>
    void Change(T& field, T value) {
        if (std::exchange(field, value) != value)
            SetDirty();
    }

    void ApplyOrder() const;
    void ApplyStencil(ParticleInfo& info) const;

    std::vector<ParticleInfo> mParticleInfos;
    int mOrder = -1;
    float mScale = 1;
    float mAlpha = 1;
    bool mMaskable = false;
    /// How many masks it was inside at the last refresh.
    int mStencilValue = 0;
    bool mDirty = true;
};

}  // namespace velk
