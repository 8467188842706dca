//! name Hidden/ShadowCaster
//! pass ShadowCaster DepthOnly
#ifdef FRAGMENT
vec4 Shade() {
    return vec4(1.0);
}
#endif
