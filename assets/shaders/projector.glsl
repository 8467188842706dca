//! name Projector/Projected
//! transparent
//! texture _MainTex
//! vector _Color 1 1 1 1
//! texture _CasterMap
// What a projector throws onto its receivers: its picture, `_MainTex` times `_Color`, kept where `_CasterMap` (the live
// caster map, white by default) has alpha, lit by the light probes at the projector, on the surfaces that face it.
// Outside the projector's pass (the keyword PROJECTOR_PASS_ON) it draws nothing.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _CasterMap;
uniform mat4 _ProjectorWorldToUV;
uniform vec4 _ProjectorWorldDir;
uniform vec4 _ProjectorSH;
uniform vec4 _ProjectorSHB;
uniform vec4 _GlobalGIParams;

vec4 Shade() {
#ifdef PROJECTOR_PASS_ON
    vec4 at = _ProjectorWorldToUV * vec4(v_world, 1.0);
    vec3 uv = vec3(at.xy / at.w, at.z);
    if (any(lessThan(uv, vec3(0.0))) || any(greaterThan(uv, vec3(1.0))))
        discard;
    if (dot(normalize(v_normal), _ProjectorWorldDir.xyz) >= 0.0)
        discard;
    vec4 color = texture(_MainTex, uv.xy) * _Color;
    color.a *= texture(_CasterMap, uv.xy).a;
    // Lit by the probes' constant colour and, with improved GI on, the second set's packed into the same probes, each
    // scaled by its adjustment; unlit where the scene has no probes.
    vec3 probe = _GlobalGIParams.x > 0.5 ? _ProjectorSH.rgb * _GlobalGIParams.y + _ProjectorSHB.rgb * _GlobalGIParams.z
                                         : _ProjectorSH.rgb;
    if (dot(probe, probe) > 0.0)
        color.rgb *= probe * 0.282095 * _ProjectorSH.w;
    return color;
#else
    discard;
#endif
}
#endif
