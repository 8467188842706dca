//! name Hidden/Clouds/SimpleTransparent
//! transparent
//! texture _MainTex
//! vector _Color 1 1 1 1
//! float maxClipZ 1000
// The cloud plane: its cloud texture tinted by _Color, fading out towards the far clip distance along the view.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float maxClipZ;

vec4 Shade() {
    vec4 c = texture(_MainTex, v_uv) * _Color;
    float far = clamp(1.0 - length(v_world - _CameraPosition.xyz) / max(maxClipZ, 1.0), 0.0, 1.0);
    return vec4(c.rgb, c.a * far);
}
#endif
