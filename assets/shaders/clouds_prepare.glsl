//! name Hidden/Clouds/Prepare
//! on-top
//! texture _NoiseTex grey
//! texture _NoiseTexPR grey
//! float _Density 1.79
//! float _Cutout 3
//! float _Tiling 4
//! float _WindSpeed_X 0.15
//! float _WindSpeed_Y 0
//! float _TextureTiling 2
//! float _AddNoise 1
//! float _Contrast 1.2
//! vector _Rnd 100 100 0 0
// The clouds' density: the drawn noise over the scene's noise texture, offset by the random point and the wind,
// cut and sharpened; the height of the cloud above the plane goes into green for the lighting pass.
#ifdef FRAGMENT
uniform sampler2D _NoiseTex;
uniform sampler2D _NoiseTexPR;
uniform float _Density;
uniform float _Cutout;
uniform float _Tiling;
uniform float _WindSpeed_X;
uniform float _WindSpeed_Y;
uniform float _TextureTiling;
uniform float _AddNoise;
uniform float _Contrast;
uniform vec4 _Rnd;

vec4 Shade() {
    vec2 uv = v_uv * _Tiling + _Rnd.xy * 0.01 + vec2(_WindSpeed_X, _WindSpeed_Y);
    float base = texture(_NoiseTexPR, uv / max(_TextureTiling, 0.001)).r;
    float detail = texture(_NoiseTex, uv).r * 0.5 + 0.5;
    float density = clamp((base + detail * _AddNoise * 0.5 - _Cutout * 0.2) * _Density, 0.0, 1.0);
    density = clamp((density - 0.5) * _Contrast + 0.5, 0.0, 1.0);
    return vec4(density, detail, 0.0, 1.0);
}
#endif
