/*
 * Reads the pipeline's render scales through one filter, so that no scale outside 0.1 to 2 sizes a
 * picture.
 */
#include "runtime/graphics/pipeline/render_pipeline_asset.h"

#include <algorithm>
#include <cmath>

#include "base/math/scalar.h"

namespace velk {

namespace {

// NaN would pass through the clamp, so it and the infinities become 1.
float Kept(float scale) {
    return std::isfinite(scale) ? std::clamp(scale, 0.1f, 2.0f) : 1.0f;
}

}  // namespace

int RenderPipelineAsset::ScaledSide(int side, float scale) {
    return std::max(1, Math::ToInt(Math::Round(static_cast<double>(side) * Kept(scale))));
}

float RenderPipelineAsset::CurrentRenderScale() {
    return current ? Kept(current->m_RenderScale) : 1.0f;
}

float RenderPipelineAsset::CurrentUIRenderScale() {
    return current ? Kept(current->m_UIRenderScale) : 1.0f;
}

}  // namespace velk
