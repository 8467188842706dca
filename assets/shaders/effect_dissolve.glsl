//! name Effect/Dissolve
//! texture _MainTex
//! vector _Color 1 1 1 1
//! texture _DissolveTex grey
//! vector _DissolveTex_ST 1 1 0 0
//! float _DissolveAmount 0
// An object that dissolves away as "_DissolveAmount" runs from 0 to 1: a fragment goes once the amount passes its
// value in the pattern "_DissolveTex".
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _DissolveTex;
uniform vec4 _DissolveTex_ST;
uniform float _DissolveAmount;

vec4 Shade() {
    if (texture(_DissolveTex, v_uv * _DissolveTex_ST.xy + _DissolveTex_ST.zw).r < _DissolveAmount)
        discard;
    vec4 color = texture(_MainTex, v_uv) * v_color * _Color;
    return vec4(ApplyFog(color.rgb, v_world), color.a);
}
#endif
