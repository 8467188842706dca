//! name Hidden/PostProcess/WaterWave
//! texture _MainTex
//! vector _Params1 25 -25 0.012 0.5
//! vector _Params2 0.5 0.5 0 0
// A ring of ripples that spreads from a point of the screen. _Params1: ripples per unit of distance, phase per unit
// of the ring's radius, strength, and the ring's width; _Params2: the centre and the ring's radius.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Params1;
uniform vec4 _Params2;

vec4 Shade() {
    vec2 toPixel = v_uv - _Params2.xy;
    float distance = length(toPixel);
    float fromRing = distance - _Params2.z;
    float inRing = clamp(1.0 - abs(fromRing) / max(_Params1.w, 1e-4), 0.0, 1.0);
    float wave = sin(distance * _Params1.x + _Params2.z * _Params1.y) * _Params1.z * inRing;
    vec2 direction = distance > 1e-5 ? toPixel / distance : vec2(0.0);
    return texture(_MainTex, v_uv + direction * wave);
}
#endif
