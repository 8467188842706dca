//! name Mirror
//! texture _MirrorTex black
//! vector _Color 1 1 1 1
// A mirror: what its `CustomMirror` drew of the scene into `_MirrorTex`, at the point of the screen where the mirror is
// seen; where the reflection drew nothing (it clears to transparent black), the mirror's own `_Color`.
#ifdef FRAGMENT
uniform sampler2D _MirrorTex;
uniform vec4 _Color;
uniform mat4 _ViewProjection;

vec4 Shade() {
    vec4 clip = _ViewProjection * vec4(v_world, 1.0);
    vec2 screen = clip.xy / clip.w * 0.5 + 0.5;
    vec4 reflected = texture(_MirrorTex, screen);
    return vec4(ApplyFog(mix(_Color.rgb, reflected.rgb, reflected.a), v_world), 1.0);
}
#endif
