//! name Standard
//! pass Forward ShadowCaster DepthOnly
//! texture _MainTex
//! vector _MainTex_ST 1 1 0 0
//! vector _Color 1 1 1 1
//! texture _BumpMap normal
//! vector _UVSets 0 0 0 0
//! float _BumpScale 1
//! texture _MetallicGlossMap
//! float _Metallic 0
//! float _Glossiness 0.5
//! float _MetallicGlossUVSet 0
//! texture _OcclusionMap
//! float _OcclusionStrength 1
//! texture _EmissionMap
//! vector _EmissionColor 0 0 0 1
//! float _Cutoff 0.5
//! float _Alpha 1
//! float _GroundFadeHeight 0.5
//! include lighting.inc
//! include weather.inc
//! include snow.inc
//! include ground_fade.inc
//! include standard.inc
