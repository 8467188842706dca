//! name Fallback
#ifdef FRAGMENT
vec4 Shade() {
    return vec4(1.0, 0.0, 1.0, 1.0);
}
#endif
