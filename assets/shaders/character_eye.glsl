//! name Character/Eye
//! vector _PureMaskColor 0 0 0 0
//! texture _DissolveTex
//! vector _DissolveTilling 1 1 0 0
//! vector _DissolveParams 0 0 0 0
//! vector _DissolveBaseColor 0 0 0 1
//! vector _DissolveEmissionColor 0 0 0 1
//! vector _VerticleFadeParams 0 0 0 0
//! texture _WendleDitherMask2D
//! float _WendleDitherRange 0
//! texture _MainTex
//! vector _Color 1 1 1 1
//! texture _IrisMap
//! vector _IrisMap_ST 1 1 0 0
//! vector _IrisColor 1 1 1 0
// An eye, with its iris placed in eye texture space.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _IrisMap;
uniform vec4 _IrisMap_ST;
uniform vec4 _IrisColor;
// What every character shader shares: the rim, the dissolve with its glowing edge, the vertical fade and the
// cross-fade dither.
uniform mat4 _ViewProjection;
uniform mat4 _LocalToWorld;
uniform vec4 _PureMaskColor;
uniform sampler2D _DissolveTex;
uniform vec4 _DissolveTilling;
uniform vec4 _DissolveParams;
uniform vec4 _DissolveBaseColor;
uniform vec4 _DissolveEmissionColor;
uniform vec4 _VerticleFadeParams;
uniform sampler2D _WendleDitherMask2D;
uniform float _WendleDitherRange;

// Along the view ray, away from the camera, for any projection.
vec3 ViewDirection() {
    vec4 clip = _ViewProjection * vec4(v_world, 1.0);
    mat4 back = inverse(_ViewProjection);
    vec4 near = back * vec4(clip.xy / clip.w, -1.0, 1.0);
    vec4 far = back * vec4(clip.xy / clip.w, 1.0, 1.0);
    return normalize(far.xyz / far.w - near.xyz / near.w);
}

vec3 FaceNormal() {
    return normalize(cross(dFdx(v_world), dFdy(v_world)));
}

vec4 CharacterEffects(vec4 color) {
#ifdef _DISSOLVE_CHAR
    float noise = texture(_DissolveTex, v_uv * _DissolveTilling.xy).r;
    if (clamp(noise * _DissolveParams.x + _DissolveParams.z, 0.0, 1.0) < 0.5)
        discard;
    float burn = clamp(noise * _DissolveParams.y + _DissolveParams.w, 0.0, 1.0);
    color.rgb = mix(color.rgb, _DissolveBaseColor.rgb + _DissolveEmissionColor.rgb, burn);
#endif
#ifdef _VERTICLE_FADE_ON
    float height = mix((inverse(_LocalToWorld) * vec4(v_world, 1.0)).y, v_world.y, _VerticleFadeParams.z);
    if (clamp(height * _VerticleFadeParams.x + _VerticleFadeParams.y, 0.0, 1.0) < 0.5)
        discard;
#endif
#ifdef RENDER_CROSSFADE
    ivec2 cell = ivec2(gl_FragCoord.xy) % textureSize(_WendleDitherMask2D, 0);
    if (texelFetch(_WendleDitherMask2D, cell, 0).r < _WendleDitherRange)
        discard;
#endif
    float rim = 1.0 - abs(dot(FaceNormal(), ViewDirection()));
    color.rgb += _PureMaskColor.rgb * _PureMaskColor.a * rim * rim * rim;
    return color;
}

// A texture placed by a scale-offset; nothing outside it.
vec3 Layer(vec3 base, sampler2D map, vec4 scaleOffset, vec4 tint, vec2 uv) {
    vec2 at = uv * scaleOffset.xy + scaleOffset.zw;
    vec2 inside = step(vec2(0.0), at) * step(at, vec2(1.0));
    vec4 texel = texture(map, at);
    return mix(base, texel.rgb * tint.rgb, texel.a * tint.a * inside.x * inside.y);
}

vec4 Shade() {
    vec4 color = texture(_MainTex, v_uv) * v_color * _Color;
    color.rgb = Layer(color.rgb, _IrisMap, _IrisMap_ST, _IrisColor, v_uv);
    return CharacterEffects(color);
}
#endif
