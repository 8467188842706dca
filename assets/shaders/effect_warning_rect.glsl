//! name Effect/WarningRect
//! transparent
//! float _ULength 0.5
//! float _VLength 0.5
//! float _EdgeWidth 0
//! float _FillCenter 0
//! vector _FillEdgeColor 1 1 1 1
//! vector _OuterEdgeColor 1 1 1 1
//! float _AlphaAdjust 1
//! float _FillRange 0
//! include environment_effect.inc
// A rectangular ground warning on a unit quad: half extents u and v about the centre, an outer edge, and a fill that
// grows along v from the near side, or from the centre line outwards.
#ifdef FRAGMENT
uniform float _ULength;
uniform float _VLength;
uniform float _EdgeWidth;
uniform float _FillCenter;
uniform vec4 _FillEdgeColor;
uniform vec4 _OuterEdgeColor;
uniform float _AlphaAdjust;
uniform float _FillRange;

vec4 Shade() {
    vec2 p = abs(v_uv - vec2(0.5));
    if (p.x > _ULength || p.y > _VLength)
        return vec4(0.0);
    float filled = _FillCenter > 0.5 ? p.y : v_uv.y - 0.5 + _VLength;
    float reach = _FillCenter > 0.5 ? _FillRange : 2.0 * _FillRange;
    bool edge = _ULength - p.x < _EdgeWidth || _VLength - p.y < _EdgeWidth;
    vec4 colour = !edge && filled < reach ? _FillEdgeColor : _OuterEdgeColor;
    return vec4(EffectBrightness(colour.rgb), colour.a * _AlphaAdjust);
}
#endif
