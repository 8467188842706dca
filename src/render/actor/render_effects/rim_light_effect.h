#pragma once

#include "render/actor/render_effects/render_base_effect.h"

namespace velk::ZoEngine {

/// Fades a rim colour in, holds it and fades it out. Data: colour, intensity, hold time (> 0), fade-in time,
/// fade-out time.
class RimLightEffect final : public RenderBaseEffect {
public:
    static constexpr std::string_view CHARACTOR_RIM_COLOR_PROP = "_PureMaskColor";
    static inline const PropertyId RimColor = CHARACTOR_RIM_COLOR_PROP;

    /// The ticks are the seconds left of each phase.
    struct RimData {
        Color rimColor = Color::Black();
        float rimIntensity = 0;
        float fadeInTime = 0, fadeInTicks = 0;
        float keepTime = 0, keepTicks = 0;
        float fadeOutTime = 0, fadeOutTicks = 0;

        bool IsEmpty() const { return rimIntensity <= 0 || keepTime <= 0; }
        void Reset() { *this = RimData(); }
    };

    RimLightEffect() : RenderBaseEffect(ERenderEffect::RimLightEffect) {}

    void SetParams(Action<> finished, const MaterialSet* materials, std::span<const Value> data) override;
    void UpdateEffect() override;
    /// Clears the rim; the finished callback is not called.
    void Release() override;

private:
    void ApplyRimEffect(Color color, float intensity);
    void ResetRimEffect();

    RimData m_CurRimData;
};

}  // namespace velk::ZoEngine
