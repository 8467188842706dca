/*
 * Prepares a projector for each camera that begins: refreshes its frustum if the settings changed,
 * culls the receivers and, if a cull ran, hands itself to the subclass through
 * AddProjectorToRenderer. The cull results wait in a member, tagged with their camera, until
 * GetAndResetCullingResults takes them. The drawing side then combines the duplicated material,
 * the projector matrix and the default draw settings. OnEnable and OnDisable bracket all this by
 * subscribing to and leaving the pipeline's camera event.
 */
#include "render/lighting/projection/projector_base.h"

#include <bit>
#include <cmath>

#include "render/lighting/probes/light_probe_utility.h"
#include "render/lighting/projection/terrain_instancing_handler.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::Projection {
namespace {

/// The projection that the frustum is made from, in a view that looks along -z with clip depth -1 to 1.
Matrix4 FrustumProjection(bool orthographic, float size, float fieldOfView, float near, float far) {
    Matrix4 m;
    const float depth = far - near;
    if (orthographic) {
        // Left and right, bottom and top are swapped, which turns the picture round as the projector sees it.
        m(0, 0) = -1 / size;
        m(1, 1) = -1 / size;
        m(2, 2) = -2 / depth;
        m(2, 3) = -(far + near) / depth;
        return m;
    }
    // At 60 degrees the focal factor is 1 / tan(30°) = 1.732. The -1 set below in row 3 makes w
    // equal to -z, so the later divide shrinks x and y with distance.
    const float focal = 1 / std::tan(fieldOfView * Math::DEG_TO_RAD / 2);
    m(0, 0) = focal / ProjectorBase::aspectRatio;
    m(1, 1) = focal;
    m(2, 2) = -(far + near) / depth;
    m(2, 3) = -2 * far * near / depth;
    m(3, 2) = -1;
    m(3, 3) = 0;
    return m;
}

/// What a culling camera at the projector sees, in this renderer's view that looks along +z.
Matrix4 CullingProjection(bool orthographic, float size, float fieldOfView, float aspect, float near, float far) {
    const float halfHeight = orthographic ? size : std::tan(fieldOfView * Math::DEG_TO_RAD / 2);
    const float range = far - near;
    const Vector4 x(1 / (halfHeight * aspect), 0, 0, 0), y(0, 1 / halfHeight, 0, 0);
    if (orthographic)
        return {{x, y, {0, 0, 2 / range, 0}, {0, 0, -(far + near) / range, 1}}};
    // Here w is +z. At z = near the clip depth works out to -near, which divided by w is -1; at z
    // = far it is far / far = 1.
    return {{x, y, {0, 0, (far + near) / range, 1}, {0, 0, -2 * far * near / range, 0}}};
}

void Mix(std::uint64_t& hash, std::uint64_t value) {
    hash = (hash ^ value) * 0x100000001b3ull;
}

}  // namespace

// Two triangles for each of the six faces, as indices into the corners that UpdateFrustum numbers:
// bit 0 is top, bit 1 is right, and 4 and above are on the far plane. A change to that numbering
// has to be made here too.
const std::array<int, 36> ProjectorBase::s_frustumTriangles = {0, 1, 2, 2, 1, 3, 0, 4, 1, 1, 4, 5, 1, 5, 3, 3, 5, 7,
                                                               3, 7, 2, 2, 7, 6, 2, 6, 0, 0, 6, 4, 6, 7, 4, 4, 7, 5};

void ProjectorBase::StaticInitialize() {
    // The first id stands for all four, as they are set together. SetupProjectorMatrix needs them,
    // so this must have run before it.
    if (s_worldToUVId != -1)
        return;
    s_worldToUVId = PropertyId("_ProjectorWorldToUV").Number();
    s_worldDirId = PropertyId("_ProjectorWorldDir").Number();
    s_shId = PropertyId("_ProjectorSH").Number();
    s_shbId = PropertyId("_ProjectorSHB").Number();
}

void ProjectorBase::SetShaderTagList(std::vector<std::string> tags) {
    m_shaderTagList = std::move(tags);
    UpdateShaderTagIdList();
}

void ProjectorBase::UpdateShaderTagIdList() {
    // A copy, never the shared default list itself.
    m_shaderTagIdList = m_shaderTagList.empty() ? defaultShaderTagIdList() : m_shaderTagList;
}

Matrix4 ProjectorBase::worldToProjectorTexcoordMatrix() const {
    // Applied right to left: a world point goes to the projector's local space first, then to
    // texture coordinates.
    return m_projectionMatrix * GetTransform()->WorldToLocal();
}

Vector3 ProjectorBase::worldProjectorDirection() const {
    return GetTransform()->Forward();
}

Ref<Material> ProjectorBase::GetDuplicatedProjectorMaterial() {
    if (!material)
        return {};
    // One clone is kept and reused, so the shared source material is only read. Its shader is
    // followed when it changes. The values are copied again on each call, so the projector's own
    // keyword and matrices belong after this call.
    if (!m_copiedProjectorMaterial)
        m_copiedProjectorMaterial = material->Clone();
    else if (m_copiedProjectorMaterial->GetShader() != material->GetShader())
        m_copiedProjectorMaterial->SetShader(material->GetShader());
    m_copiedProjectorMaterial->CopyPropertiesFrom(*material);
    return m_copiedProjectorMaterial;
}

void ProjectorBase::EnableProjectorKeyword(Material& material) {
    material.SetKeyword(PROJECTOR_SHADER_KEYWORD, true);
}

void ProjectorBase::SetupProjectorMatrix(Material& material) {
    const Vector3 position = GetTransform()->Position();
    material.SetMatrix(PropertyId(s_worldToUVId), worldToProjectorTexcoordMatrix());
    material.SetVector(PropertyId(s_worldDirId), Vector4(worldProjectorDirection(), 0));
    material.SetVector(PropertyId(s_shId), LightProbeUtility::GetSHConstantAndOcclusion(position));
    material.SetVector(PropertyId(s_shbId), LightProbeUtility::GetSHConstant2AndOcclusion(position));
}

std::uint32_t ProjectorBase::CullingMaskFor(const Camera& camera) const {
    // Used for both the cull and the draw filter, so that the two agree on the receivers. With
    // layersMask 4097 and ignoreLayers 1, layer 0 drops out and only layer 12 (4096) can remain.
    return camera.cullingMask & layersMask & ~ignoreLayers;
}

void ProjectorBase::GetDefaultDrawSettings(const Camera& camera, const Ref<Material>& copy,
                                           DrawingSettings& drawingSettings,
                                           FilteringSettings& filteringSettings) const {
    // Compared first, so that an unchanged list of strings is not copied again for every draw.
    if (drawingSettings.passTags != m_shaderTagIdList)
        drawingSettings.passTags = m_shaderTagIdList;
    drawingSettings.overrideMaterial = copy;
    drawingSettings.overrideMaterialPass = 0;
    drawingSettings.perObjectData = PerObjectData::None;
    filteringSettings.queueMin = renderQueueLowerBound;
    filteringSettings.queueMax = renderQueueUpperBound;
    filteringSettings.layerMask = CullingMaskFor(camera);
    filteringSettings.renderingLayerMask = renderingLayerMask;
}

bool ProjectorBase::GetAndResetCullingResults(const Camera& camera, CullResults& cullingResults) {
    // There is room for one camera's results: they must be taken before another camera's cull
    // replaces them. The caller's object receives the kept results even when they belong to
    // another camera, so it must check the return value. The const_cast serves only to build a Ref
    // for the comparison.
    const bool mine = m_curRenderingCamera == Ref<Camera>(const_cast<Camera*>(&camera));
    // Swapped, not copied, so that both keep their storage for the next cull.
    std::swap(cullingResults, m_cullingResult);
    m_cullingResult.items.clear();
    m_curRenderingCamera = {};
    return mine;
}

void ProjectorBase::SetProjectorFrustumVerticesToMesh(Mesh& mesh) const {
    MeshData data;
    // The corners are in the projector's local space, so the mesh has to be drawn with its
    // transform, and filled again after the frustum changes.
    for (const Vector3& corner : m_frustumVertices) {
        Vertex vertex;
        vertex.position = corner;
        data.vertices.push_back(vertex);
    }
    for (std::size_t i = 0; i < s_frustumTriangles.size(); i += 3)
        data.AddTriangle(static_cast<std::uint32_t>(s_frustumTriangles[i]),
                         static_cast<std::uint32_t>(s_frustumTriangles[i + 1]),
                         static_cast<std::uint32_t>(s_frustumTriangles[i + 2]));
    mesh.SetData(data);
}

void ProjectorBase::Initialize() {
    // The hash is taken from the same settings, so the first camera does not rebuild the frustum.
    // UpdateFrustum calls OnProjectorFrustumChanged, which in a subclass therefore runs before
    // m_initialized is set.
    UpdateFrustum();
    m_projectorFrustumHash = CalculateProjectorFrustumHash();
    UpdateShaderTagIdList();
}

void ProjectorBase::OnValidate() {
    UpdateShaderTagIdList();
}

void ProjectorBase::OnDestroy() {
    if (!m_initialized)
        return;
    Cleanup();
    m_initialized = false;
}

void ProjectorBase::OnEnable() {
    // Done at the first enable only; later ones just subscribe again. A projector that was never
    // enabled has nothing for OnDestroy to clean up.
    if (!m_initialized) {
        StaticInitialize();
        Initialize();
        m_initialized = true;
    }
    if (!m_subscribed)
        RenderPipeline::BeginCamera += {this, &ProjectorBase::OnBeginCameraRendering};
    m_subscribed = true;
    TerrainInstancingHandler::OnAddProjector(this);
}

void ProjectorBase::OnDisable() {
    TerrainInstancingHandler::OnRemoveProjector(this);
    if (m_subscribed)
        RenderPipeline::BeginCamera -= {this, &ProjectorBase::OnBeginCameraRendering};
    m_subscribed = false;
    // The culling camera is not a child of the projector between culls, so its object is destroyed
    // explicitly. The next cull makes a new one.
    if (m_camera)
        Destroy(m_camera->GetSceneObject());
    m_camera = {};
}

void ProjectorBase::UpdateFrustum() {
    const auto half = [&](float depth) {
        // Constant for a box; for a pyramid it grows with depth: at 60 degrees, 57.7 at depth 100.
        return orthographic ? orthographicSize : std::tan(fieldOfView * Math::DEG_TO_RAD / 2) * depth;
    };
    for (int i = 0; i < 8; ++i) {
        const float depth = i < 4 ? nearClipPlane : farClipPlane;
        const float w = half(depth) * aspectRatio, h = half(depth);
        // Corner 6 (binary 110) is far, right and bottom; corner 5 (101) is far, left and top.
        m_frustumVertices[static_cast<std::size_t>(i)] = {i & 2 ? w : -w, i & 1 ? h : -h, depth};
    }
    const Matrix4 m = FrustumProjection(orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane);
    Matrix4 t = m;
    // Maps -1 to 1 onto 0 to 1 by halving and adding half of w. For a box of size 1, x = -1 gives
    // -0.5 + 0.5 = 0 and x = 1 gives 1. In a pyramid the half comes from row 3, so it appears
    // after the divide by w.
    t(0, 0) = -m(0, 0) / 2;
    t(1, 1) = -m(1, 1) / 2;
    t(0, 2) = m(0, 2) + m(3, 2) / 2;
    t(1, 2) = m(1, 2) + m(3, 2) / 2;
    t(0, 3) = m(0, 3) + m(3, 3) / 2;
    t(1, 3) = m(1, 3) + m(3, 3) / 2;
    // Depth is linear, (z - near) / (far - near). In a pyramid w is -z, so this range holds before
    // the divide by w.
    t(2, 2) = 1 / (farClipPlane - nearClipPlane);
    t(2, 3) = -nearClipPlane / (farClipPlane - nearClipPlane);
    m_projectionMatrix = t;
    OnProjectorFrustumChanged();
}

std::uint64_t ProjectorBase::CalculateProjectorFrustumHash() const {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    Mix(hash, std::bit_cast<std::uint32_t>(nearClipPlane));
    Mix(hash, std::bit_cast<std::uint32_t>(farClipPlane));
    Mix(hash, orthographic);
    // Only the size in use counts: editing fieldOfView on an orthographic projector rebuilds
    // nothing. A new setting that UpdateFrustum reads must be mixed in here, or its edits go
    // unnoticed.
    Mix(hash, std::bit_cast<std::uint32_t>(orthographic ? orthographicSize : fieldOfView));
    return hash;
}

void ProjectorBase::OnBeginCameraRendering(RenderContext& context, Camera& camera) {
    if (!IsActiveAndEnabled() || !material)
        return;
    // The settings are public fields without setters, so edits are found here by comparing hashes.
    if (const std::uint64_t hash = CalculateProjectorFrustumHash(); hash != m_projectorFrustumHash) {
        m_projectorFrustumHash = hash;
        UpdateFrustum();
    }
    // The projector's own layer decides whether this camera gets it at all; the layers of the
    // receivers are filtered later by CullingMaskFor.
    if (camera.SeesLayer(GetSceneObject()->Layer()) && StartCullingIfVisible(context, camera))
        AddProjectorToRenderer(camera);
}

void ProjectorBase::CheckAndCreateCamera() {
    // Again after a disable, which destroyed it.
    if (m_camera)
        return;
    const Ref<SceneObject> object = SceneObject::Create("Projector Camera", GetTransform());
    object->SetActive(false);
    object->GetTransform()->SetLocalPosition({});
    object->GetTransform()->SetLocalRotation({});
    object->GetTransform()->SetLocalScale({1, 1, 1});
    m_camera = object->AddComponent<Camera>();
    m_camera->SetEnabled(false);
    m_camera->orthographic = true;
    m_camera->cameraType = CameraType::Other;
}

bool ProjectorBase::StartCullingIfVisible(RenderContext& context, Camera& camera) {
    CheckAndCreateCamera();
    Transform& cullingTransform = *m_camera->GetTransform();
    cullingTransform.SetParent(GetTransform(), false);
    cullingTransform.SetLocalPosition({});
    cullingTransform.SetLocalRotation({});
    cullingTransform.SetLocalScale({1, 1, 1});
    const Matrix4& toWorld = GetTransform()->LocalToWorld();
    // The world lengths of the local x and y axes. With scale (4, 2) and orthographicSize 1, the
    // half height is 2 and the aspect 2, so the half width is 4. The 0.001 below keeps a projector
    // flattened in y from dividing by zero.
    const float sx = toWorld.columns[0].Xyz().Magnitude(), sy = toWorld.columns[1].Xyz().Magnitude();

    Camera& culling = *m_camera;
    culling.orthographic = orthographic;
    culling.orthographicSize = sy * orthographicSize;
    culling.nearClip = nearClipPlane;
    culling.farClip = farClipPlane;
    culling.fieldOfView = fieldOfView;
    culling.cullingMask = CullingMaskFor(camera);
    const float aspect = sx / std::max(0.001f, sy);
    bool culled = false;
    // With no layer in common nothing is culled, and the false result keeps the projector out of
    // this camera's passes.
    if (culling.cullingMask != 0) {
        CullingParameters parameters = CullingParameters::FromCamera(culling);
        parameters.viewProjection = CullingProjection(orthographic, culling.orthographicSize, fieldOfView, aspect,
                                                      nearClipPlane, farClipPlane) *
                                    culling.WorldToView();
        // Detail levels are chosen for the viewing camera, not the projector, so that the
        // receivers drawn again match the surfaces that camera shows.
        parameters.lodOrigin = camera.GetTransform()->Position();
        parameters.lodOrthographic = camera.orthographic;
        parameters.lodFieldOfView = camera.fieldOfView;
        parameters.lodOrthographicSize = camera.orthographicSize;
        parameters.perObjectData = CullingPerObjectData();
        TerrainInstancingHandler::OnRender();
        context.Cull(parameters, m_cullingResult);
        m_curRenderingCamera = Ref<Camera>(&camera);
        culled = true;
    }
    cullingTransform.SetParent({}, true);
    return culled;
}

}  // namespace velk::Projection
