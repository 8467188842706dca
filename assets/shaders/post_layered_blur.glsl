//! name Hidden/PostProcess/LayeredBlur
//! transparent
//! on-top
// One layer of the blur pyramid and its combines. Passes 0 to 7 work without a strength map, 9 to 16 the same with
// the strength read from _BlurCocTex; pass 8 merges two strength maps. _CoCParams (z, w) turn a pixel's strength
// into how far it blurs within the layer's range; _CoCParamsUp (x, y) into how much of the coarser layer it takes.
// Every pass but the in-place combine (6) writes an alpha of 1, so the blending only acts there.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform sampler2D _BlurTex;
uniform sampler2D _BlurCocTex;
uniform vec4 _BlurCocTex_ST;
uniform vec4 _CoCParams;
uniform vec4 _CoCParamsUp;
uniform float _BlurR;

#if PASS >= 9
#define STEP (PASS - 9)
#else
#define STEP PASS
#endif

float Strength(vec2 uv) {
#if PASS >= 9
    return texture(_BlurCocTex, uv * _BlurCocTex_ST.xy + _BlurCocTex_ST.zw).r;
#else
    return 1.0;
#endif
}

float TakesCoarser(vec2 uv) { return clamp(Strength(uv) * _CoCParamsUp.x + _CoCParamsUp.y, 0.0, 1.0); }

// A three-by-three tent whose taps spread with the pixel's blur within the layer's range.
vec3 Blur(vec2 uv) {
    float amount = clamp(Strength(uv) * _CoCParams.z + _CoCParams.w, 0.0, 1.0);
    vec2 spread = _BlurR * (0.5 + amount * 1.5) / vec2(textureSize(_MainTex, 0));
    vec3 sum = vec3(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(_MainTex, uv + vec2(x, y) * spread).rgb * (2.0 - abs(float(x))) * (2.0 - abs(float(y)));
    return sum / 16.0;
}

vec4 Shade() {
#if PASS == 8
    float first = texture(_MainTex, v_uv * _MainTex_ST.xy + _MainTex_ST.zw).r;
    float second = texture(_BlurCocTex, v_uv * _BlurCocTex_ST.xy + _BlurCocTex_ST.zw).r;
    return vec4(first * _CoCParams.x + second * _CoCParams.y, 0.0, 0.0, 1.0);
#elif PASS == 6
    return vec4(texture(_BlurTex, v_uv).rgb, TakesCoarser(v_uv));
#elif STEP == 6 || STEP == 7
    return vec4(mix(texture(_MainTex, v_uv).rgb, texture(_BlurTex, v_uv).rgb, TakesCoarser(v_uv)), 1.0);
#else
    return vec4(Blur(v_uv), 1.0);
#endif
}
#endif
