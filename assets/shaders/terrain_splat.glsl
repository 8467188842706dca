//! name Terrain/Splat
//! pass Forward ShadowCaster DepthOnly
//! lod 300 100
//! texture _Control
//! texture _Splat0
//! texture _Splat1
//! texture _Splat2
//! texture _Splat3
//! texture _Normal0 normal
//! texture _Normal1 normal
//! texture _Normal2 normal
//! texture _Normal3 normal
//! vector _Splat0_ST 1 1 0 0
//! vector _Splat1_ST 1 1 0 0
//! vector _Splat2_ST 1 1 0 0
//! vector _Splat3_ST 1 1 0 0
//! float _NormalScale0 1
//! float _NormalScale1 1
//! float _NormalScale2 1
//! float _NormalScale3 1
//! float _Smoothness 0.1
//! float _BasemapDistance 1000
//! include lighting.inc
//! include weather.inc
//! include snow.inc
#ifdef FRAGMENT
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
uniform sampler2D _Normal0;
uniform sampler2D _Normal1;
uniform sampler2D _Normal2;
uniform sampler2D _Normal3;
uniform vec4 _Splat0_ST;
uniform vec4 _Splat1_ST;
uniform vec4 _Splat2_ST;
uniform vec4 _Splat3_ST;
uniform float _NormalScale0;
uniform float _NormalScale1;
uniform float _NormalScale2;
uniform float _NormalScale3;
uniform float _Smoothness;
uniform float _BasemapDistance;

vec4 Shade() {
    vec4 weights = texture(_Control, v_uv);
    weights /= max(dot(weights, vec4(1.0)), 1e-4);
    vec2 uv0 = v_uv * _Splat0_ST.xy + _Splat0_ST.zw;
    vec2 uv1 = v_uv * _Splat1_ST.xy + _Splat1_ST.zw;
    vec2 uv2 = v_uv * _Splat2_ST.xy + _Splat2_ST.zw;
    vec2 uv3 = v_uv * _Splat3_ST.xy + _Splat3_ST.zw;
    // Far away the layers become their average colour, which is what the smallest level of a texture holds.
    float distance = _CameraPosition.w > 0.5 ? length(v_world - _CameraPosition.xyz) : 0.0;
    float bias = distance > _BasemapDistance ? 16.0 : 0.0;
    vec3 albedo = texture(_Splat0, uv0, bias).rgb * weights.r + texture(_Splat1, uv1, bias).rgb * weights.g +
                  texture(_Splat2, uv2, bias).rgb * weights.b + texture(_Splat3, uv3, bias).rgb * weights.a;
    Surface s;
    s.albedo = albedo;
#if SHADER_LOD >= 300
    vec3 tangentNormal = UnpackNormal(texture(_Normal0, uv0), _NormalScale0) * weights.r +
                         UnpackNormal(texture(_Normal1, uv1), _NormalScale1) * weights.g +
                         UnpackNormal(texture(_Normal2, uv2), _NormalScale2) * weights.b +
                         UnpackNormal(texture(_Normal3, uv3), _NormalScale3) * weights.a;
    s.normal = PerturbNormal(normalize(v_normal), normalize(tangentNormal));
#else
    // The cheap level leaves the layers' normal maps out.
    s.normal = normalize(v_normal);
#endif
    s.metallic = 0.0;
    s.smoothness = _Smoothness;
    s.occlusion = 1.0;
    s.emission = vec3(0.0);
    s.alpha = 1.0;
    ApplyRain(s, v_world, s.normal);
    ApplySnow(s, v_world, s.normal);
    return vec4(ApplyFog(Lit(s), v_world), 1.0);
}
#endif
