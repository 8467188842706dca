//! name Hidden/PostProcess/DirectionalBlur
//! transparent
//! on-top
//! include post_streak_blur.inc
// A streak along _Direction (cos, sin of the angle, then the cross direction).
#ifdef FRAGMENT
uniform sampler2D _DirBlurTex;
uniform vec4 _Direction;

vec2 StreakAxis(vec2 uv) { return _Direction.xy; }
float StreakStrength(vec2 uv) { return 1.0; }
vec3 Coarser(vec2 uv) { return texture(_DirBlurTex, uv).rgb; }

vec4 Shade() { return StreakPass(v_uv); }
#endif
