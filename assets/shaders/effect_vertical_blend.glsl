//! name Effect/VerticalBlend
//! transparent
//! texture _MainTex
//! vector _Color 1 1 1 1
//! texture _DissolveTex grey
//! vector _VerticleUVParam 0 0 0 0
//! vector _VerticleUVBasePos 0 0 0 0
//! float _VertAS 0
//! float _VertAD 0.1
//! float _VertDS 0
//! float _VertDD 0.1
// The material that takes a model's place behind the vertical sweep of a material blend. "_VerticleUVParam" holds
// the multiply-add pairs that turn the model's x and height into 0 to 1 across it (x and z, y and w), the sweep's
// place taken off w; "_VerticleUVBasePos" is the place that heights are measured from in the world when its w is 1,
// else they are the model's own. Past the sweep the material fades in over "_VertAD" from "_VertAS", and its
// dissolve pattern gives way over "_VertDD" from "_VertDS".
#ifdef FRAGMENT
uniform mat4 _LocalToWorld;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform sampler2D _DissolveTex;
uniform vec4 _VerticleUVParam;
uniform vec4 _VerticleUVBasePos;
uniform float _VertAS;
uniform float _VertAD;
uniform float _VertDS;
uniform float _VertDD;

vec4 Shade() {
    vec3 local = (inverse(_LocalToWorld) * vec4(v_world, 1.0)).xyz;
    vec3 at = mix(local, v_world - _VerticleUVBasePos.xyz, _VerticleUVBasePos.w);
    // How far the sweep has passed this height: below 0 the model still shows.
    float passed = at.y * _VerticleUVParam.y + _VerticleUVParam.w;
    vec2 across = vec2(at.x * _VerticleUVParam.x + _VerticleUVParam.z, passed);
    if (clamp((passed - _VertDS) / max(_VertDD, 0.0001), 0.0, 1.0) < texture(_DissolveTex, across).r)
        discard;
    vec4 color = texture(_MainTex, v_uv) * v_color * _Color;
    color.a *= clamp((passed - _VertAS) / max(_VertAD, 0.0001), 0.0, 1.0);
    return vec4(ApplyFog(color.rgb, v_world), color.a);
}
#endif
