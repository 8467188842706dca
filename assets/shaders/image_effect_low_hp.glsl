//! name ZoE/ImageEffect/LowHP
//! texture _MainTex
//! vector _Color 0.8 0.05 0.05 1
//! float _Intensity 0.6
// Low health: the picture loses its colour and a red rim closes in from the edges.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Intensity;

vec4 Shade() {
    vec3 c = texture(_MainTex, v_uv).rgb;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(c, vec3(grey), _Intensity * 0.5);
    vec2 d = (v_uv - 0.5) * 2.0;
    float rim = clamp(dot(d, d) - 0.4, 0.0, 1.0) * _Intensity;
    return vec4(mix(c, _Color.rgb, rim), 1.0);
}
#endif
