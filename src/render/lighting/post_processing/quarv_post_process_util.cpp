/*
 * Inverts a placement on the screen into the transform that samples the texture there. The
 * fixed-aspect overloads only correct the x scale and then share the basic conversion.
 */
#include "render/lighting/post_processing/quarv_post_process_util.h"

#include <algorithm>

#include "runtime/graphics/resources/texture.h"

namespace velk {
namespace {

float AwayFromZero(float scale) {
    return scale < 0 ? std::min(-0.001f, scale) : std::max(0.001f, scale);
}

}  // namespace

// Solves uv = origin + (p - origin - offset) / scale for tiling and offset. With scale 0.5, offset
// 0 and origin 0.5 this gives tiling 2 and offset -0.5, so screen 0.25 to 0.75 maps to uv 0 to 1.
Vector4 QuarvPostProcessUtil::ScaleOffsetToTillingOffset(Vector4 st, Vector2 origin) {
    const float sx = AwayFromZero(st.x);
    const float sy = AwayFromZero(st.y);
    return {1 / sx, 1 / sy, origin.x - (origin.x + st.z) / sx, origin.y - (origin.y + st.w) / sy};
}

Vector4 QuarvPostProcessUtil::ScaleOffsetToTillingOffsetFixedAspect(Vector4 st, Vector2 origin, float srcAspect,
                                                                    float dstAspect) {
    st.x *= srcAspect / std::max(0.001f, dstAspect);
    return ScaleOffsetToTillingOffset(st, origin);
}

Vector4 QuarvPostProcessUtil::ScaleOffsetToTillingOffsetFixedAspect(Vector4 st, Vector2 origin, float srcW, float srcH,
                                                                    float dstW, float dstH) {
    // The ratio of the two aspects as a single fraction: 512x512 on 1920x1080 multiplies x by
    // 0.5625. The lower bound of 1 avoids dividing by zero for empty sizes.
    st.x *= srcW * dstH / std::max(1.0f, srcH * dstW);
    return ScaleOffsetToTillingOffset(st, origin);
}

Vector4 QuarvPostProcessUtil::ScaleOffsetToTillingOffsetFixedAspect(const Ref<Texture>& texture, bool keepAspect,
                                                                    Vector4 st, Vector2 origin, float dstW,
                                                                    float dstH) {
    if (!texture)
        return {1, 1, 0, 0};
    if (keepAspect)
        st.x *=
            static_cast<float>(texture->Width()) * dstH / std::max(1.0f, static_cast<float>(texture->Height()) * dstW);
    return ScaleOffsetToTillingOffset(st, origin);
}

}  // namespace velk
