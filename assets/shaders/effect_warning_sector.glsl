//! name Effect/WarningSector
//! transparent
//! float _OuterRadius 0.5
//! float _OuterEdgeWidth 0.5
//! float _SectorAngle 360
//! vector _FillColor 0 0 0 1
//! vector _FillEdgeColor 1 1 1 1
//! vector _OuterEdgeColor 1 1 1 1
//! float _AlphaAdjust 1
//! float _FillRange 0
//! include environment_effect.inc
// A round or fan-shaped ground warning on a unit quad: the ring from the outer radius inwards by the edge width,
// within half the angle either side of the decal's forward axis (its v), filled outwards from the ring's inner edge.
#ifdef FRAGMENT
uniform float _OuterRadius;
uniform float _OuterEdgeWidth;
uniform float _SectorAngle;
uniform vec4 _FillColor;
uniform vec4 _FillEdgeColor;
uniform vec4 _OuterEdgeColor;
uniform float _AlphaAdjust;
uniform float _FillRange;

vec4 Shade() {
    vec2 p = v_uv - vec2(0.5);
    float r = length(p);
    float inner = _OuterRadius - _OuterEdgeWidth;
    float angle = degrees(abs(atan(p.x, p.y)));
    if (r > _OuterRadius || r < inner || angle > _SectorAngle * 0.5)
        return vec4(0.0);
    vec4 colour = r - inner < _FillRange ? _FillEdgeColor : _OuterEdgeColor;
    return vec4(EffectBrightness(colour.rgb), colour.a * _AlphaAdjust);
}
#endif
