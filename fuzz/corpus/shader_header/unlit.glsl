//! name Unlit
//! texture _MainTex
//! vector _Color 1 1 1 1
//! vector _MainTex_ST 1 1 0 0
