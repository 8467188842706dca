//! name Hidden/ScreenBlur
//! texture _MainTex
// One pass of the blurred backdrop: a three-by-three tent two pixels wide, which five passes widen further.
#ifdef FRAGMENT
uniform sampler2D _MainTex;

vec4 Shade() {
    vec2 texel = 2.0 / vec2(textureSize(_MainTex, 0));
    vec4 sum = vec4(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(_MainTex, v_uv + vec2(x, y) * texel) * (2.0 - abs(float(x))) * (2.0 - abs(float(y)));
    return vec4(sum.rgb / 16.0, 1.0);
}
#endif
