//! name Grass/Detail
//! vertex
//! two-sided
//! texture _MainTex
//! vector _Color 1 1 1 1
// A painted detail that the painting tool's drawer draws, one instance a matrix. Over the detail's cell,
// "_GrassWorld2UV" (the scales of x and z, then their offsets) places the cell's "_ColorAndMaskTexture", whose colour
// tints the detail and whose alpha below a half leaves it out, and its "_GrassAndHeightTexture", whose red thins the
// details where it is below 1 and whose green scales their height. Under LIGHTMAP_ON the cell's "_Lightmap", placed
// over the whole map by "_GrassWorld2LightMap", lights the detail; without it, the scene's tint does.
#ifdef VERTEX
uniform vec4 _GrassWorld2UV;
uniform sampler2D _ColorAndMaskTexture;
uniform sampler2D _GrassAndHeightTexture;

// A number from 0 to 1 that stays with a detail's root.
float DetailHash(vec2 root) {
    return fract(sin(dot(floor(root * 8.0), vec2(12.9898, 78.233))) * 43758.5453);
}

vec4 VertexWorld(inout vec3 normal, inout vec4 color) {
    mat4 model = ObjectToWorld();
    vec3 root = model[3].xyz;
    vec2 uv = root.xz * _GrassWorld2UV.xy + _GrassWorld2UV.zw;
    vec4 paint = textureLod(_ColorAndMaskTexture, uv, 0.0);
    vec4 density = textureLod(_GrassAndHeightTexture, uv, 0.0);
    color.rgb *= paint.rgb;
    color.a = paint.a < 0.5 ? 0.0 : clamp((density.r * 1.1 - DetailHash(root.xz)) * 10.0, 0.0, 1.0);
    normal = mat3(model) * normal;
    return model * vec4(a_position.x, a_position.y * density.g, a_position.z, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
#ifdef LIGHTMAP_ON
uniform sampler2D _Lightmap;
uniform vec4 _GrassWorld2LightMap;
#else
uniform vec4 _GlobalSceneColor;
#endif

vec4 Shade() {
    if (v_color.a < 0.5)
        discard;
    vec4 color = texture(_MainTex, v_uv) * vec4(v_color.rgb, 1.0) * _Color;
#ifdef LIGHTMAP_ON
    color.rgb *= texture(_Lightmap, v_world.xz * _GrassWorld2LightMap.xy + _GrassWorld2LightMap.zw).rgb;
#else
    color.rgb *= _GlobalSceneColor.a > 0.0 ? _GlobalSceneColor.rgb : vec3(1.0);
#endif
    return vec4(ApplyFog(color.rgb, v_world), 1.0);
}
#endif
