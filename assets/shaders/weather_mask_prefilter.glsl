//! name Hidden/Weather/MaskPrefilter
// Turns a cascade's top-down depth into the weather mask: red is the height of the highest surface in the cascade's
// slab, from 0 at its bottom to 1 at its top, and green is 1 where anything was drawn. Pass 0 is the coarsest
// cascade, pass 1 the finer ones.
#ifdef FRAGMENT
uniform highp sampler2DArray _WeatherMaskTempTexture;
uniform int _LayerIndex;

vec4 Shade() {
    float depth = texture(_WeatherMaskTempTexture, vec3(v_uv, float(_LayerIndex))).r;
    float covered = depth < 1.0 ? 1.0 : 0.0;
    return vec4(covered * (1.0 - depth), covered, 0.0, 1.0);
}
#endif
