//! name Projector/FrustumStencil
//! transparent
//! on-top
//! stencil always _ProjectorStencilRef _ProjectorStencilMask replace
// A projector's stencil material, drawn over its frustum's faces: it changes no colour and sets the bit that the
// projector gives it in `_ProjectorStencilRef` and `_ProjectorStencilMask` wherever the frustum covers the screen.
#ifdef FRAGMENT
vec4 Shade() {
    return vec4(0.0);
}
#endif
