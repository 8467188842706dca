//! name Character/Skin
//! vector _PureMaskColor 0 0 0 0
//! texture _DissolveTex
//! vector _DissolveTilling 1 1 0 0
//! vector _DissolveParams 0 0 0 0
//! vector _DissolveBaseColor 0 0 0 1
//! vector _DissolveEmissionColor 0 0 0 1
//! vector _VerticleFadeParams 0 0 0 0
//! texture _WendleDitherMask2D
//! float _WendleDitherRange 0
//! texture _MainTex
//! vector _Color 1 1 1 1
//! texture _RegionMask
//! vector _MtrColorSmooth1 1 1 1 0
//! vector _MtrColorSmooth2 1 1 1 0
//! vector _MtrColorSmooth3 1 1 1 0
//! vector _MtrColorSmooth4 1 1 1 0
//! vector _TransmissionColor 0 0 0 1
//! texture _CharacterFadeTex
//! texture _CharacterFadeDissolveTex
//! float _CharacteFadePercentage 0
//! vector _CharacteFadeDissolveTillingOffset 5 5 0 0
//! vector _FadeDissolveInColor 0 0 0 0
//! vector _FadeDissolveOutColor 0 0 0 0
//! float _GlossMapScale 0.8
//! texture _MakeUpTex black
//! texture _IrisMap
//! vector _IrisMap_ST 1 1 0 0
//! vector _IrisColor 1 1 1 0
//! texture _EyebrowMap
//! vector _EyebrowMap_ST 1 1 0 0
//! vector _EyebrowColor 1 1 1 0
//! texture _EyeLinerMap
//! vector _EyeLinerMap_ST 1 1 0 0
//! vector _EyeLinerColor 1 1 1 0
//! texture _EyeShadowMap
//! vector _EyeShadowMap_ST 1 1 0 0
//! vector _EyeShadowColor 1 1 1 0
//! texture _LipGlossMap
//! vector _LipGlossMap_ST 1 1 0 0
//! vector _LipGlossColor 1 1 1 0
//! texture _BlushMap
//! vector _BlushMap_ST 1 1 0 0
//! vector _BlushColor 1 1 1 0
//! texture _FaceTattooMap
//! vector _FaceTattooMap_ST 1 1 0 0
//! vec
