//! name Hidden/Clouds/Noise
//! on-top
//! float _CloudAnimation 0.75
//! float _Tiling 8
//! float _Density 1
//! float _Cutout 0
//! float _Detalization 1
// The clouds' noise: three octaves of value noise, tiling across the texture, drifting with _CloudAnimation.
#ifdef FRAGMENT
uniform float _CloudAnimation;
uniform float _Tiling;
uniform float _Density;
uniform float _Cutout;
uniform float _Detalization;

float Hash(vec2 p, float period) {
    p = mod(p, period);
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float ValueNoise(vec2 p, float period) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i, period), Hash(i + vec2(1.0, 0.0), period), f.x),
               mix(Hash(i + vec2(0.0, 1.0), period), Hash(i + vec2(1.0, 1.0), period), f.x), f.y);
}

vec4 Shade() {
    float n = 0.0, weight = 0.5, period = max(_Tiling, 1.0);
    vec2 p = v_uv * period + vec2(_CloudAnimation);
    for (int octave = 0; octave < 3; ++octave) {
        n += ValueNoise(p, period) * weight;
        p *= 2.0;
        period *= 2.0;
        weight *= 0.5 * _Detalization;
    }
    n = clamp((n - _Cutout) * _Density, 0.0, 1.0);
    return vec4(vec3(n * 2.0 - 1.0), 1.0);
}
#endif
