//! name Skybox/Procedural
//! vector _SkyColor 0.35 0.55 0.9 1
//! vector _HorizonColor 0.8 0.85 0.9 1
//! vector _GroundColor 0.35 0.33 0.3 1
//! float _Exposure 1
//! float _SunSize 0.04
//! texture _Faces
//! float _HasFaces 0
//! include lighting.inc
#ifdef FRAGMENT
uniform mat4 _InverseViewProjection;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _Exposure;
uniform float _SunSize;
uniform highp sampler2DArray _Faces;
uniform float _HasFaces;

vec4 Shade() {
    // The quad covers the screen: its points are in clip space.
    vec4 far = _InverseViewProjection * vec4(v_world.xy, 1.0, 1.0);
    vec4 near = _InverseViewProjection * vec4(v_world.xy, -1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
    if (_HasFaces > 0.5)
        return vec4(FaceColor(_Faces, direction) * _Exposure, 1.0);
    float up = direction.y;
    vec3 color = up > 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, pow(up, 0.5))
                          : mix(_HorizonColor.rgb, _GroundColor.rgb, pow(-up, 0.3));
    // The sun, where the brightest directional light comes from.
    if (_LightPosition[0].w < 0.5 && dot(_LightPosition[0].xyz, _LightPosition[0].xyz) > 0.0) {
        float toward = dot(direction, normalize(_LightPosition[0].xyz));
        color += _LightColor[0].rgb * smoothstep(1.0 - _SunSize * 0.5, 1.0 - _SunSize * 0.4, toward);
    }
    return vec4(color * _Exposure, 1.0);
}
#endif
