//! name Hidden/PostProcess/Depth
//! pass DepthOnly
// Writes each fragment's distance along the camera's view, for the passes that read "_CameraDepthTexture".
#ifdef FRAGMENT
uniform vec4 _CameraForward;

vec4 Shade() {
    return vec4(dot(v_world - _CameraPosition.xyz, _CameraForward.xyz));
}
#endif
