//! name Hidden/LensFlare
//! additive
//! on-top
//! vertex
//! texture _MainTex
//! vector _Color 1 1 1 1
//! float _Soft 1
//! vector _FlareLight 0.5 0.5 0 0
// One element of a lens flare, placed straight in the picture's -1 to 1 by its matrix. It fades by how much of the
// light's point the camera's depth hides: x, y of `_FlareLight` are that point from 0 to 1, z the depth that must be
// reached there for the light to show.
#ifdef VERTEX
vec4 VertexWorld(inout vec3 normal, inout vec4 color) {
    return _LocalToWorld * vec4(a_position, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Soft;
uniform vec4 _FlareLight;
uniform highp sampler2D _CameraDepthTexture;

float LightShows() {
    vec2 texel = 1.0 / vec2(textureSize(_CameraDepthTexture, 0));
    float shown = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            vec2 uv = _FlareLight.xy + vec2(x, y) * texel * 2.0;
            shown += texture(_CameraDepthTexture, uv).r >= _FlareLight.z ? 1.0 : 0.0;
        }
    return shown / 9.0;
}

vec4 Shade() {
    vec4 color = texture(_MainTex, v_uv) * _Color;
    if (_Soft > 0.5) {
        float r = length(v_uv - 0.5) * 2.0;
        color.a *= clamp(1.0 - r, 0.0, 1.0) * clamp(1.0 - r, 0.0, 1.0);
    }
    color.rgb *= color.a * LightShows();
    return vec4(color.rgb, 1.0);
}
#endif
