//! name TerrainColorProjection/Depth2Wp
//! texture _MainTex
//! float _Range 1
//! float _MinHeight 0
// From the distances of a top-down view of the terrain to its heights: (world y - `_MinHeight`) / `_Range`, from 0 to
// 1, in two 8-bit channels: red the coarse part, green what is left of it times 255.
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform mat4 _Test_Camera_I_VP_Matrix;
uniform float _Range;
uniform float _MinHeight;

vec4 Shade() {
    vec2 ndc = v_uv * 2.0 - 1.0;
    vec4 nearPoint = _Test_Camera_I_VP_Matrix * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = _Test_Camera_I_VP_Matrix * vec4(ndc, 1.0, 1.0);
    vec3 from = nearPoint.xyz / nearPoint.w;
    vec3 along = normalize(farPoint.xyz / farPoint.w - from);
    vec3 world = from + along * texture(_MainTex, v_uv).r;
    float h = clamp((world.y - _MinHeight) / max(_Range, 1e-6), 0.0, 1.0);
    float coarse = floor(h * 255.0) / 255.0;
    return vec4(coarse, (h - coarse) * 255.0, 0.0, 1.0);
}
#endif
