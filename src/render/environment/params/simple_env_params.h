#pragma once

#include "render/environment/i_weather_driver.h"
#include "render/environment/params/env_color.h"
#include "render/environment/params/fog.h"
#include "render/environment/params/light_color.h"
#include "runtime/scene/component.h"

namespace velk::ES {

/// Fixed environment values for scenes without an environment driver. While enabled it is one of the weather mask
/// manager's drivers and writes, for the cameras that it serves, the brightness, light and fog globals of its three
/// sets, then clears the weather keywords. Game code switches its fog with `Events.Common.IsOpenFog`. Main thread
/// only.
class SimpleEnvParams : public Component, public Quarv::Rendering::IWeatherDriver {
public:
    /// The global colour; characters take the scene tint by interpolation from grey, with the factor clamped.
    struct EnvColor : ES::EnvColor {
        Color m_CharacterColor() const;
        Color m_SkinColor() const;
        void ApplyParams(CommandBuffer& buffer) const;
        /// The four colour globals white.
        static void ApplyDefaultParams(CommandBuffer& buffer);
    };

    struct LightColor : ES::LightColor {
        /// Neutral light globals: white main light without shadow share, no fill, the specular adjustments of a
        /// white light.
        static void ApplyDefaultParams(CommandBuffer& buffer);
    };

    /// Off by default; the far fog is set per scene, and its sky values are fixed.
    struct Fog : ES::Fog {
        static constexpr const char* GLOBAL_SKY_PARAMS = "_GlobalSkyParams";
        static inline const Vector4 DefaultSkyParams{5000, 500, 0, 0};

        float m_FarFogDisRate = 0.125f;
        float m_FarFogHeightDis = 50;

        Fog() { m_Enabled = false; }

        static Fog DefaultBase() { return {}; }
        static Fog Default() { return {}; }
        static Fog DefaultDisable();
        static Fog DefaultQueue(int queue);
        void ResetToDefaultBase() { *this = DefaultBase(); }
        void ResetToDisable() { *this = DefaultDisable(); }
        /// As `DefaultQueue`, with the far-fog rate as it was.
        void ResetToDefaultInQueue(int queue);

        /// Leaves the far fog as it was.
        void CombineWith(const ES::Fog& base) { ES::Fog::CombineWith(base); }
        static void CheckAndCombineQueue(Fog& a, Fog& b);
        static Fog Lerp(Fog a, Fog b, float t);

        /// An overlay is logged and drawn as no fog.
        void ApplyParams(CommandBuffer& buffer) const;
        void ApplyParamsImpl(CommandBuffer& buffer) const;
        static void ApplyDefaultParams(CommandBuffer& buffer);
    };

    struct LightData {
        Ref<Light> m_MainLight;
        Ref<Light> m_FillLight;
        void Reset() { *this = {}; }
    };

    /// Clears the weather keywords after applying.
    virtual bool m_DefaultWeatherKeyWord() const { return true; }
    void OnApply(CommandBuffer& buffer) override { Apply(buffer, true); }
    /// Never asks for the mask.
    Quarv::Rendering::WeatherMaskData GetWeatherMaskData() override { return {}; }
    /// Its sets, or the neutral values when not `enable`; false.
    virtual bool ApplyImpl(CommandBuffer& buffer, bool enable);
    virtual void Apply(CommandBuffer& buffer, bool enable) { ApplyImpl(buffer, enable); }

    /// Neutral values, and both weather keywords cleared: for cameras that no driver serves.
    static void ApplyDefault(CommandBuffer& buffer) { ApplyDefaultImpl(buffer, true); }
    static void ApplyDefaultImpl(CommandBuffer& buffer, bool needKeyword);

    /// The handler of `Events.Common.IsOpenFog`.
    void IsOpenFog(bool open) { m_fog.m_Enabled = open; }

    EnvColor m_envColor;
    LightData m_lightData;
    LightColor m_lightColor;
    Fog m_fog;
    /// The disable counter of the environment at the last apply.
    int m_LastWeatherDisableCounter = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velk::ES
