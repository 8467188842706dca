//! name Hidden/PostProcess/SandStorm
//! transparent
//! on-top
//! texture _NoiseTex
//! vector _Noise 0.501 0.043 0.091 0.145
//! vector _Speed 1.5 1 0 0
//! vector _Color 0.486 0.455 0.283 0.3
//! float _SandStormTime 0
// Dust blown over the picture: four channels of noise at growing scales, weighted by _Noise and scrolled by _Speed,
// tint it with _Color; its alpha is how thick the storm is.
#ifdef FRAGMENT
uniform sampler2D _NoiseTex;
uniform vec4 _Noise;
uniform vec4 _Speed;
uniform vec4 _Color;
uniform float _SandStormTime;

vec4 Shade() {
    vec2 drift = _Speed.xy * _SandStormTime * 0.05;
    float n = texture(_NoiseTex, v_uv + drift).r * _Noise.x + texture(_NoiseTex, v_uv * 2.0 + drift * 1.7).g * _Noise.y +
              texture(_NoiseTex, v_uv * 4.0 + drift * 2.3).b * _Noise.z +
              texture(_NoiseTex, v_uv * 8.0 + drift * 3.1).a * _Noise.w;
    return vec4(_Color.rgb, clamp(_Color.a * n / max(dot(_Noise, vec4(1.0)), 1e-4), 0.0, 1.0));
}
#endif
