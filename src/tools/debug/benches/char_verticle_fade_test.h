#pragma once

#include "render/actor/character/char_verticle_fade_ctrl.h"
#include "tools/debug/benches/material_bench.h"

namespace velk {

/// Tunes the vertical fade on its renderers each frame. While the fade needs blending, each renderer carries the
/// effect material as its last slot; once it no longer does, that slot is taken away again.
class CharVerticleFadeTest final : public MaterialBench {
public:
    struct Data {
        float process = 0;
        Vector3 modelBasePos;
        bool useAbsoluteBasePosition = true;
        Vector2 modelSize{2, 2};
        Vector2 modelOffset{-1, -1};
        /// When set, with `modelGetDataFromModel`, its placement and bounds give the model data.
        Ref<Renderer> modelReference;
        bool modelGetDataFromModel = true;
        float modelAlphaDistance = 0.02f;
        float effectAlphaStart = 0;
        float effectAlphaDistance = 0.1f;
        float effectDisolveStart = 0;
        float effectDisolveDistance = 0.3f;
        /// None means no effect slot.
        Ref<Material> effectMaterial;
        bool effectGetDataFromMaterial = true;
        bool effectAddMaterial = true;

        bool operator==(const Data&) const = default;
    };

    static void Describe(TypeBuilder<CharVerticleFadeTest>& type);

    Data m_Data;

protected:
    void OnUpdate() override;

private:
    void HandOver();
    void ApplyTo(Renderer& renderer, bool wantEffect);
    /// The slot, from the end, that holds a copy of the effect material; -1 for none.
    int FindEffectSlot(const std::vector<Ref<Material>>& materials) const;

    CharVerticleFadeCtrl m_Ctrl;
};

}  // namespace velk
