//! name Hidden/PostProcess/ScreenUber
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
//! texture _ScreenTransTemplateTex
//! vector _ScreenTransTemplateTex_ST 1 1 0 0
//! texture _ScreenTransTex
//! vector _ScreenTransTex_ST 1 1 0 0
//! texture _ScreenTransTex2
//! vector _ScreenTransTex2_ST 1 1 0 0
//! texture _ScreenTransTex3
//! vector _ScreenTransTex3_ST 1 1 0 0
//! vector _ScreenTransColor 1 1 1 0
//! vector _ScreenTransColor2 1 1 1 0
//! vector _ScreenTransColor3 1 1 1 0
//! vector _ScreenTransColor4 1 1 1 0
//! vector _OpenEyeColor 0 0 0 0
//! vector _OpenEyeParam 2 1 0 0
//! include post_uber.inc
// The final step of post-processing with the game's screen effects after it: a transition (a colour, or up to three
// textured layers revealed in the order of a template map's red channel) and an eye-opening border.
#ifdef FRAGMENT
uniform sampler2D _ScreenTransTemplateTex;
uniform vec4 _ScreenTransTemplateTex_ST;
uniform sampler2D _ScreenTransTex;
uniform vec4 _ScreenTransTex_ST;
uniform sampler2D _ScreenTransTex2;
uniform vec4 _ScreenTransTex2_ST;
uniform sampler2D _ScreenTransTex3;
uniform vec4 _ScreenTransTex3_ST;
uniform vec4 _ScreenTransColor;
uniform vec4 _ScreenTransColor2;
uniform vec4 _ScreenTransColor3;
uniform vec4 _ScreenTransColor4;
uniform vec4 _OpenEyeColor;
// The sharpness of the lid's edge, and how far the eye is open.
uniform vec4 _OpenEyeParam;

vec4 Layer(sampler2D tex, vec4 st, vec4 tint, vec2 uv) { return texture(tex, uv * st.xy + st.zw) * tint; }

// Where the template is dark the layer shows first; at full alpha it shows everywhere.
float Revealed(float alpha, float order) { return clamp(alpha * 2.0 - order, 0.0, 1.0); }

vec3 Over(vec3 c, vec4 layer, float amount) { return mix(c, layer.rgb, clamp(amount, 0.0, 1.0)); }

vec3 Transition(vec3 c, vec2 uv) {
#if defined(_SCREENTRANS_FADE)
    c = Over(c, _ScreenTransColor, _ScreenTransColor.a);
#elif defined(_SCREENTRANS_TEXFADE)
    vec4 l1 = Layer(_ScreenTransTex, _ScreenTransTex_ST, _ScreenTransColor, uv);
    c = Over(c, l1, l1.a);
#elif defined(_SCREENTRANS_TEXFADE_TEMPLATE) || defined(_SCREENTRANS_2TEXFADE_TEMPLATE) || \
    defined(_SCREENTRANS_3TEXFADE_TEMPLATE)
    float order = texture(_ScreenTransTemplateTex, uv * _ScreenTransTemplateTex_ST.xy + _ScreenTransTemplateTex_ST.zw).r;
    vec4 l1 = Layer(_ScreenTransTex, _ScreenTransTex_ST, _ScreenTransColor, uv);
    c = Over(c, l1, Revealed(_ScreenTransColor.a, order) * (l1.a / max(_ScreenTransColor.a, 1e-4)));
#if defined(_SCREENTRANS_2TEXFADE_TEMPLATE) || defined(_SCREENTRANS_3TEXFADE_TEMPLATE)
    vec4 l2 = Layer(_ScreenTransTex2, _ScreenTransTex2_ST, _ScreenTransColor2, uv);
    c = Over(c, l2, Revealed(_ScreenTransColor2.a, order) * (l2.a / max(_ScreenTransColor2.a, 1e-4)));
#endif
#if defined(_SCREENTRANS_3TEXFADE_TEMPLATE)
    vec4 l3 = Layer(_ScreenTransTex3, _ScreenTransTex3_ST, _ScreenTransColor3, uv);
    c = Over(c, l3, Revealed(_ScreenTransColor3.a, order) * (l3.a / max(_ScreenTransColor3.a, 1e-4)));
#endif
#endif
#if defined(_SCREENTRANS_FADE) || defined(_SCREENTRANS_TEXFADE) || defined(_SCREENTRANS_TEXFADE_TEMPLATE) || \
    defined(_SCREENTRANS_2TEXFADE_TEMPLATE) || defined(_SCREENTRANS_3TEXFADE_TEMPLATE)
    c = Over(c, _ScreenTransColor4, _ScreenTransColor4.a);
#endif
    return c;
}

vec3 OpenEye(vec3 c, vec2 uv) {
#ifdef _OPEN_EYE
    // The lids close from the top and bottom towards the middle row.
    float fromMiddle = abs(uv.y - 0.5) * 2.0;
    float lid = clamp((fromMiddle - _OpenEyeParam.y) * _OpenEyeParam.x + 1.0 - _OpenEyeParam.y, 0.0, 1.0);
    c = mix(c, _OpenEyeColor.rgb, lid * _OpenEyeColor.a);
#endif
    return c;
}

vec4 Shade() { return vec4(OpenEye(Transition(UberColor(v_uv), v_uv), v_uv), 1.0); }
#endif
