//! name Hidden/Overdraw
//! additive
//! on-top
//! vector _Color 0.1 0.04 0.02 1
#ifdef FRAGMENT
uniform vec4 _Color;

vec4 Shade() {
    return vec4(_Color.rgb, 1.0);
}
#endif
