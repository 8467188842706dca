//! name Hidden/PostProcess/GradingLut
//! vector _ColorFilter 1 1 1 1
//! vector _ColorParams 0 0 0 0
//! float _Tonemap 0
//! vector _LutParams 0 32 0 0
//! include post_uber.inc
// Bakes the colour grading into its lookup table: each texel holds the graded colour of the colour that it stands for.
#ifdef FRAGMENT
uniform vec4 _LutParams;

vec4 Shade() {
    float size = _LutParams.y;
    vec2 texel = floor(gl_FragCoord.xy);
    vec3 c = vec3(mod(texel.x, size), texel.y, floor(texel.x / size)) / (size - 1.0);
    bool high = _LutParams.z > 0.5;
    return vec4(Graded(high ? LutDecode(c) : c, high), 1.0);
}
#endif
