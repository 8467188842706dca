//! name Hidden/Clouds/Common
//! on-top
//! texture _MainTex
//! texture _DiffTexPR black
//! float _Exposure 2.13
//! float _Height 1
//! float _Transparency 0.9
//! float _Translucency 0.95
//! float _LightK 0.91
//! float _TextureBlend 0.5
//! vector _SColor 1 0.6 0 1
// The final clouds: the prepared density lit by the sun colour through its thickness, over the sky texture by
// _TextureBlend; alpha is how much cloud there is.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _DiffTexPR;
uniform float _Exposure;
uniform float _Height;
uniform float _Transparency;
uniform float _Translucency;
uniform float _LightK;
uniform float _TextureBlend;
uniform vec4 _SColor;

vec4 Shade() {
    vec2 prepared = texture(_DiffTexPR, v_uv).rg;
    float density = prepared.r;
    float thickness = density * _Height;
    vec3 lit = mix(vec3(1.0), _SColor.rgb, (1.0 - thickness) * (1.0 - _Translucency)) * exp(-thickness * _LightK);
    vec3 c = 1.0 - exp(-lit * _Exposure * (0.5 + prepared.g * 0.5));
    c = mix(c, texture(_MainTex, v_uv).rgb * c, _TextureBlend);
    return vec4(c, clamp(density * _Transparency, 0.0, 1.0));
}
#endif
