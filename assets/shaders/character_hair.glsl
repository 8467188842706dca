//! name Character/Hair
//! vector _PureMaskColor 0 0 0 0
//! texture _DissolveTex
//! vector _DissolveTilling 1 1 0 0
//! vector _DissolveParams 0 0 0 0
//! vector _DissolveBaseColor 0 0 0 1
//! vector _DissolveEmissionColor 0 0 0 1
//! vector _VerticleFadeParams 0 0 0 0
//! texture _WendleDitherMask2D
//! float _WendleDitherRange 0
//! texture _MainTex
//! vector _Color 1 1 1 1
//! vector _HairColor 1 1 1 1
//! vector _HairColor2 1 1 1 1
//! float _HairGradientMul 2
//! float _HairGradientAdd -2
//! float _HairSmoothness 0
//! pass Forward ShadowCaster DepthOnly PlanarShadow
//! define NO_LIGHT_MAP
//! include environment_character.inc
//! include lighting.inc
//! include character.inc
// Hair: the second colour at the roots, the first towards the tips (up the texture), blended by the gradient ramp.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _HairColor;
uniform vec4 _HairColor2;
uniform float _HairGradientMul;
uniform float _HairGradientAdd;
uniform float _HairSmoothness;

vec4 Shade() {
    vec4 albedo = texture(_MainTex, v_uv) * v_color * _Color;
    float along = clamp(v_uv.y * _HairGradientMul + _HairGradientAdd, 0.0, 1.0);
    albedo.rgb *= mix(_HairColor2.rgb, _HairColor.rgb, along);
    return Character(CharacterSurface(albedo, _HairSmoothness));
}
#endif
