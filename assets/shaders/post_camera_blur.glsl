//! name Hidden/PostProcess/CameraBlur
//! texture _MainTex
//! vector _Size 0 0 0 0
// A quarter-resolution blur: pass 0 averages four taps half a texel of the quarter picture apart (down and back up),
// pass 1 a three-by-three tent.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
// One texel of the quarter picture.
uniform vec4 _Size;

vec4 Shade() {
#if PASS == 0
    vec2 d = _Size.xy * 0.5;
    return (texture(_MainTex, v_uv + vec2(-d.x, -d.y)) + texture(_MainTex, v_uv + vec2(d.x, -d.y)) +
            texture(_MainTex, v_uv + vec2(-d.x, d.y)) + texture(_MainTex, v_uv + vec2(d.x, d.y))) * 0.25;
#else
    vec4 sum = vec4(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(_MainTex, v_uv + vec2(x, y) * _Size.xy) * (2.0 - abs(float(x))) * (2.0 - abs(float(y)));
    return sum / 16.0;
#endif
}
#endif
