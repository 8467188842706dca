//! name Hidden/PostProcess/Uber
//! texture _MainTex
//! float _Exposure 1
//! float _AutoExposure 0
//! vector _AutoExposureParams 0 -6 6 0
//! vector _ColorFilter 1 1 1 1
//! vector _ColorParams 0 0 0 0
//! float _Tonemap 0
//! vector _BloomParams 0 0 0 0
//! vector _BloomTint 1 1 1 1
//! vector _VignetteColor 0 0 0 1
//! vector _VignetteParams 0.5 0.5 0 0.2
//! vector _VignetteShape 0 1 0 0
// The final step of post-processing: exposure, bloom, colour adjustments, tone mapping and vignette, in that order.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform sampler2D _ExposureTex;
uniform float _Exposure;
uniform float _AutoExposure;
// Key value, lowest and highest exposure, all in stops.
uniform vec4 _AutoExposureParams;
uniform vec4 _ColorFilter;
// Contrast and saturation, from -1 to 1.
uniform vec4 _ColorParams;
// 0 none, 1 neutral, 2 filmic.
uniform float _Tonemap;
// Intensity, and whether bloom is on.
uniform vec4 _BloomParams;
uniform vec4 _BloomTint;
uniform vec4 _VignetteColor;
// Centre, intensity and smoothness.
uniform vec4 _VignetteParams;
// Whether rounded, and the picture's width over its height.
uniform vec4 _VignetteShape;

const vec3 LUMA = vec3(0.2126, 0.7152, 0.0722);

float AutoExposure() {
    if (_AutoExposure < 0.5)
        return 1.0;
    float mean = max(dot(texture(_ExposureTex, vec2(0.5)).rgb, LUMA), 1e-4);
    float stops = clamp(log2(0.18 / mean) + _AutoExposureParams.x, _AutoExposureParams.y, _AutoExposureParams.z);
    return exp2(stops);
}

vec3 Tonemap(vec3 c) {
    if (_Tonemap > 1.5)
        return clamp(c * (2.51 * c + 0.03) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
    if (_Tonemap > 0.5)
        return c / (1.0 + c);
    return clamp(c, 0.0, 1.0);
}

float Vignette(vec2 uv) {
    vec2 d = abs(uv - _VignetteParams.xy) * _VignetteParams.z * 2.0;
    if (_VignetteShape.x > 0.5)
        d.x *= _VignetteShape.y;
    float reach = clamp(1.0 - dot(d, d), 0.0, 1.0);
    return pow(reach, _VignetteParams.w * 5.0);
}

vec4 Shade() {
    vec4 source = texture(_MainTex, v_uv);
    vec3 c = source.rgb * _Exposure * AutoExposure();
    if (_BloomParams.y > 0.5)
        c += texture(_BloomTex, v_uv).rgb * _BloomParams.x * _BloomTint.rgb;
    c *= _ColorFilter.rgb;
    c = max((c - 0.18) * (1.0 + _ColorParams.x) + 0.18, 0.0);
    float luma = dot(c, LUMA);
    c = max(mix(vec3(luma), c, 1.0 + _ColorParams.y), 0.0);
    c = Tonemap(c);
    if (_VignetteParams.z > 0.0)
        c = mix(_VignetteColor.rgb, c, Vignette(v_uv));
    return vec4(c, 1.0);
}
#endif
