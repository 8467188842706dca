#pragma once

#include "base/delegate.h"
#include "base/math/color.h"
#include "render/actor/character/char_dissolve_ctrl.h"
#include "tools/debug/benches/material_bench.h"

namespace velk {

class Texture;

/// Tunes the character dissolve on its renderers: each frame the data goes to the controller and into every slot
/// that `materialMask` selects (all of them for 0). The progress can be run from 0 to 1 over a time.
class CharDissolveTest final : public MaterialBench {
public:
    struct Data {
        Ref<Texture> tex;
        Color colorBase{0, 0, 0, 1};
        Color colorEmission = Color::Black();
        Vector2 posUvTilling{1, 1};
        float fadeRange = 0.03f;
        float burnOffset = 0.1f;
        float burnRange = 0.03f;
        /// Bit j selects slot j, j taken modulo 32.
        int materialMask = 0;

        bool operator==(const Data&) const = default;
    };

    /// Runs `Process` from 0 by a frame's time over `time` at each timer step, until it reaches 1. A time of 0 or
    /// less reaches the end at the first step.
    void SetStartChange(float time);
    void StartChangeTime();
    /// Every slot, at progress 0, written at once.
    void ResetChange();
    void SetMaskAndColor(int mask, Color color);

    static void Describe(TypeBuilder<CharDissolveTest>& type);

    /// The dissolve progress.
    float Process = 0;
    float changeValue = 0;
    Data m_Data;

protected:
    void OnUpdate() override { Apply(); }
    void OnDisable() override;
    void OnDestroy() override { StopTimer(); }

private:
    void Apply();
    void StopTimer();
    Action<> Step() { return {this, &CharDissolveTest::StartChangeTime}; }

    CharDissolveCtrl m_Ctrl;
};

}  // namespace velk
