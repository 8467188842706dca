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
//! texture _BumpMap normal
//! vector _UVSets 0 0 0 0
//! float _BumpScale 1
//! texture _OcclusionMap
//! float _OcclusionStrength 1
//! texture _MetallicGlossMap
//! float _Metallic 0
//! float _Glossiness 0
//! texture _EmissionMap
//! vector _EmissionColor 0 0 0 1
//! float _Cutoff 0.5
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
//! vector _FaceTattooColor 1 1 1 0
//! float _EyeShadowSmooth 0
//! float _LipGlossSmooth 0
//! float _FaceTattooSmooth 0
//! vector _FaceTattooTransformRS 1 0 0 1
//! vector _FaceTattooTransformT 0 0 0 0
//! float _FaceTattooSparkle 0
//! texture _SparkleMask
//! texture _SparkleMap
//! float _SparkleTilling 16
//! vector _SparkleChannels 0 0 0 0
//! vector _SparkleColor 4 4 4 1
//! float _SparkleSmooth 0.5
//! pass Forward ShadowCaster DepthOnly PlanarShadow
//! define NO_LIGHT_MAP
//! include environment_skin.inc
//! include environment_character.inc
//! include lighting.inc
//! include character.inc
// Skin and cloth of a character, with the normal map of "_NORMALMAP", its occlusion and the emission of "_EMISSION"
// as "Standard" has them, and the cut-out of "_ALPHATEST_ON". The region mask's channels weigh the four colour regions, whose w is their
// smoothness, to which "_Glossiness" adds; "_METALLIC_ROUGHNESS" takes occlusion, roughness and metal from the red,
// green and blue of one map in place of the occlusion map, at the occlusion's texture coordinates; light passing through thin skin takes the transmission colour. With "_MAKEUP_ON" it is a face, with
// its make-up layers in face texture space: the material holds them, and "_MakeUpTex" is the picture that
// "Hidden/Character/MakeUp" lays them together into.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
// The set of texture coordinates of the main texture, the normal map, the occlusion and the emission.
uniform vec4 _UVSets;
uniform sampler2D _BumpMap;
uniform float _BumpScale;
#ifdef _METALLIC_ROUGHNESS
uniform sampler2D _MetallicGlossMap;
#else
uniform sampler2D _OcclusionMap;
#endif
uniform float _OcclusionStrength;
uniform float _Metallic;
uniform float _Glossiness;
uniform sampler2D _EmissionMap;
uniform vec4 _EmissionColor;
uniform float _Cutoff;
uniform sampler2D _RegionMask;
uniform vec4 _MtrColorSmooth1;
uniform vec4 _MtrColorSmooth2;
uniform vec4 _MtrColorSmooth3;
uniform vec4 _MtrColorSmooth4;
uniform vec4 _TransmissionColor;

#ifdef _MAKEUP_ON
uniform sampler2D _MakeUpTex;
uniform sampler2D _SparkleMask;
uniform sampler2D _SparkleMap;
uniform float _SparkleTilling;
uniform vec4 _SparkleChannels;
uniform vec4 _SparkleColor;
uniform float _FaceTattooSparkle;

// The layers, laid together on the face texture when the make-up is written: their colour, and in a how much of
// the face shows through.
vec3 MakeUp(vec3 base) {
    vec4 made = texture(_MakeUpTex, v_uv);
    return base * made.a + made.rgb;
}

vec3 Sparkle() {
    float sparkle = dot(texture(_SparkleMask, v_uv), _SparkleChannels) + _FaceTattooSparkle;
    return texture(_SparkleMap, v_uv * _SparkleTilling).rgb * _SparkleColor.rgb * _SparkleColor.a *
           clamp(sparkle, 0.0, 1.0) * 0.1;
}
#endif

#ifdef ALBEDO_FADE_ON
uniform sampler2D _CharacterFadeTex;
uniform sampler2D _CharacterFadeDissolveTex;
uniform float _CharacteFadePercentage;
uniform vec4 _CharacteFadeDissolveTillingOffset;
uniform vec4 _FadeDissolveInColor;
uniform vec4 _FadeDissolveOutColor;

vec3 AlbedoFade(vec3 base) {
    float pattern = texture(_CharacterFadeDissolveTex, v_uv * _CharacteFadeDissolveTillingOffset.xy +
                                                           _CharacteFadeDissolveTillingOffset.zw).r;
    float edge = _CharacteFadePercentage - pattern;
    vec3 faded = mix(base, texture(_CharacterFadeTex, v_uv).rgb, step(0.0, edge));
    vec4 rim = edge >= 0.0 ? _FadeDissolveInColor : _FadeDissolveOutColor;
    return mix(faded, rim.rgb, rim.a * step(abs(edge), 0.05));
}
#endif

vec4 Shade() {
    vec4 albedo = texture(_MainTex, UvSet(_UVSets.x)) * v_color * _Color;
    vec4 regions = texture(_RegionMask, v_uv);
    regions /= max(1.0, dot(regions, vec4(1.0)));
    vec4 tint = regions.r * _MtrColorSmooth1 + regions.g * _MtrColorSmooth2 + regions.b * _MtrColorSmooth3 +
                regions.a * _MtrColorSmooth4 + (1.0 - dot(regions, vec4(1.0))) * vec4(1.0, 1.0, 1.0, 0.0);
    albedo.rgb *= tint.rgb;
#ifdef ALBEDO_FADE_ON
    albedo.rgb = AlbedoFade(albedo.rgb);
#endif
#ifdef _MAKEUP_ON
    albedo.rgb = MakeUp(albedo.rgb);
#endif
#ifdef _ALPHATEST_ON
    if (albedo.a < _Cutoff)
        discard;
#endif
#ifdef _METALLIC_ROUGHNESS
    vec4 metalMap = texture(_MetallicGlossMap, UvSet(_UVSets.z));
    float occlusion = metalMap.r;
    float smoothness = 1.0 - (1.0 - _Glossiness) * metalMap.g;
    float metallic = _Metallic * metalMap.b;
#else
    float occlusion = texture(_OcclusionMap, UvSet(_UVSets.z)).r;
    float smoothness = _Glossiness;
    float metallic = _Metallic;
#endif
    Surface s = CharacterSurface(albedo, clamp(tint.w + smoothness, 0.0, 1.0));
    s.metallic = metallic;
#ifdef _NORMALMAP
    s.normal = PerturbNormal(s.normal, UnpackNormal(texture(_BumpMap, UvSet(_UVSets.y)), _BumpScale));
#endif
    s.occlusion = mix(1.0, occlusion, _OcclusionStrength);
    // Light that comes through from behind.
    s.emission = _TransmissionColor.rgb * (1.0 - _TransmissionColor.a) * max(dot(-s.normal, ViewDirection()), 0.0);
#ifdef _EMISSION
    s.emission += texture(_EmissionMap, UvSet(_UVSets.w)).rgb * _EmissionColor.rgb;
#endif
#ifdef _MAKEUP_ON
    s.emission += Sparkle();
#endif
    return Character(s);
}
#endif
