//! name Unlit
//! texture _MainTex
//! vector _Color 1 1 1 1
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;

vec4 Shade() {
    return texture(_MainTex, v_uv) * v_color * _Color;
}
#endif
