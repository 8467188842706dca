#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/math/matrix4.h"
#include "runtime/graphics/pipeline/render_context.h"
#include "runtime/scene/component.h"

namespace velk {
class Camera;
class Material;
class Mesh;
class RenderContext;
}  // namespace velk

namespace velk::Projection {

/// Rendering layers as 32 flags.
enum class RenderingLayerMask : std::uint32_t {
    Nothing = 0,
    Layer1 = 1u << 0,
    Layer2 = 1u << 1,
    Layer3 = 1u << 2,
    Layer4 = 1u << 3,
    Layer5 = 1u << 4,
    Layer6 = 1u << 5,
    Layer7 = 1u << 6,
    Layer8 = 1u << 7,
    Layer9 = 1u << 8,
    Layer10 = 1u << 9,
    Layer11 = 1u << 10,
    Layer12 = 1u << 11,
    Layer13 = 1u << 12,
    Layer14 = 1u << 13,
    Layer15 = 1u << 14,
    Layer16 = 1u << 15,
    Layer17 = 1u << 16,
    Layer18 = 1u << 17,
    Layer19 = 1u << 18,
    Layer20 = 1u << 19,
    Layer21 = 1u << 20,
    Layer22 = 1u << 21,
    Layer23 = 1u << 22,
    Layer24 = 1u << 23,
    Layer25 = 1u << 24,
    Layer26 = 1u << 25,
    Layer27 = 1u << 26,
    Layer28 = 1u << 27,
    Layer29 = 1u << 28,
    Layer30 = 1u << 29,
    Layer31 = 1u << 30,
    Layer32 = 1u << 31,
    Everything = ~0u,
};

/// Throws a material onto what lies inside a box (orthographic) or pyramid (perspective) along its object's local
/// +z. For each camera that begins it culls its receivers with a private, disabled culling camera and joins the
/// camera's projector passes; its pass draws the receivers again with a copy of its material, which gets the
/// texture-coordinate matrix "_ProjectorWorldToUV", the direction and the light probes at the projector. The frustum
/// is square in local x and y. Main thread only.
class ProjectorBase : public Component {
public:
    static constexpr float aspectRatio = 1;
    static constexpr const char* PROJECTOR_SHADER_KEYWORD = "PROJECTOR_PASS_ON";
    static constexpr const char* m_ProfilerTag = "Projector Begin Camera";

    const std::vector<std::string>& shaderTagList() const { return m_shaderTagList; }
    void SetShaderTagList(std::vector<std::string> tags);

    /// From local space to texture coordinates 0 to 1 across the frustum, with depth 0 to 1 from near to far.
    const Matrix4& localToProjectorTexcoordMatrix() const { return m_projectionMatrix; }
    Matrix4 worldToProjectorTexcoordMatrix() const;
    static Vector3 localProjectorDirection() { return {0, 0, 1}; }
    Vector3 worldProjectorDirection() const;
    std::span<const Vector3, 8> FrustumVertices() const { return m_frustumVertices; }

    void UpdateShaderTagIdList();
    /// Empty without `material`; otherwise the copy, refreshed with all of its values.
    Ref<Material> GetDuplicatedProjectorMaterial();
    static void EnableProjectorKeyword(Material& material);
    void SetupProjectorMatrix(Material& material);
    void GetDefaultDrawSettings(const Camera& camera, const Ref<Material>& material, DrawingSettings& drawingSettings,
                                FilteringSettings& filteringSettings) const;
    /// True when the kept results were culled for `camera`; the kept results are dropped in any case.
    bool GetAndResetCullingResults(const Camera& camera, CullResults& cullingResults);
    void SetProjectorFrustumVerticesToMesh(Mesh& mesh) const;
    static void StaticInitialize();

    /// To be called after the configuration was edited.
    virtual void OnValidate();

    /// The culling camera, once made.
    const Ref<Camera>& CullingCamera() const { return m_camera; }

    std::uint32_t renderingLayerMask = ~0u;
    int renderQueueLowerBound = 0;
    int renderQueueUpperBound = FilteringSettings::OPAQUE_QUEUE_MAX;
    /// Layers 0 and 12.
    std::uint32_t layersMask = 4097;
    std::uint32_t ignoreLayers = 0;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100;
    /// Half the width and height of an orthographic frustum.
    float orthographicSize = 1;
    /// The full vertical angle of a perspective frustum, in degrees.
    float fieldOfView = 60;
    bool orthographic = true;
    Ref<Material> material;

    static const std::array<int, 36> s_frustumTriangles;

protected:
    virtual const std::vector<std::string>& defaultShaderTagIdList() const = 0;
    virtual void Initialize();
    virtual void Cleanup() {}
    virtual void AddProjectorToRenderer(Camera& camera) = 0;
    virtual void OnProjectorFrustumChanged() {}
    /// What the cull gathers besides the receivers: the lights or probes that their draws are to keep.
    virtual PerObjectData CullingPerObjectData() const { return PerObjectData::None; }

    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateFrustum();
    std::uint64_t CalculateProjectorFrustumHash() const;
    bool StartCullingIfVisible(RenderContext& context, Camera& camera);
    void CheckAndCreateCamera();
    std::uint32_t CullingMaskFor(const Camera& camera) const;

    std::vector<std::string> m_shaderTagList;
    std::vector<std::string> m_shaderTagIdList;
    bool m_initialized = false;

private:
    void OnBeginCameraRendering(RenderContext& context, Camera& camera);

    Ref<Camera> m_camera;
    Ref<Material> m_copiedProjectorMaterial;
    std::array<Vector3, 8> m_frustumVertices{};
    Matrix4 m_projectionMatrix;
    std::uint64_t m_projectorFrustumHash = 0;
    CullResults m_cullingResult;
    Ref<Camera> m_curRenderingCamera;
    bool m_subscribed = false;

    static inline int s_worldToUVId = -1;
    static inline int s_worldDirId = -1;
    static inline int s_shId = -1;
    static inline int s_shbId = -1;
};

}  // namespace velk::Projection
