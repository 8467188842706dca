//! name Skybox/Environment
//! texture _Tex
//! vector _Tint 1 1 1 1
//! texture _TexCloud black
//! vector _TintCloud 1 1 1 1
//! texture _Tex1
//! vector _Tint1 1 1 1 1
//! texture _TexCloud1 black
//! vector _TintCloud1 1 1 1 1
//! float _SkyBlendRate 0
// The environment's sky: a panorama (longitude across, height up) tinted by _Tint, with a cloud layer whose alpha
// lays it over. Under _BLEND_2_SKY a second sky and cloud layer are blended in by _SkyBlendRate.
#ifdef FRAGMENT
uniform mat4 _InverseViewProjection;
uniform sampler2D _Tex;
uniform vec4 _Tint;
uniform sampler2D _TexCloud;
uniform vec4 _TintCloud;
uniform sampler2D _Tex1;
uniform vec4 _Tint1;
uniform sampler2D _TexCloud1;
uniform vec4 _TintCloud1;
uniform float _SkyBlendRate;

vec3 Sky(sampler2D sky, vec4 tint, sampler2D cloud, vec4 cloudTint, vec2 uv) {
    vec3 color = texture(sky, uv).rgb * tint.rgb;
    vec4 clouds = texture(cloud, uv) * cloudTint;
    return mix(color, clouds.rgb, clamp(clouds.a, 0.0, 1.0));
}

vec4 Shade() {
    vec4 far = _InverseViewProjection * vec4(v_world.xy, 1.0, 1.0);
    vec4 near = _InverseViewProjection * vec4(v_world.xy, -1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, d.y * 0.5 + 0.5);
    vec3 color = Sky(_Tex, _Tint, _TexCloud, _TintCloud, uv);
#ifdef _BLEND_2_SKY
    color = mix(color, Sky(_Tex1, _Tint1, _TexCloud1, _TintCloud1, uv), clamp(_SkyBlendRate, 0.0, 1.0));
#endif
    return vec4(color, 1.0);
}
#endif
