//! name Hidden/PostProcess/Uber
//! texture _MainTex
//! float _Exposure 1
//! float _AutoExposure 0
//! vector _AutoExposureParams 0 -6 6 0
//! vector _ColorFilter 1 1 1 1
//! vector _ColorParams 0 0 0 0
//! float _Tonemap 0
//! vector _BloomParams 0 0 0 0
//! vector _BloomTint 1 1 1 1
//! vector _VignetteColor 0 0 0 1
//! vector _VignetteParams 0.5 0.5 0 0.2
//! vector _VignetteShape 0 1 0 0
//! include post_uber.inc
// The final step of post-processing: exposure, bloom, colour adjustments, tone mapping and vignette, in that order.
#ifdef FRAGMENT
vec4 Shade() { return vec4(UberColor(v_uv), 1.0); }
#endif
