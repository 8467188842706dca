//! name Character/Eye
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
//! texture _IrisMap
//! vector _IrisMap_ST 1 1 0 0
//! vector _IrisColor 1 1 1 0
//! pass Forward ShadowCaster DepthOnly PlanarShadow
//! define NO_LIGHT_MAP
//! include environment_character.inc
//! include lighting.inc
//! include character.inc
// An eye, with its iris placed in eye texture space.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _IrisMap;
uniform vec4 _IrisMap_ST;
uniform vec4 _IrisColor;

vec4 Shade() {
    vec4 albedo = texture(_MainTex, v_uv) * v_color * _Color;
    albedo.rgb = Layer(albedo.rgb, _IrisMap, _IrisMap_ST, _IrisColor, v_uv);
    return Character(CharacterSurface(albedo, 0.9));
}
#endif
