//! name Grass/Instanced
//! vertex
//! two-sided
//! texture _MainTex
//! vector _Color 1 1 1 1
//! include lighting.inc
// Grass drawn from the records of "GrassPositionAndRotBuffer": x and z are the world position, y the world height
// with the rotation index k coded in as s * k * 10000, and w the hidden share of the fade. The blades lean away from
// where actors stand, the more the nearer the blade's root and the higher the vertex. They sway by the grass time, and
// with the gust settings the red of "_WindTex" blows across the world at "_Global_Gust_Speed" metres a second, one
// texture's width each 1 / "_Global_Gust_Freq" seconds, leaning them by "_Global_Gust_Strength" and brightening them
// by "_Global_Gust_Highlight_Strength". "_Grass_NoiseTex" (placed by "Global_Grass_Noise_ST") blends each blade
// towards "_GrassNoiseColor11" where it is red and "_GrassNoiseColor12" where it is not, by their alphas. Over its 256 m
// area from "_Grass_Anchor_Position", a blade takes the colour of the area's "_AreaTex" and the light of its
// "_Lightmap" (placed by "_TerrainLightmap_ST") times "_Global_Lightmap_Multiplier"; both are white without one. The
// area's "_GrassDensityStrengthAndHeight" thins the blades where its red times the strength of
// "_GrassDensityHeightFactor" (x) is below 1, and scales their height by its green times the factor's height (y).
// Where the camera looks towards the main light, "_Grass_Transmission_Param" (strength, focus) lets its light through
// the blades; the main light's shadow darkens them but for the share "_Global_Grass_Shadow_Fade" that fades it; and a
// draw that blends light probes takes the sky's share of its light from them.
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

uniform float _Global_Grass_Time;
uniform sampler2D _WindTex;
uniform float _Global_Gust_Freq;
uniform float _Global_Gust_Speed;
uniform float _Global_Gust_Strength;
uniform float _Global_Gust_Highlight_Strength;
uniform sampler2D _Grass_NoiseTex;
uniform vec4 Global_Grass_Noise_ST;
uniform vec4 _GrassNoiseColor11;
uniform vec4 _GrassNoiseColor12;
uniform vec4 _Grass_Anchor_Position;
uniform sampler2D _AreaTex;
uniform sampler2D _Lightmap;
uniform vec4 _TerrainLightmap_ST;
uniform float _Global_Lightmap_Multiplier;
uniform sampler2D _GrassDensityStrengthAndHeight;
uniform vec4 _GrassDensityHeightFactor;

// The side of a grass area, in metres.
const float AREA_SIZE = 256.0;

// How far a blade's top sways, per metre of its height, without a gust; and how far a full gust leans it.
const float SWAY = 0.1;
const float GUST_LEAN = 0.5;
// How much brighter a blade is in a full gust, per unit of the highlight strength.
const float GUST_BRIGHTEN = 0.25;

// The wind's lean at a blade's root, in metres per metre of height along x and z, and the gust's share in w.
vec4 Wind(vec2 root) {
    float t = _Global_Grass_Time;
    vec2 sway = vec2(sin(t * 2.0 + dot(root, vec2(0.05, 0.03))), 0.5 * sin(t * 1.6 + dot(root, vec2(0.02, 0.05))));
    float gust = 0.0;
    if (_Global_Gust_Strength > 0.0 && _Global_Gust_Speed > 0.0) {
        vec2 uv = root * (_Global_Gust_Freq / _Global_Gust_Speed) - vec2(t * _Global_Gust_Freq, 0.0);
        gust = textureLod(_WindTex, uv, 0.0).r * _Global_Gust_Strength;
    }
    return vec4(sway.x * SWAY + gust * GUST_LEAN, 0.0, sway.y * SWAY, gust);
}

// A number from 0 to 1 that stays with a blade's root.
float BladeHash(vec2 root) {
    return fract(sin(dot(floor(root * 8.0), vec2(12.9898, 78.233))) * 43758.5453);
}

vec4 VertexWorld(inout vec3 normal, inout vec4 color) {
    vec4 record = _GrassRecords[gl_InstanceID];
    float coded = abs(record.y);
    float k = floor((coded + 5000.0) / 10000.0);
    float height = sign(record.y) * (coded - k * 10000.0);
    mat4 model = _GrassMatrixs[int(clamp(k, 0.0, 3.0))];
    vec2 inArea = (record.xz - _Grass_Anchor_Position.xy) / AREA_SIZE;
    vec4 density = textureLod(_GrassDensityStrengthAndHeight, inArea, 0.0);
    float tall = max(density.g * _GrassDensityHeightFactor.y, 0.0);
    // Full density shows every blade; below it the blades whose number is above it fade out.
    float thick = density.r * _GrassDensityHeightFactor.x;
    float kept = clamp((thick * 1.1 - BladeHash(record.xz)) * 10.0, 0.0, 1.0);
    vec3 world = (model * vec4(a_position.x, a_position.y * tall, a_position.z, 1.0)).xyz + vec3(record.x, height, record.z);
    float lift = max(a_position.y, 0.0) * tall;
    vec4 wind = Wind(record.xz);
    world.xz += wind.xz * lift;
    color.rgb *= 1.0 + wind.w * _Global_Gust_Highlight_Strength * GUST_BRIGHTEN;
    float noise = textureLod(_Grass_NoiseTex, record.xz * Global_Grass_Noise_ST.xy + Global_Grass_Noise_ST.zw, 0.0).r;
    color.rgb = mix(color.rgb, _GrassNoiseColor11.rgb, noise * _GrassNoiseColor11.a);
    color.rgb = mix(color.rgb, _GrassNoiseColor12.rgb, (1.0 - noise) * _GrassNoiseColor12.a);
    color.rgb *= textureLod(_AreaTex, inArea, 0.0).rgb;
    vec3 baked = textureLod(_Lightmap, inArea * _TerrainLightmap_ST.xy + _TerrainLightmap_ST.zw, 0.0).rgb;
    color.rgb *= baked * _Global_Lightmap_Multiplier;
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
    color.a *= (1.0 - clamp(record.w, 0.0, 1.0)) * kept;
    return vec4(world, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _Grass_Transmission_Param;
uniform float _Global_Grass_Shadow_Fade;

// The blades are not lit one by one: they take the scene's tint (lighting.inc), and dim with its main light and
// where its shadow falls down to a share that the sky's light keeps, or the light probes give.
const float SKY_SHARE = 0.35;

vec3 EnvironmentTint() {
    vec3 tint = ENVIRONMENT_TINT.a > 0.0 ? ENVIRONMENT_TINT.rgb : vec3(1.0);
    float light = ENVIRONMENT_MAIN_LIGHT.a > 0.0
                      ? clamp(dot(ENVIRONMENT_MAIN_LIGHT.rgb, vec3(0.2126, 0.7152, 0.0722)), 0.0, 1.0)
                      : 1.0;
    float shadow = mix(ShadowAt(v_world, vec3(0.0, 1.0, 0.0)), 1.0, clamp(_Global_Grass_Shadow_Fade, 0.0, 1.0));
    vec3 sky = _HasProbe > 0.5 ? Harmonics(vec3(0.0, 1.0, 0.0)) : vec3(SKY_SHARE);
    return tint * (sky + (1.0 - SKY_SHARE) * light * shadow);
}

// The main light seen through the blades: the light's colour times the strength, the more the nearer the camera
// looks towards it, by the power of the focus.
vec3 Transmission() {
    vec4 toward = _LightPosition[0];
    if (_Grass_Transmission_Param.x <= 0.0 || toward.w > 0.5 || dot(toward.xyz, toward.xyz) <= 0.0)
        return vec3(0.0);
    // Seen from the light's side, the blades let none through, whatever the focus.
    float facing = dot(normalize(v_world - _CameraPosition.xyz), normalize(toward.xyz));
    if (facing <= 0.0)
        return vec3(0.0);
    return _LightColor[0].rgb * _Grass_Transmission_Param.x * pow(facing, max(_Grass_Transmission_Param.y, 0.0));
}

vec4 Shade() {
    // A fading blade leaves out an ordered share of its pixels.
    ivec2 cell = ivec2(gl_FragCoord.xy) % 4;
    float threshold = (float(cell.x * 4 + cell.y) + 0.5) / 16.0;
    if (v_color.a < threshold)
        discard;
    vec4 color = texture(_MainTex, v_uv) * vec4(v_color.rgb, 1.0) * _Color;
    return vec4(ApplyFog(color.rgb * (EnvironmentTint() + Transmission()), v_world), 1.0);
}
#endif
