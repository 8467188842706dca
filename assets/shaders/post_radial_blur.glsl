//! name Hidden/PostProcess/RadialBlur
//! transparent
//! on-top
//! include post_streak_blur.inc
// Streaks away from a point: _CenterInfo holds the point times 128, and the scale and offset that turn the distance
// from it (times 128) into the blur, so that nothing blurs within the clear radius. The composite pulls the coarse
// picture towards the point by _BlurR.
#ifdef FRAGMENT
uniform sampler2D _RadialBlurTex;
uniform vec4 _CenterInfo;

vec2 FromCenter(vec2 uv) { return uv * 128.0 - _CenterInfo.xy; }
vec2 StreakAxis(vec2 uv) {
    vec2 d = FromCenter(uv);
    return dot(d, d) > 1e-8 ? normalize(d) : vec2(0.0);
}
float StreakStrength(vec2 uv) { return clamp(length(FromCenter(uv)) * _CenterInfo.z + _CenterInfo.w, 0.0, 1.0); }
vec3 Coarser(vec2 uv) {
#if PASS == 19
    uv = mix(uv, _CenterInfo.xy / 128.0, _BlurR * 0.1 * StreakStrength(uv));
#endif
    return texture(_RadialBlurTex, uv).rgb;
}

vec4 Shade() { return StreakPass(v_uv); }
#endif
