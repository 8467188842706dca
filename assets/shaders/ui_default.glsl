//! name UI/Default
//! transparent
//! on-top
//! texture _MainTex
//! vector _Color 1 1 1 1
//! float _Cutoff 0
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Cutoff;

vec4 Shade() {
    vec4 color = texture(_MainTex, v_uv) * v_color * _Color;
    if (color.a < _Cutoff)
        discard;
    return color;
}
#endif
