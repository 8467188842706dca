#pragma once

#include <array>
#include <cstdint>

#include "base/math/matrix4.h"
#include "runtime/graphics/pipeline/render_context.h"

namespace velk {
class Camera;
class SceneObject;
}  // namespace velk

namespace velk::Quarv::Rendering {

/// The rendering layers that mark what is drawn into the weather mask; an object's ordinary layer doesn't matter.
struct RenderingLayerMaskDef {
    static constexpr std::uint32_t Default = 1;
    static constexpr std::uint32_t WeatherMask = 32;
};

/// One camera's weather mask: a top-down depth map of what lies around it in three cascades of 128 × 128 texels,
/// 1, 2 and 4 m a texel, each redrawn when its centre drifts or its period passes, and the constants with which
/// receivers read it. Made and owned by the weather mask manager; main thread only, inside the pipeline's callbacks.
class WeatherMaskRenderer {
public:
    static constexpr int k_MaxCascades = 5;
    static constexpr int m_CascadesCount = 3;
    static constexpr int m_TextureSize = 128;
    static constexpr int k_MaskMapDepthBits = 16;
    static constexpr float m_BaseDisPerUnitHV = 1;
    static constexpr float k_UpdateSliceDistancePercent = 0.125f;
    static constexpr float k_CascadeFadeDistancePercent = 0.125f;
    static constexpr float k_PositionScale = 0.125f;
    static constexpr float k_PositionScaleInv = 8;
    static constexpr float k_MaxHeightSupportMul = 4;
    static constexpr float k_MaxHeightSupportMul2 = 8;
    static constexpr float m_BiasOffsetCoeff = 1;
    static constexpr std::array<float, k_MaxCascades> UpdateSliceTime{1, 5, 10, 30, 60};
    static constexpr const char* m_ProfilerTag = "Render Weather Mask";

    /// One cascade.
    struct MaskSliceData {
        /// Metres a texel, horizontally and vertically.
        Vector2 disPerUnitHV;
        /// Half the extent in metres.
        Vector2 halfSizeHV;
        /// Seconds since start-up when it was last drawn.
        float lastUpdateTime = 0;
        /// Snapped.
        Vector3 centerPos;
        Matrix4 viewMatrix;
        Matrix4 projectionMatrix;
        /// From a world position (x, z, y) to 0..1 across the cascade and up its slab.
        Vector3 transformMul;
        Vector3 transformAdd;
    };

    explicit WeatherMaskRenderer(std::uint32_t renderingLayerMask);
    ~WeatherMaskRenderer();
    WeatherMaskRenderer(const WeatherMaskRenderer&) = delete;
    WeatherMaskRenderer& operator=(const WeatherMaskRenderer&) = delete;

    /// Turns the mask on for this frame, (re)makes the textures, decides which cascades to redraw around `center`
    /// and culls once for them. `force` redraws all three.
    void OnBeginCameraRendering(RenderContext& context, Camera& camera, Vector3 center, bool force);
    /// Draws the flagged cascades, coarsest first, and publishes the receiver constants.
    void Execute(RenderContext& context, RenderingData& data, const Ref<Material>& material);
    void OnEndCameraRendering(RenderContext& context, Camera& camera);

    bool Setup() const { return m_CurFrameEnable; }
    static int CascadesArrayParamSize() { return m_CascadesCount; }
    bool CheckAnyRenderSliceFlag() const { return (m_RenderSliceFlag & 7) != 0; }
    /// "_WeatherMaskOn" = 0.
    static void SetWeatherMaskOff(CommandBuffer& buffer);

    void Release();
    void ReleaseRenderTexture();
    void ReleaseCamera();

    const MaskSliceData& Slice(int cascade) const { return m_MaskSliceDatas.at(static_cast<std::size_t>(cascade)); }
    int RenderSliceFlag() const { return m_RenderSliceFlag; }
    const Ref<RenderTexture>& MaskTexture() const { return m_WeatherMaskTexture; }

private:
    struct PropID {
        PropertyId weatherMaskOn{"_WeatherMaskOn"};
        PropertyId weatherMaskTexture{"_WeatherMaskTexture"};
        PropertyId weatherTransformMul{"_WeatherTransformMul"};
        PropertyId weatherTransformAdd{"_WeatherTransformAdd"};
        PropertyId weatherCascadeCenterX{"_WeatherCascadeCenterX"};
        PropertyId weatherCascadeCenterY{"_WeatherCascadeCenterY"};
        PropertyId weatherCascadeCenterZ{"_WeatherCascadeCenterZ"};
        PropertyId weatherCascadeSplitWeightsMul{"_WeatherCascadeSplitWeightsMul"};
        PropertyId weatherCascadeSplitWeightsAdd{"_WeatherCascadeSplitWeightsAdd"};
        PropertyId weatherCascadeSplitDis{"_WeatherCascadeSplitDis"};
        PropertyId weatherMaskTempTexture{"_WeatherMaskTempTexture"};
        PropertyId layerIndex{"_LayerIndex"};
        PropertyId nextLayerOffset{"_NextLayerOffset"};
    };

    void UpdateSliceBaseInfo();
    bool CheckAndCreateRenderTexture();
    void CheckAndUpdateSliceData(MaskSliceData& slice, Vector3 center, float now, int cascade, bool force);
    bool CheckNeedUpdateSliceData(const MaskSliceData& slice, Vector3 center, float now, int cascade, bool force) const;
    void CalculateSliceData(MaskSliceData& slice, Vector3 center, int cascade);
    /// `center` snapped to the next cascade's texels (the cascade's own for the coarsest), halves to even.
    static Vector3 CalculateCenterPosition(const MaskSliceData& slice, Vector3 center, int cascade);
    void CheckAndCreateCamera();
    void GetCullingResults(RenderContext& context, const MaskSliceData& slice);
    void SetupWeatherMaskReceiverConstants(CommandBuffer& buffer, Vector3 cameraPosition);

    bool m_CurFrameEnable = false;
    std::uint32_t m_RenderingLayerMask;
    Ref<RenderTexture> m_WeatherMaskTempTexture;
    Ref<RenderTexture> m_WeatherMaskTexture;
    Ref<Camera> m_WeatherMaskCamera;
    std::array<MaskSliceData, k_MaxCascades> m_MaskSliceDatas;
    std::array<Vector4, k_MaxCascades> m_MaskTransformMul;
    std::array<Vector4, k_MaxCascades> m_MaskTransformAdd;
    int m_RenderSliceFlag = 0;
    FilteringSettings m_FilteringSettings;
    std::string m_ShaderTagId = "DepthOnly";
    CullResults m_cullingResults;
    bool m_HasCullingResults = false;
    PropID m_PropID;
};

}  // namespace velk::Quarv::Rendering
