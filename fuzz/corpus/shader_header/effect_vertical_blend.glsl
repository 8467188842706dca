//! name Effect/VerticalBlend
//! transparent
//! texture _MainTex
//! vector _Color 1 1 1 1
//! texture _DissolveTex grey
//! vector _VerticleUVParam 0 0 0 0
//! vector _VerticleUVBasePos 0 0 0 0
//! float _VertAS 0
//! float _VertAD 0.1
//! float _VertDS 0
//! float _VertDD 0.1
