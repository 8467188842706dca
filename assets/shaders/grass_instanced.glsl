//! name Grass/Instanced
//! vertex
//! two-sided
//! texture _MainTex
//! vector _Color 1 1 1 1
// Grass drawn from the records of "GrassPositionAndRotBuffer": x and z are the world position, y the world height
// with the rotation index k coded in as s * k * 10000, and w the hidden share of the fade. The blades lean away from
// where actors stand, the more the nearer the blade's root and the higher the vertex.
#ifdef VERTEX
layout(std140) uniform GrassPositionAndRotBuffer {
    vec4 _GrassRecords[512];
};
uniform mat4 _GrassMatrixs[4];
uniform vec4 _GlobalGrassStandPositions[4];
uniform int _GlobalGrassStandPositionCount;

// Metres around a standing actor in which grass bends.
const float BEND_RADIUS = 2.0;
// How far a blade's top leans, per metre of its height, next to an actor.
const float BEND_STRENGTH = 1.5;

vec4 VertexWorld(inout vec3 normal, inout vec4 color) {
    vec4 record = _GrassRecords[gl_InstanceID];
    float coded = abs(record.y);
    float k = floor((coded + 5000.0) / 10000.0);
    float height = sign(record.y) * (coded - k * 10000.0);
    mat4 model = _GrassMatrixs[int(clamp(k, 0.0, 3.0))];
    vec3 world = (model * vec4(a_position, 1.0)).xyz + vec3(record.x, height, record.z);
    float lift = max(a_position.y, 0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= _GlobalGrassStandPositionCount)
            break;
        vec2 away = record.xz - _GlobalGrassStandPositions[i].xz;
        float near = 1.0 - clamp(length(away) / BEND_RADIUS, 0.0, 1.0);
        vec2 direction = length(away) > 1e-4 ? normalize(away) : vec2(0.0, 1.0);
        world.xz += direction * near * lift * BEND_STRENGTH;
        world.y -= near * lift * 0.5;
    }
    normal = mat3(model) * normal;
    color.a *= 1.0 - clamp(record.w, 0.0, 1.0);
    return vec4(world, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
// The environment's scene tint and main light; alpha 0 while no environment has written them.
uniform vec4 _GlobalSceneColor;
uniform vec4 _GlobalSceneMainLightColor;

// The blades are not lit one by one: they take the scene's tint, and dim with its main light down to a share that
// the sky's light keeps.
const float SKY_SHARE = 0.35;

vec3 EnvironmentTint() {
    vec3 tint = _GlobalSceneColor.a > 0.0 ? _GlobalSceneColor.rgb : vec3(1.0);
    if (_GlobalSceneMainLightColor.a > 0.0) {
        float light = dot(_GlobalSceneMainLightColor.rgb, vec3(0.2126, 0.7152, 0.0722));
        tint *= SKY_SHARE + (1.0 - SKY_SHARE) * clamp(light, 0.0, 1.0);
    }
    return tint;
}

vec4 Shade() {
    // A fading blade leaves out an ordered share of its pixels.
    ivec2 cell = ivec2(gl_FragCoord.xy) % 4;
    float threshold = (float(cell.x * 4 + cell.y) + 0.5) / 16.0;
    if (v_color.a < threshold)
        discard;
    vec4 color = texture(_MainTex, v_uv) * vec4(v_color.rgb, 1.0) * _Color;
    return vec4(ApplyFog(color.rgb * EnvironmentTint(), v_world), 1.0);
}
#endif
