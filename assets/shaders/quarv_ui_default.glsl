//! name Quarv/UI/Default
//! transparent
//! texture _MainTex
//! vector _Color 1 1 1 1
// The game's plain UI and line colour: texture, vertex colour and colour, blended, drawn in the world's depth.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;

vec4 Shade() {
    return texture(_MainTex, v_uv) * v_color * _Color;
}
#endif
