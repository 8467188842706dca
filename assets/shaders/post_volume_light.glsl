//! name Hidden/PostProcess/VolumeLight
//! texture _MainTex
// Light shafts towards the main light. Pass 0 marches from each pixel towards the light's viewport position and
// gathers the sky around it: what the camera's depth (its distance along the view) puts at `_DepthThreshold` of its
// far clip `_CameraFarClip` or beyond, however bright the rest is; pass 1 marches once more over that, which smooths
// the streaks; pass 2 adds them, in the light's colour, to the picture.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _VolumetricLightingTex;
uniform vec4 _MainLightViewPosition;
uniform float _LightingRadius;
uniform float _LightingSampleWeight;
uniform float _LightingDecay;
uniform float _LightingIntensity;
uniform vec4 _LightingColor;
uniform float _SampleNum;
uniform float _SampleDensity;
uniform float _Strength;
uniform sampler2D _CameraDepthTexture;
uniform float _DepthThreshold;
uniform float _CameraFarClip;

// Only the sky casts shafts, so that the solid parts of the picture block them.
vec3 Source(vec2 uv) {
    vec3 c = texture(_MainTex, uv).rgb;
    float sky = texture(_CameraDepthTexture, uv).r >= _DepthThreshold * _CameraFarClip ? 1.0 : 0.0;
    float near = 1.0 - smoothstep(0.0, max(_LightingRadius, 1e-3), length(uv - _MainLightViewPosition.xy));
    return c * sky * near;
}

vec3 March(vec2 uv, bool first) {
    vec2 step = (_MainLightViewPosition.xy - uv) * _SampleDensity / max(_SampleNum, 1.0);
    vec3 sum = first ? Source(uv) : texture(_MainTex, uv).rgb;
    float total = 1.0;
    float weight = _LightingSampleWeight;
    int count = int(_SampleNum + 0.5);
    for (int i = 0; i < 20; ++i) {
        if (i >= count)
            break;
        uv += step;
        sum += (first ? Source(uv) : texture(_MainTex, uv).rgb) * weight;
        total += weight;
        weight *= clamp(_LightingDecay, 0.0, 1.0) * 0.9;
    }
    return sum / total;
}

vec4 Shade() {
#if PASS == 0
    return vec4(March(v_uv, true), 1.0);
#elif PASS == 1
    return vec4(March(v_uv, false), 1.0);
#else
    vec3 shafts = texture(_VolumetricLightingTex, v_uv).rgb * _LightingColor.rgb * _LightingIntensity;
    return vec4(texture(_MainTex, v_uv).rgb + shafts * max(_Strength, 0.0), 1.0);
#endif
}
#endif
