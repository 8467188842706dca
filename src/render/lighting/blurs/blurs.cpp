/*
 * Holds the layer tables that shape each blur's pyramid and hands rendering to one of three
 * renderers chosen by blur type. The tables are read by the renderers, which keep only spans over
 * them, while the parameter values travel with the `Blurs` object passed into each `Render` call.
 */
#include "render/lighting/blurs/blurs.h"

#include "render/lighting/blurs/layer_renderer.h"

namespace velk {

// In each row `blendMin` equals `max`, so a layer starts giving way just where its kind 0 blur
// ends. The last `max2`, 282.93, also caps the radius in `CalculateMaxRadius`.
const std::array<LayerDef, 6> Blurs::s_DefaultLayerDefs = {{
    {0, 0, 0, 0, 1, 1, 1, 0, 3, true, false},
    {1, 3, 3, 3, 1, 1, 1, 3, 7, true, false},
    {5, 9, 18.31f, 32.74f, 1, 1, 1, 9, 17, true, false},
    {13, 21, 39.63f, 68.48f, 1, 1, 1, 21, 37, true, false},
    {29, 45, 82.26f, 139.96f, 1, 1, 1, 45, 77, true, false},
    {61, 93, 167.52f, 282.93f, 1, 1, 1, 93, 157, true, false},
}};

// Layer 2 hands on as kind 1, so its ramp starts at 80, next to `max1` 80.37, and not at `max`.
const std::array<LayerDef, 4> LayerRendererDirectionalBlur::s_DirLayerDefs = {{
    {0, 0, 0, 0, 1, 1, 1, 0, 3, true, false},
    {1, 3, 3, 3, 1, 1, 1, 3, 9, true, false},
    {5, 20.71f, 80.37f, 304, 1, 3.8f, 14.24f, 80, 92, true, true},
    {84.37f, 308, 1157.32f, 1157.32f, 7.12f, 27.04f, 27.04f, 1157, 1200, true, true},
}};

const std::array<LayerDef, 4> LayerRendererDirectionalBlur::s_DirLayerDefsA = {{
    {0, 0, 0, 0, 1, 1, 1, 0, 1, true, false},
    {1, 1, 1, 1, 1, 1, 1, 1, 3, true, false},
    {3, 3, 3, 7, 1, 1, 1, 3, 7, true, true},
    {7, 7, 24.5f, 24.5f, 1, 1, 1, 7, 13, true, true},
}};

using LPI = LayerRendererDirBlurCommon::LPI;
// Indexed by layer, then kind. Layer 1 fills only kind 0, the one kind `CalculateRenderLayerInfo`
// gives it.
const std::array<LayerRendererDirBlurCommon::DLI, 4> LayerRendererDirectionalBlur::s_DirLayerInfos = {{
    {},
    {{LPI{false, 1, {0}}, LPI{}, LPI{}}},
    {{LPI{false, 1, {2}}, LPI{false, 2, {2, 3}}, LPI{true, 4, {5, 3, 3, 3}}}},
    {{LPI{false, 1, {2}}, LPI{true, 3, {6, 3, 3}}, LPI{true, 3, {6, 3, 3}}}},
}};

Blurs::Blurs() {
    AddParameters({&blurType, &strength, &maxRadius, &blurStrengthMap1, &blurStrengthMap1Strength,
                   &blurStrengthMap1ScaleOffset, &blurStrengthMap1KeepAspect, &blurStrengthMap2,
                   &blurStrengthMap2Strength, &blurStrengthMap2ScaleOffset, &blurStrengthMap2KeepAspect,
                   &blurDirectionAngle, &radialBlurCenterPos, &radialBlurClearRadius, &radialBlurTransitionRadius,
                   &radialBlurOffsetPercent});
    m_Renderers[0] = std::make_unique<LayerRendererBlur>();
    m_Renderers[1] = std::make_unique<LayerRendererDirectionalBlur>();
    m_Renderers[2] = std::make_unique<LayerRendererRadialBlur>();
}

Blurs::~Blurs() = default;

bool Blurs::Render(RenderParams& params, RenderingData& renderingData) {
    const int type = static_cast<int>(blurType.Value());
    // Keeps `type - 1` within the three renderers, 0 to 2.
    if (type < 1 || type > 3)
        return false;
    return m_Renderers[static_cast<std::size_t>(type - 1)]->Render(params, renderingData, *this);
}

RenderTextureFormat Blurs::SelectFormat(RenderTextureFormat primary, RenderTextureFormat secondary) {
    if (RenderTexture::SupportsFormat(primary))
        return primary;
    if (RenderTexture::SupportsFormat(secondary))
        return secondary;
    return RenderTextureFormat::Default;
}

}  // namespace velk
