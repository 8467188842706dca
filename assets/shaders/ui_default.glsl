//! name UI/Default
//! transparent
//! on-top
//! texture _MainTex
//! vector _Color 1 1 1 1
//! vector _GrayColor 1 1 1 1
//! float _Cutoff 0
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _GrayColor;
uniform float _Cutoff;

vec4 Shade() {
    vec4 color = texture(_MainTex, v_uv) * v_color * _Color;
#ifdef UI_GREY
    color.rgb = dot(color.rgb, vec3(0.299, 0.587, 0.114)) * _GrayColor.rgb;
#endif
    if (color.a < _Cutoff)
        discard;
    return color;
}
#endif
