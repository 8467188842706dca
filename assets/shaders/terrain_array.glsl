//! name Terrain/Array
//! pass Forward ShadowCaster DepthOnly
//! lod 300 100
//! texture _ControlOpt red
//! texture _SplatIndex black
//! texture _TerrainNormalHeightTexture linear-grey
//! texture _FarBaseMap grey
//! vector _ControlCoordParams 1 1 1 0
//! vector _TerrainSizeParams 0 0 0 4
//! vector _TerrainPatchInstanceData 0 0 0 0
//! float _BasemapDistance 1000
//! include lighting.inc
//! include weather.inc
//! include snow.inc
// The terrain of layer arrays. Its blocks are `_ControlCoordParams.x` to a side, each painted with at most four of
// up to 32 layers: `_SplatIndex` holds a block's four layer indices in its texel's red, green, blue and alpha (index /
// 255), and `_ControlOpt` the weights of those four in the same channels. Under TERRAIN_FIXED_LAYER every block has
// layers 0 to 3. Layer i takes its albedo from slice i of `_SplatsArray` times `_BaseColorsArray[i]`, its normal
// (rgb) and smoothness (alpha) from `_NormalsArray`, scaled by `_BumpSmoothScalesArray[i]` (bump scale, smoothness
// scale; z and w unused), its emission from `_EmissionsArray` times `_EmissionColorsArray[i]`, and its placing
// from `_SplatInfosArray[i]` (tiles a metre along x and z, offset along x and z). Beyond `_BasemapDistance` the
// terrain shows `_FarBaseMap` in their place. `_TerrainNormalHeightTexture` holds the ground's normal, x and z in red
// and green (0.5 for 0). The cheap level (100) leaves out the layers' normals, smoothness and emission: the ground's
// normal lights it, and it does not shine.
#ifdef FRAGMENT
uniform sampler2D _ControlOpt;
uniform sampler2D _SplatIndex;
uniform sampler2D _TerrainNormalHeightTexture;
uniform sampler2D _FarBaseMap;
uniform highp sampler2DArray _SplatsArray;
uniform highp sampler2DArray _NormalsArray;
uniform highp sampler2DArray _EmissionsArray;
uniform vec4 _SplatInfosArray[32];
uniform vec4 _BaseColorsArray[32];
uniform vec4 _BumpSmoothScalesArray[32];
uniform vec4 _EmissionColorsArray[32];
uniform vec4 _ControlCoordParams;
uniform vec4 _TerrainSizeParams;
uniform vec4 _TerrainPatchInstanceData;
uniform float _BasemapDistance;

struct LayerSample {
    vec3 albedo;
    vec3 normal;
    float smoothness;
    vec3 emission;
};

LayerSample SampleLayer(int layer, vec2 metres) {
    vec4 info = _SplatInfosArray[layer];
    vec3 at = vec3(metres * info.xy + info.zw, float(layer));
    LayerSample l;
    l.albedo = texture(_SplatsArray, at).rgb * _BaseColorsArray[layer].rgb;
#if SHADER_LOD >= 300
    vec4 scales = _BumpSmoothScalesArray[layer];
    vec4 normalSmooth = texture(_NormalsArray, at);
    l.normal = UnpackNormal(normalSmooth, scales.x);
    l.smoothness = normalSmooth.a * scales.y;
    l.emission = texture(_EmissionsArray, at).rgb * _EmissionColorsArray[layer].rgb;
#else
    l.normal = vec3(0.0, 0.0, 1.0);
    l.smoothness = 0.0;
    l.emission = vec3(0.0);
#endif
    return l;
}

vec4 Shade() {
    // A patch drawn on its own covers its share of the terrain's coordinates.
    vec2 uv = _TerrainPatchInstanceData.z > 0.0 ? _TerrainPatchInstanceData.xy + v_uv * _TerrainPatchInstanceData.z
                                                 : v_uv;
    vec2 metres = uv * _TerrainSizeParams.z;
    vec4 weights = texture(_ControlOpt, uv * _ControlCoordParams.z + _ControlCoordParams.w);
    weights /= max(dot(weights, vec4(1.0)), 1e-4);
    ivec4 layers = ivec4(0, 1, 2, 3);
#ifndef TERRAIN_FIXED_LAYER
    float blocks = max(_ControlCoordParams.x, 1.0);
    ivec2 size = textureSize(_SplatIndex, 0);
    ivec2 block = ivec2(clamp(floor(uv * blocks), vec2(0.0), vec2(blocks - 1.0)) * vec2(size) / blocks);
    layers = ivec4(texelFetch(_SplatIndex, block, 0) * 255.0 + 0.5);
#endif
    Surface s;
    s.albedo = vec3(0.0);
    vec3 tangentNormal = vec3(0.0);
    s.smoothness = 0.0;
    s.emission = vec3(0.0);
    for (int k = 0; k < 4; ++k) {
        if (weights[k] <= 0.0)
            continue;
        LayerSample l = SampleLayer(clamp(layers[k], 0, 31), metres);
        s.albedo += l.albedo * weights[k];
        tangentNormal += l.normal * weights[k];
        s.smoothness += l.smoothness * weights[k];
        s.emission += l.emission * weights[k];
    }
    float distance = _CameraPosition.w > 0.5 ? length(v_world - _CameraPosition.xyz) : 0.0;
    if (distance > _BasemapDistance)
        s.albedo = texture(_FarBaseMap, uv).rgb;
    vec2 ground = texture(_TerrainNormalHeightTexture, uv).rg * 2.0 - 1.0;
    vec3 normal = normalize(vec3(ground.x, sqrt(max(0.0, 1.0 - dot(ground, ground))), ground.y));
    s.normal = PerturbNormal(normal, normalize(tangentNormal));
    s.metallic = 0.0;
    s.occlusion = 1.0;
    s.alpha = 1.0;
    ApplyRain(s, v_world, s.normal);
    ApplySnow(s, v_world, s.normal);
    return vec4(ApplyFog(Lit(s), v_world), 1.0);
}
#endif
