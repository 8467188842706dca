//! name Particles/Common
//! transparent
//! texture _MainTex
//! vector _BaseColor 1 1 1 1
// Particles of effects parented to characters; dissolves and fades change only the alpha of "_BaseColor".
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _BaseColor;

vec4 Shade() {
    return texture(_MainTex, v_uv) * v_color * _BaseColor;
}
#endif
