//! name Quarv/Particles/Common UI
//! transparent
//! on-top
//! texture _MainTex
//! vector _Color 1 1 1 1
//! vector _ClipRect 0 0 0 0
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ClipRect;

vec4 Shade() {
    vec4 color = texture(_MainTex, v_uv) * v_color * _Color;
#ifdef UI_CLIP_RECT
    if (!Inside(v_world.xy, _ClipRect))
        discard;
#endif
    return color;
}
#endif
