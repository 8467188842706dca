/*
 * Holds the settings for fixed rain and snow, and the component that applies them on top of the
 * plain environment values. Each weather struct pairs its tunable numbers with a getter that turns
 * them into shader vectors and an ApplyParams that writes them. Both start with a percentage of 0,
 * so a new component shows no weather until it is configured. The mask flag is the only state
 * passed from an apply to the later mask query.
 */
#pragma once

#include "base/math/vector.h"
#include "render/environment/params/simple_env_params.h"

namespace velk {
class Texture;
}

namespace velk::ES {

/// Fixed environment values for test scenes: those of `SimpleEnvParams`, plus fixed rain and snow written with the
/// weather drivers' formulas. It asks for the weather mask when either shows.
class TestSceneEnvParams final : public SimpleEnvParams {
public:
    // A plain value set: GetSnowParams packs it for the shader, and ApplyParams writes the result.
    struct Snow {
        static constexpr const char* KEYWORD_SNOW = "WEATHER_SNOW_ON";
        static constexpr const char* GLOBAL_SNOW_COLOR = "_GlobalSnowColor";
        static constexpr const char* GLOBAL_SNOW_RANGE = "_GlobalSnowRange";
        static constexpr const char* GLOBAL_SNOW_STRENGTH = "_GlobalSnowStrength";
        static constexpr const char* GLOBAL_SNOW_UV_SCALE = "_GlobalSnowUVScale";
        static constexpr const char* GLOBAL_SNOW_TEX = "_GlobalSnowTex";

        float percent = 0;
        float strength = 0.9f;
        float normalStart = 0.5f;
        float normalRange = 0.15f;
        float colorStart = 0.38f;
        float colorRange = -0.05f;
        float smoothness = 0.2f;
        // The alpha is not sent; GetSnowParams puts `smoothness` in its place.
        Color color{0.75f, 0.75f, 0.75f, 1};
        float snowTexSize = 8;
        Ref<Texture> snowTex;

        static Snow Default() { return {}; }
        /// Leaves the texture.
        void ResetToDefault();
        // Strength and colour are filled in even when the result is false.
        bool GetSnowParams(float& outStrength, Vector4& outRange, Vector4& outColor) const;
        /// Writes the snow, or clears its keyword when `setKeyword` and there is none to show. True when it shows.
        bool ApplyParams(CommandBuffer& buffer, bool setKeyword) const;
        // Squares the value but keeps its sign, as a cheap gamma 2 curve: 0.5 gives 0.25 and -0.5
        // gives -0.25.
        static float SimpleToLinear(float c) { return c >= 0 ? c * c : -c * c; }
    };

    struct Rain {
        static constexpr const char* KEYWORD_RAIN = "WEATHER_RAIN_ON";
        static constexpr const char* GLOBAL_RAIN_PERCENT = "_RainPercent";
        static constexpr const char* GLOBAL_RAIN_PERCENT_COLOR = "_RainPercentColor";
        static constexpr const char* GLOBAL_RAIN_STRENGTHS = "_RainStrengths";
        static constexpr const char* GLOBAL_RAIN_UVSCALE = "_RainUVScale";
        static constexpr const char* GLOBAL_RAIN_UVADD = "_RainUVAdd";
        static constexpr const char* GLOBAL_RAIN_UVW = "_RainUVW";
        static constexpr const char* GLOBAL_RAIN_SMOOTHNESS = "_RainSmoothness";
        static constexpr const char* GLOBAL_RAIN_NORMAL_MAP_ARRAY = "_RainNormalTexArray";
        static constexpr const char* GLOBAL_RAIN_NOISE_UVSCALEADD = "_RainNoiseUVScaleAdd";
        /// Declared for the shaders; not written.
        static constexpr const char* GLOBAL_RAIN_NORMAL_MAP = "_RainNormalTex";
        static constexpr const char* GLOBAL_RAIN_NOISE_MAP = "_RainNoiseTex";

        // Zero, a negative value or NaN turns the rain off, whatever the other settings are.
        float percent = 0;
        // Scales the smooth, normal and object normal strengths together: at 0.5 the defaults
        // 0.95, 1 and 0.6 become 0.475, 0.5 and 0.3. At 0 the rain counts as off.
        float strength = 1;
        float colorStart = 0.38f;
        float colorRange = -0.04f;
        float smoothStrength = 0.95f;
        float smoothness = 1;
        float smoothNormalStart = 0.3f;
        float smoothNormalRange = 0.1f;
        float normalStrength = 1;
        float objNormalStrength = 0.6f;
        float normalNormalStart = 0.5f;
        float normalNormalRange = 0.15f;
        // Required: while it is null, GetRainParams reports no rain even at full percentage and
        // strength.
        Ref<Texture> normalMap;
        float normalUVTilling1 = 3;
        float normalUVTilling2 = 5;
        // The same grid goes into both the UV scale and the animation, so it has to match the
        // layout of the sheet; 4 by 4 means 16 cells.
        Vector2Int normalSheetRowCol{4, 4};
        float normalSheetFPS = 24;
        float noiseUVTilling = 0.2f;
        Vector2 noiseUVSpeed{0.2f, 0.1f};

        static Rain Default() { return {}; }
        // Drops the normal map as well, unlike the snow's reset, so no rain shows until a map is
        // assigned again.
        void ResetToDefault() { *this = Default(); }
        // All eight outputs are set on either result, but on false only the strengths and the
        // smoothness carry the settings.
        bool GetRainParams(Vector4& outStrengths, Vector4& outPercents, Vector4& outColorPercents, Vector4& outUvScales,
                           Vector4& outUvAdds, Vector4& outUvW, Vector4& outNoiseScaleAdd, float& outSmoothness) const;
        // True when the rain shows. Otherwise it writes no globals and disables the keyword only
        // if `setKeyword` is set.
        bool ApplyParams(CommandBuffer& buffer, bool setKeyword) const;
        static float SimpleToLinear(float c) { return c >= 0 ? c * c : -c * c; }
    };

    /// The weather keywords are this component's own.
    bool m_DefaultWeatherKeyWord() const override { return false; }
    /// The mask follows the last apply.
    Quarv::Rendering::WeatherMaskData GetWeatherMaskData() override { return {.enable = m_weatherMaskEnable}; }
    // Reached from OnApply through the inherited Apply, which discards the result; the mask query
    // reads `m_weatherMaskEnable` instead.
    bool ApplyImpl(CommandBuffer& buffer, bool enable) override;

    // While set, every apply returns before writing anything, so globals and keywords stay as they
    // were and no mask is requested. Nothing else is checked.
    bool m_disableInRunning = false;
    Snow m_snow = Snow::Default();
    Rain m_rain = Rain::Default();
    // Rewritten by each ApplyImpl, so a query made before the next apply still sees the previous
    // answer.
    bool m_weatherMaskEnable = false;
};

}  // namespace velk::ES
