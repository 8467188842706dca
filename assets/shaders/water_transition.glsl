//! name ZoE/WaterTransition
//! texture _MainTex
//! texture _NoiseTex grey
//! float _NoiseFactor 0
// Passing through water: the picture shifted by the noise's red and green around their middle, by _NoiseFactor.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NoiseTex;
uniform float _NoiseFactor;

vec4 Shade() {
    vec2 shift = (texture(_NoiseTex, v_uv).rg - 0.5) * _NoiseFactor;
    return texture(_MainTex, v_uv + shift);
}
#endif
