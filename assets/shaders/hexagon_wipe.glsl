//! name UI/Hexagon Wipe
//! transparent
//! on-top
//! texture _MainTex
//! float _TimeX 1
//! float _Value 2.5
//! float _PositionX 0.5
//! float _PositionY 0.5
//! float _Radius -0.1
//! float _Progress 0
//! float _BorderSize 1
//! float _SpotSize 2.5
//! float _AlphaHexa 1
//! vector _BorderColor 0.75 0.75 1 1
//! vector _HexaColor 0 0.5 1 1
//! vector _ScreenResolution 256 256 0 0
#ifdef FRAGMENT
uniform float _TimeX, _Value, _PositionX, _PositionY, _Radius, _Progress, _BorderSize, _SpotSize, _AlphaHexa;
uniform vec4 _BorderColor, _HexaColor, _ScreenResolution;

// From one hexagon's centre to the next in its row, and to the one two rows up.
const vec2 PERIOD = vec2(1.0, 1.7320508);

// The point's offset from the nearest centre.
vec2 WithinCell(vec2 point) {
    vec2 even = mod(point, PERIOD) - PERIOD / 2.0;
    vec2 odd = mod(point - PERIOD / 2.0, PERIOD) - PERIOD / 2.0;
    return dot(even, even) < dot(odd, odd) ? even : odd;
}

vec4 Shade() {
    // A hexagon is 10 * _Value pixels of _ScreenResolution across, and stays regular in a rectangle of any shape.
    float aspect = length(vec2(dFdx(v_uv.y), dFdy(v_uv.y))) / length(vec2(dFdx(v_uv.x), dFdy(v_uv.x)));
    vec2 cells = vec2(aspect, 1.0) * _ScreenResolution.y / (10.0 * max(_Value, 0.01));
    vec2 offset = WithinCell(v_uv * cells);
    vec2 centre = v_uv - offset / cells;

    // Hexagons shrink away behind the front of the wipe; _SpotSize makes that front sharper.
    float passed = max(_Radius - distance(centre, vec2(_PositionX, _PositionY)), -_Progress * 0.8 - 0.1 - centre.x);
    float size = 1.0 - clamp(passed * 1.5 * _SpotSize, 0.0, 1.0);
    float reach = 2.0 * max(abs(offset.x), dot(abs(offset), PERIOD / 2.0));
    float pixel = 2.0 * length(fwidth(v_uv * cells));
    float border = smoothstep(-pixel / 2.0, pixel / 2.0, reach - (size - 0.1 * _BorderSize));
    float inside = size < 1.0 ? clamp((size - reach) / pixel, 0.0, 1.0) : 1.0;

    float shimmer = 0.9 + 0.1 * sin(6.0 * _TimeX + dot(centre, vec2(37.0, 59.0)));
    vec4 color = mix(vec4(_HexaColor.rgb * shimmer, _HexaColor.a), _BorderColor, border) * v_color;
    return vec4(color.rgb, color.a * _AlphaHexa * inside);
}
#endif
