//! name Unlit
//! texture _MainTex
//! vector _Color 1 1 1 1
//! vector _MainTex_ST 1 1 0 0
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _MainTex_ST;

vec4 Shade() {
    vec4 color = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw) * v_color * _Color;
    return vec4(ApplyFog(color.rgb, v_world), color.a);
}
#endif
