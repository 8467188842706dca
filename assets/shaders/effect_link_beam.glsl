//! name Effect/LinkBeam
//! additive
//! texture _FirstTex
//! vector _FirstTex_ST 1 1 0 0
//! texture _SecondTex
//! vector _SecondTex_ST 1 1 0 0
//! vector _Color 1 1 1 1
//! include environment_effect.inc
// A beam's quad: two scrolling textures, multiplied, in the beam's colour.
#ifdef FRAGMENT
uniform sampler2D _FirstTex;
uniform vec4 _FirstTex_ST;
uniform sampler2D _SecondTex;
uniform vec4 _SecondTex_ST;
uniform vec4 _Color;

vec4 Shade() {
    vec4 first = texture(_FirstTex, v_uv * _FirstTex_ST.xy + _FirstTex_ST.zw);
    vec4 second = texture(_SecondTex, v_uv * _SecondTex_ST.xy + _SecondTex_ST.zw);
    vec4 color = first * second * _Color * v_color;
    return vec4(EffectBrightness(color.rgb), color.a);
}
#endif
