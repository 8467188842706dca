//! name Hidden/PostProcess/Bloom
//! texture _MainTex
//! vector _BloomThreshold 0.9 0 0 0
//! vector _TexelSize 0 0 0 0
