//! name Hidden/PostProcess/ScreenOverlay
//! two-sided
//! on-top
//! texture _MainTex
// A material for the full-screen overlay: its texture tinted by the quad's colour over the picture so far, which it
// reads as _CameraOpaqueTexture (black when _GlobalNoOpaqueTex is set).
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _CameraOpaqueTexture;
uniform float _GlobalNoOpaqueTex;

vec4 Shade() {
    vec2 screen = v_world.xy * 0.5 + 0.5;
    vec3 under = _GlobalNoOpaqueTex > 0.5 ? vec3(0.0) : texture(_CameraOpaqueTexture, screen).rgb;
    vec4 over = texture(_MainTex, v_uv) * v_color;
    return vec4(mix(under, over.rgb, over.a), 1.0);
}
#endif
