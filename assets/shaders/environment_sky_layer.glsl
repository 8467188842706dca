//! name Environment/SkyLayer
//! transparent
//! texture _Tex
//! vector _Tint 1 1 1 1
//! texture _Tex1
//! vector _Tint1 1 1 1 1
//! float _Size 1
//! float _SkyBlendRate 0
// The sun disc or the distant hills on their own mesh: _Tex tinted by _Tint, the sun's picture shrunk about its
// centre by _Size; under _BLEND_2_SKY a second picture blended in by _SkyBlendRate.
#ifdef FRAGMENT
uniform sampler2D _Tex;
uniform vec4 _Tint;
uniform sampler2D _Tex1;
uniform vec4 _Tint1;
uniform float _Size;
uniform float _SkyBlendRate;

vec4 Shade() {
    vec2 uv = (v_uv - 0.5) / max(_Size, 1e-3) + 0.5;
    vec4 color = texture(_Tex, uv) * _Tint;
#ifdef _BLEND_2_SKY
    color = mix(color, texture(_Tex1, uv) * _Tint1, clamp(_SkyBlendRate, 0.0, 1.0));
#endif
    return color;
}
#endif
