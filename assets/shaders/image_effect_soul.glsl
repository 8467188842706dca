//! name ZoE/ImageEffect/Soul
//! texture _MainTex
//! vector _Color 0.55 0.75 1 1
// The spirit look: the picture in pale blue greys, lighter towards the middle.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;

vec4 Shade() {
    vec3 c = texture(_MainTex, v_uv).rgb;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    float glow = 1.0 - length(v_uv - 0.5) * 0.6;
    return vec4(clamp(vec3(grey) * _Color.rgb * glow + 0.08, 0.0, 1.0), 1.0);
}
#endif
