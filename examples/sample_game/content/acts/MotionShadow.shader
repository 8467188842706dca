//! name Effect/MotionShadow
//! transparent
//! vector _Color 1 1 1 1
//! float _Rimpower 5
//! float _Rimintensity 0
//! vector _Rimcolor 1 1 1 1
//! float _AlphaScale 1
//! include environment_effect.inc
// An after-image: its colour, a rim that grows towards the silhouette, and the fade in "_AlphaScale".
#ifdef FRAGMENT
uniform vec4 _Color;
uniform float _Rimpower;
uniform float _Rimintensity;
uniform vec4 _Rimcolor;
uniform float _AlphaScale;

vec4 Shade() {
    vec3 view = _CameraPosition.w > 0.5 ? normalize(_CameraPosition.xyz - v_world) : vec3(0.0, 0.0, -1.0);
    float rim = pow(1.0 - clamp(abs(dot(normalize(v_normal), view)), 0.0, 1.0), max(_Rimpower, 0.001));
    vec3 color = _Color.rgb + _Rimcolor.rgb * rim * _Rimintensity;
    return vec4(EffectBrightness(color), clamp(_Color.a * _AlphaScale, 0.0, 1.0));
}
#endif
