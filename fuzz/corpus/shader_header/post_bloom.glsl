//! name Hidden/PostProcess/Bloom
//! texture _MainTex
//! vector _BloomThreshold 0.9 0 0 0
//! vector _TexelSize 0 0 0 0
// Pass 0 keeps what is brighter than the threshold; passes 1 and 2 blur it across and then up.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
// The threshold, and the spread in texels.
uniform vec4 _BloomThreshold;
uniform vec4 _TexelSize;

vec4 Shade() {
#if PASS == 0
    vec3 c = texture(_MainTex, v_uv).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    return vec4(c * max(brightness - _BloomThreshold.x, 0.0) / max(brightness, 1e-4), 1.0);
#else
    vec2 step = (PASS == 1 ? vec2(_TexelSize.x, 0.0) : vec2(0.0, _TexelSize.y)) * _BloomThreshold.y;
    vec3 sum = texture(_MainTex, v_uv).rgb * 0.227;
    sum += (texture(_MainTex, v_uv + step).rgb + texture(_MainTex, v_uv - step).rgb) * 0.316;
    sum += (texture(_MainTex, v_uv + 2.0 * step).rgb + texture(_MainTex, v_uv - 2.0 * step).rgb) * 0.07;
    return vec4(sum, 1.0);
#endif
}
#endif
