//! name Hidden/PostProcess/DepthOfField
//! texture _MainTex
//! vector _DepthOfFieldParams 10 30 2 0
//! vector _TexelSize 0 0 0 0
// Blurs by the distance beyond the focus: nothing before the start, fully from the end on.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
// Start, end, and the largest radius in pixels.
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
    for (int ring = 1; ring <= 2; ++ring) {
        for (int tap = 0; tap < 8; ++tap) {
            float angle = 0.785398 * float(tap) + 0.392699 * float(ring);
            vec2 uv = v_uv + vec2(cos(angle), sin(angle)) * radius * float(ring) * 0.5 * _TexelSize.xy;
            // Taps on what is in focus don't bleed into the blur behind it.
            float w = Spread(uv);
            sum += texture(_MainTex, uv) * w;
            weight += w;
        }
    }
    return sum / weight;
}
#endif
