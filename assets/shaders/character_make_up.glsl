//! name Hidden/Character/MakeUp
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
// The face's make-up layers, each placed on the face texture by its scale-offset (the tattoo also turned and
// scaled), laid over each other into one picture of the face: the colour that they leave in rgb, premultiplied, and
// in a how much of the face shows through. "Character/Skin" under "_MAKEUP_ON" reads it as "_MakeUpTex".
#ifdef FRAGMENT
uniform sampler2D _IrisMap;
uniform vec4 _IrisMap_ST;
uniform vec4 _IrisColor;
uniform sampler2D _EyebrowMap;
uniform vec4 _EyebrowMap_ST;
uniform vec4 _EyebrowColor;
uniform sampler2D _EyeLinerMap;
uniform vec4 _EyeLinerMap_ST;
uniform vec4 _EyeLinerColor;
uniform sampler2D _EyeShadowMap;
uniform vec4 _EyeShadowMap_ST;
uniform vec4 _EyeShadowColor;
uniform sampler2D _LipGlossMap;
uniform vec4 _LipGlossMap_ST;
uniform vec4 _LipGlossColor;
uniform sampler2D _BlushMap;
uniform vec4 _BlushMap_ST;
uniform vec4 _BlushColor;
uniform sampler2D _FaceTattooMap;
uniform vec4 _FaceTattooMap_ST;
uniform vec4 _FaceTattooColor;
uniform float _EyeShadowSmooth;
uniform float _LipGlossSmooth;
uniform float _FaceTattooSmooth;
uniform vec4 _FaceTattooTransformRS;
uniform vec4 _FaceTattooTransformT;
uniform float _FaceTattooSparkle;

// The layer over what lies below: its colour where it covers, and less of the face showing through.
void Over(inout vec4 made, sampler2D map, vec4 scaleOffset, vec4 tint, vec2 uv) {
    vec2 at = uv * scaleOffset.xy + scaleOffset.zw;
    vec2 inside = step(vec2(0.0), at) * step(at, vec2(1.0));
    vec4 texel = texture(map, at);
    float cover = texel.a * tint.a * inside.x * inside.y;
    made = vec4(made.rgb * (1.0 - cover) + texel.rgb * tint.rgb * cover, made.a * (1.0 - cover));
}

vec4 Shade() {
    vec4 made = vec4(0.0, 0.0, 0.0, 1.0);
    Over(made, _IrisMap, _IrisMap_ST, _IrisColor, v_uv);
    Over(made, _EyebrowMap, _EyebrowMap_ST, _EyebrowColor, v_uv);
    Over(made, _EyeLinerMap, _EyeLinerMap_ST, _EyeLinerColor, v_uv);
    Over(made, _EyeShadowMap, _EyeShadowMap_ST, _EyeShadowColor, v_uv);
    Over(made, _LipGlossMap, _LipGlossMap_ST, _LipGlossColor, v_uv);
    Over(made, _BlushMap, _BlushMap_ST, _BlushColor, v_uv);
    // The tattoo is turned and scaled: its rows, then its translation.
    vec2 tattoo = vec2(dot(_FaceTattooTransformRS.xy, v_uv), dot(_FaceTattooTransformRS.zw, v_uv)) +
                  _FaceTattooTransformT.xy;
    Over(made, _FaceTattooMap, vec4(1.0, 1.0, 0.0, 0.0), _FaceTattooColor, tattoo);
    return made;
}
#endif
