#pragma once

#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {

class Texture;

/// Turns a texture's placement on the screen, as scale (x, y) and offset (z, w) about an origin, into the tiling
/// (x, y) and offset (z, w) that sample it there. Scales nearer zero than 0.001 count as 0.001, keeping their sign.
struct QuarvPostProcessUtil {
    static constexpr Vector2 OriginCenter{0.5f, 0.5f};
    static constexpr Vector2 OriginStart{0, 0};

    static Vector4 ScaleOffsetToTillingOffset(Vector4 st, Vector2 origin);
    /// The x scale is first multiplied by `srcAspect / dstAspect`, so the texture keeps its shape.
    static Vector4 ScaleOffsetToTillingOffsetFixedAspect(Vector4 st, Vector2 origin, float srcAspect, float dstAspect);
    static Vector4 ScaleOffsetToTillingOffsetFixedAspect(Vector4 st, Vector2 origin, float srcW, float srcH, float dstW,
                                                         float dstH);
    /// (1, 1, 0, 0) without a texture; without `keepAspect` the texture stretches over the destination.
    static Vector4 ScaleOffsetToTillingOffsetFixedAspect(const Ref<Texture>& texture, bool keepAspect, Vector4 st,
                                                         Vector2 origin, float dstW, float dstH);
};

}  // namespace velk
