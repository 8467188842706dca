//! name Unlit/Color
//! vector _Color 1 1 1 1
//! two-sided
// One flat colour, whatever the vertices and the light say.
#ifdef FRAGMENT
uniform vec4 _Color;

vec4 Shade() {
    return _Color;
}
#endif
