//! name Hidden/PostProcess/DepthOfField
//! texture _MainTex
//! vector _DepthOfFieldParams 10 30 2 2
//! vector _TexelSize 0 0 0 0
// Blurs by the distance beyond the focus: nothing before the start, fully from the end on.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
// Start, end, the largest radius in pixels, and the quality (0 to 2).
uniform vec4 _DepthOfFieldParams;
uniform vec4 _TexelSize;

float Spread(vec2 uv) {
    float depth = texture(_CameraDepthTexture, uv).r;
    return smoothstep(_DepthOfFieldParams.x, max(_DepthOfFieldParams.y, _DepthOfFieldParams.x + 1e-3), depth);
}

vec4 Shade() {
    float radius = Spread(v_uv) * _DepthOfFieldParams.z;
    vec4 sum = texture(_MainTex, v_uv);
    float weight = 1.0;
    if (radius <= 0.01)
        return sum;
    // The quality: two rings of eight taps, one ring of eight, or one ring of four, each ring reaching the radius.
    int rings = _DepthOfFieldParams.w > 1.5 ? 2 : 1;
    int taps = _DepthOfFieldParams.w > 0.5 ? 8 : 4;
    float step = 6.283185 / float(taps);
    for (int ring = 1; ring <= rings; ++ring) {
        for (int tap = 0; tap < taps; ++tap) {
            float angle = step * float(tap) + step * 0.5 * float(ring);
            vec2 uv = v_uv + vec2(cos(angle), sin(angle)) * radius * float(ring) / float(rings) * _TexelSize.xy;
            // Taps on what is in focus don't bleed into the blur behind it.
            float w = Spread(uv);
            sum += texture(_MainTex, uv) * w;
            weight += w;
        }
    }
    return sum / weight;
}
#endif
