/*
 * Draws one camera's weather mask and publishes the constants for reading it. Beginning a camera
 * flags the cascades that need a redraw, fixes their centres and matrices, and culls once; Execute
 * draws the flagged cascades into a depth array, filters each into the mask array and clears its
 * flag; ending the camera switches the mask off and drops the culling results. Flags outlive the
 * frame, so a cascade that was not drawn stays flagged and is culled for again at the next begin.
 * Execute does nothing unless a begin came before it.
 */
#include "render/environment/weather_mask/weather_mask_renderer.h"

#include <cmath>

#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::Quarv::Rendering {
namespace {

/// Rows (1, 0, 0, -c.x), (0, 0, 1, -c.z), (0, 1, 0, -c.y - 7v): mask x is world x, mask y world z, and the depth
/// axis world height, seen from 7v above the centre.
Matrix4 TopDownView(Vector3 center, float vertical) {
    // The braces list columns, whereas the comment above gives rows. With the 8v depth range used
    // by CalculateSliceData, the view covers heights from v below the centre to 7v above it: for
    // the first cascade, where v is 64, from 64 m below to 448 m above.
    return {{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {-center.x, -center.z, -center.y - 7 * vertical, 1}}};
}

/// Orthographic over ±half across and depths 0 to `far` in front, into clip depths -1 to 1.
Matrix4 Orthographic(float half, float far) {
    // View depth runs towards negative z: z = 0 gives -1, and z = -far gives 2 - 1 = 1.
    return {{{1 / half, 0, 0, 0}, {0, 1 / half, 0, 0}, {0, 0, -2 / far, 0}, {0, 0, -1, 1}}};
}

bool IsUsable(const Ref<RenderTexture>& texture) {
    return texture && texture->Width() == WeatherMaskRenderer::m_TextureSize &&
           texture->Height() == WeatherMaskRenderer::m_TextureSize &&
           texture->Slices() == WeatherMaskRenderer::m_CascadesCount;
}

Ref<RenderTexture> MakeArray(const char* name, RenderTextureFormat format, int depthBits) {
    RenderTextureDescriptor descriptor;
    descriptor.width = descriptor.height = WeatherMaskRenderer::m_TextureSize;
    descriptor.format = format;
    descriptor.depthBits = depthBits;
    descriptor.filterMode = FilterMode::Point;
    descriptor.wrapMode = WrapMode::Clamp;
    descriptor.slices = WeatherMaskRenderer::m_CascadesCount;
    auto texture = MakeRef<RenderTexture>(descriptor);
    texture->SetName(name);
    return texture;
}

}  // namespace

WeatherMaskRenderer::WeatherMaskRenderer(std::uint32_t renderingLayerMask) : m_RenderingLayerMask(renderingLayerMask) {
    m_FilteringSettings.queueMin = 0;
    m_FilteringSettings.queueMax = 2910;
    m_FilteringSettings.renderingLayerMask = renderingLayerMask;
    m_MaskTransformMul.fill({});
    m_MaskTransformAdd.fill({});
    UpdateSliceBaseInfo();
}

WeatherMaskRenderer::~WeatherMaskRenderer() {
    Release();
}

// Fills all five slots although three are drawn, because the receiver constants also divide by the
// fourth one's half-size. The texel doubles with each cascade: slot 2 gets 4 m a texel and a
// half-size of 4 * 64 = 256 m.
void WeatherMaskRenderer::UpdateSliceBaseInfo() {
    for (int k = 0; k < k_MaxCascades; ++k) {
        const float texel = m_BaseDisPerUnitHV * std::exp2(static_cast<float>(k));
        m_MaskSliceDatas[static_cast<std::size_t>(k)].disPerUnitHV = {texel, texel};
        m_MaskSliceDatas[static_cast<std::size_t>(k)].halfSizeHV = Vector2(texel, texel) * (m_TextureSize / 2.0f);
    }
}

void WeatherMaskRenderer::SetWeatherMaskOff(CommandBuffer& buffer) {
    static const PropertyId on("_WeatherMaskOn");
    buffer.SetGlobalFloat(on, 0);
}

void WeatherMaskRenderer::OnBeginCameraRendering(RenderContext& context, Camera&, Vector3 center, bool force) {
    // Setup reports this flag, so setting it here is what gets the caster pass enqueued for the
    // camera.
    m_CurFrameEnable = true;
    const float now = Time::RealTime();
    const bool created = CheckAndCreateRenderTexture();
    for (int k = 0; k < m_CascadesCount; ++k)
        CheckAndUpdateSliceData(m_MaskSliceDatas[static_cast<std::size_t>(k)], center, now, k, force || created);
    // One cull serves every flagged cascade: the search starts at the coarsest, whose volume takes
    // in the finer ones. It goes by the flags rather than by this call's decisions, so cascades
    // left over from an earlier frame are served too. With no flag set, nothing is culled and
    // Execute only publishes constants.
    for (int k = m_CascadesCount - 1; k >= 0; --k)
        if (m_RenderSliceFlag & (1 << k)) {
            GetCullingResults(context, m_MaskSliceDatas[static_cast<std::size_t>(k)]);
            break;
        }
}

// True if either array had to be made. A new array holds no drawn cascade, so the caller then
// forces all three, even those that are neither due nor out of place.
bool WeatherMaskRenderer::CheckAndCreateRenderTexture() {
    bool created = false;
    if (!IsUsable(m_WeatherMaskTempTexture)) {
        if (m_WeatherMaskTempTexture)
            DestroyNow(m_WeatherMaskTempTexture);
        m_WeatherMaskTempTexture =
            MakeArray("Weather Mask Temp Texture", RenderTextureFormat::Depth, k_MaskMapDepthBits);
        created = true;
    }
    if (!IsUsable(m_WeatherMaskTexture)) {
        if (m_WeatherMaskTexture)
            DestroyNow(m_WeatherMaskTexture);
        m_WeatherMaskTexture = MakeArray("Weather Mask Texture", RenderTextureFormat::ARGB32, 0);
        created = true;
    }
    return created;
}

void WeatherMaskRenderer::CheckAndUpdateSliceData(MaskSliceData& slice, Vector3 center, float now, int cascade,
                                                  bool force) {
    if (!CheckNeedUpdateSliceData(slice, center, now, cascade, force))
        return;
    CalculateSliceData(slice, center, cascade);
}

bool WeatherMaskRenderer::CheckNeedUpdateSliceData(const MaskSliceData& slice, Vector3 center, float now, int cascade,
                                                   bool force) const {
    if (force)
        return true;
    // Only the first cascade that is due refreshes by time, and a flag still pending holds the time rule back.
    if (!CheckAnyRenderSliceFlag() && now >= slice.lastUpdateTime + UpdateSliceTime[static_cast<std::size_t>(cascade)])
        return true;
    // An eighth of the half-size: 8, 16 and 32 m for the three cascades. The drift is measured
    // from the snapped centre and must exceed the limit, so a first cascade centred on x = 100
    // stays at 108 and moves at 109. Unlike the time rule, this one ignores pending flags.
    const float horizontal = slice.halfSizeHV.x * k_UpdateSliceDistancePercent;
    const float vertical = slice.halfSizeHV.y * k_UpdateSliceDistancePercent;
    return std::abs(slice.centerPos.x - center.x) > horizontal || std::abs(slice.centerPos.y - center.y) > vertical ||
           std::abs(slice.centerPos.z - center.z) > horizontal;
}

void WeatherMaskRenderer::CalculateSliceData(MaskSliceData& slice, Vector3 center, int cascade) {
    const float half = slice.halfSizeHV.x;
    const float vertical = slice.halfSizeHV.y;
    const Vector3 c = CalculateCenterPosition(slice, center, cascade);
    slice.centerPos = c;
    // The depth range of 8v here and the 7v of height in TopDownView belong together, and
    // GetCullingResults repeats both; changing one alone would cull a different volume from the
    // one drawn.
    slice.projectionMatrix = Orthographic(half, k_MaxHeightSupportMul2 * vertical);
    slice.viewMatrix = TopDownView(c, vertical);
    const Matrix4& p = slice.projectionMatrix;
    // Half the projection's scale plus 0.5 turns clip -1..1 into 0..1. The third sign is flipped
    // so that the value grows with height, while clip depth grows downwards. For the first cascade
    // at height 0 this gives a scale of 1/512 and an offset of 0.125: -64 m maps to 0, the centre
    // to 0.125 and 448 m to 1.
    slice.transformMul = {p(0, 0) / 2, p(1, 1) / 2, -p(2, 2) / 2};
    slice.transformAdd = {0.5f - p(0, 0) * c.x / 2, 0.5f - p(1, 1) * c.z / 2,
                          0.5f - ((-7 * vertical - c.y) * p(2, 2) + p(2, 3)) / 2};
    // The draw time is not touched here: Execute sets it, so the period counts from the actual
    // drawing.
    m_RenderSliceFlag |= 1 << cascade;
}

Vector3 WeatherMaskRenderer::CalculateCenterPosition(const MaskSliceData& slice, Vector3 center, int cascade) {
    // On the next cascade's texels, so that the finer cascades line up with the coarser ones.
    const bool coarsest = cascade >= m_CascadesCount - 1;
    const float horizontal = coarsest ? slice.disPerUnitHV.x : 2 * slice.disPerUnitHV.x;
    const float vertical = coarsest ? slice.disPerUnitHV.y : 2 * slice.disPerUnitHV.y;
    // For a centre at x = 101.3 the first cascade steps by 2 m and lands on 102, the second by 4 m
    // on 100, and the coarsest by its own 4 m on 100. Moving by whole texels also keeps the
    // sampling grid fixed in the world as the centre drifts.
    const auto snap = [](float value, float step) { return std::nearbyint(value / step) * step; };
    return {snap(center.x, horizontal), snap(center.y, vertical), snap(center.z, horizontal)};
}

// Made on first use and kept until ReleaseCamera. The object is inactive and the camera disabled
// because it serves only as a source of culling parameters; the 90 degree turn about x makes it
// look straight down.
void WeatherMaskRenderer::CheckAndCreateCamera() {
    if (m_WeatherMaskCamera)
        return;
    const Ref<SceneObject> object = SceneObject::Create("Weather Mask Camera");
    object->KeepAcrossScenes();
    object->SetActive(false);
    object->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
    m_WeatherMaskCamera = object->AddComponent<Camera>();
    m_WeatherMaskCamera->SetEnabled(false);
    m_WeatherMaskCamera->orthographic = true;
}

// Needs the temporary texture to exist, as it becomes the culling camera's target; the begin step
// makes the textures first.
void WeatherMaskRenderer::GetCullingResults(RenderContext& context, const MaskSliceData& slice) {
    CheckAndCreateCamera();
    const Vector3 c = slice.centerPos;
    Camera& culling = *m_WeatherMaskCamera;
    culling.GetTransform()->SetPosition({c.x, c.y + 7 * slice.halfSizeHV.y, c.z});
    culling.targetTexture = m_WeatherMaskTempTexture;
    culling.orthographicSize = 2 * slice.halfSizeHV.x;
    culling.nearClip = 0;
    culling.farClip = k_MaxHeightSupportMul2 * slice.halfSizeHV.y;

    // The values set below replace those taken from the top-down camera, which for the coarsest
    // cascade hangs 7 * 256 = 1792 m above the centre. Detail levels are measured from the main
    // camera instead, or from the world origin if there is none. The culling mask admits every
    // ordinary layer, since the rendering layer does the selecting when Execute draws.
    CullingParameters parameters = CullingParameters::FromCamera(culling);
    const Ref<Camera> main = Camera::Main();
    parameters.lodOrigin = main ? main->GetTransform()->Position() : Vector3();
    parameters.cullingMask = ~0u;
    parameters.lodFieldOfView = 60;
    parameters.lodOrthographic = false;
    parameters.perObjectData = PerObjectData::None;
    context.Cull(parameters, m_cullingResults);
    m_HasCullingResults = true;
}

void WeatherMaskRenderer::Execute(RenderContext& context, RenderingData&, const Ref<Material>& material) {
    if (!m_CurFrameEnable)
        return;
    auto buffer = CommandBufferPool::Get(m_ProfilerTag);
    buffer->BeginSample(m_ProfilerTag);
    if (CheckAnyRenderSliceFlag() && m_HasCullingResults) {
        m_FilteringSettings.renderingLayerMask = m_RenderingLayerMask;
        DrawingSettings drawing;
        drawing.passTags = {m_ShaderTagId};
        drawing.perObjectData = PerObjectData::None;
        const float now = Time::RealTime();
        // Coarsest first, because filtering a finer cascade is set up with the offset to the next
        // coarser one, whose slice must be up to date by then.
        for (int k = m_CascadesCount - 1; k >= 0; --k) {
            if (!(m_RenderSliceFlag & (1 << k)))
                continue;
            MaskSliceData& slice = m_MaskSliceDatas[static_cast<std::size_t>(k)];
            slice.lastUpdateTime = now;
            buffer->commands.emplace_back(
                CommandBuffer::SetTarget{m_WeatherMaskTempTexture, k, LoadAction::DontCare, StoreAction::Store});
            buffer->commands.emplace_back(CommandBuffer::SetViewport{{0, 0, m_TextureSize, m_TextureSize}});
            buffer->SetViewProjectionMatrices(slice.viewMatrix, slice.projectionMatrix);
            buffer->ClearRenderTarget(true, true, Color{0, 0, 0, 0});
            // The target, viewport, matrices and clear must reach the context before
            // DrawRenderers, which goes to it directly and not through the buffer. The reset keeps
            // them from being submitted again with the blit.
            context.ExecuteCommandBuffer(*buffer);
            buffer->Reset();
            context.DrawRenderers(m_cullingResults, drawing, m_FilteringSettings);

            buffer->commands.emplace_back(
                CommandBuffer::SetTarget{m_WeatherMaskTexture, k, LoadAction::DontCare, StoreAction::Store});
            buffer->SetGlobalTexture(m_PropID.weatherMaskTempTexture, m_WeatherMaskTempTexture);
            buffer->SetGlobalTexture(m_PropID.weatherMaskTexture, m_WeatherMaskTexture);
            buffer->SetGlobalInt(m_PropID.layerIndex, k);
            if (k < m_CascadesCount - 1) {
                const Vector3 fine = slice.transformAdd;
                const Vector3 coarse = m_MaskSliceDatas[static_cast<std::size_t>(k + 1)].transformAdd;
                // Takes a fine texel to the coarser cascade: half the texel plus this offset. With
                // centres at x = 102 and 100 for the first two cascades, the offsets are -0.296875
                // and 0.109375, giving (0.109375 + 0.1484375) * 128 = 33, so fine texel 64 falls
                // on coarse texel 65. Snapping the centres keeps the result whole. The third
                // component works the other way, from coarse height to fine: twice the height plus
                // the offset.
                buffer->SetGlobalVector(m_PropID.nextLayerOffset,
                                        {(coarse.x - fine.x / 2) * m_TextureSize,
                                         (coarse.y - fine.y / 2) * m_TextureSize, fine.z - 2 * coarse.z, 0});
            }
            buffer->Blit(RenderTargetId(), RenderTargetId::Current(), material, k < m_CascadesCount - 1 ? 1 : 0);
            context.ExecuteCommandBuffer(*buffer);
            buffer->Reset();
            m_RenderSliceFlag &= ~(1 << k);
        }
    }
    // Published even when no cascade was redrawn, since the constants depend on the main camera's
    // position and the mask was switched off when this camera began.
    const Ref<Camera> main = Camera::Main();
    SetupWeatherMaskReceiverConstants(*buffer, main ? main->GetTransform()->Position() : Vector3());
    buffer->EndSample(m_ProfilerTag);
    context.ExecuteCommandBuffer(*buffer);
    CommandBufferPool::Release(std::move(buffer));
}

void WeatherMaskRenderer::SetupWeatherMaskReceiverConstants(CommandBuffer& buffer, Vector3 cameraPosition) {
    // The constants suit a position given relative to the eye and divided by 8, which keeps the
    // numbers small; the factor of 8 in the multiplier undoes that. With the eye at x = 100 and
    // the first cascade centred on 102, a point at 134 comes in as 4.25, and 4.25 * 8 + 62 = 96,
    // which is 32 texels right of the middle.
    const Vector3 eye = cameraPosition;
    const float size = m_TextureSize;
    Vector4 centerX, centerY, centerZ;
    float* const xs[] = {&centerX.x, &centerX.y, &centerX.z, &centerX.w};
    float* const ys[] = {&centerY.x, &centerY.y, &centerY.z, &centerY.w};
    float* const zs[] = {&centerZ.x, &centerZ.y, &centerZ.z, &centerZ.w};
    for (int k = 0; k < 4; ++k) {
        const MaskSliceData& slice = m_MaskSliceDatas[static_cast<std::size_t>(k)];
        // The fourth cascade is never placed: its centre stays at the origin.
        const Vector3 c = k < m_CascadesCount ? slice.centerPos : Vector3();
        *xs[k] = (c.x - eye.x) * k_PositionScale;
        *ys[k] = (c.y - eye.y - slice.disPerUnitHV.y) * k_PositionScale;
        *zs[k] = (c.z - eye.z) * k_PositionScale;
    }
    for (int k = 0; k < m_CascadesCount; ++k) {
        const MaskSliceData& slice = m_MaskSliceDatas[static_cast<std::size_t>(k)];
        const Vector3 m = slice.transformMul, a = slice.transformAdd;
        const float texel = slice.disPerUnitHV.y;
        m_MaskTransformMul[static_cast<std::size_t>(k)] = {k_PositionScaleInv * size * m.x,
                                                           k_PositionScaleInv * size * m.y,
                                                           k_PositionScaleInv * k_MaxHeightSupportMul * m.z, 0};
        m_MaskTransformAdd[static_cast<std::size_t>(k)] = {
            size * (a.x + eye.x * m.x), size * (a.y + eye.z * m.y),
            k_MaxHeightSupportMul * (a.z + eye.y * m.z + m_BiasOffsetCoeff * texel * m.z),
            (eye.y - m_MaskSliceDatas[2].halfSizeHV.y) * k_PositionScale};
    }
    // The arrays have five entries; the last two keep the zeros from the constructor.
    buffer.SetGlobalVectorArray(m_PropID.weatherTransformMul, m_MaskTransformMul);
    buffer.SetGlobalVectorArray(m_PropID.weatherTransformAdd, m_MaskTransformAdd);
    buffer.SetGlobalFloat(m_PropID.weatherMaskOn, 1);
    buffer.SetGlobalTexture(m_PropID.weatherMaskTexture, m_WeatherMaskTexture);
    buffer.SetGlobalVector(m_PropID.weatherCascadeCenterX, centerX);
    buffer.SetGlobalVector(m_PropID.weatherCascadeCenterY, centerY);
    buffer.SetGlobalVector(m_PropID.weatherCascadeCenterZ, centerZ);
    Vector4 weights, distances;
    float* const ws[] = {&weights.x, &weights.y, &weights.z, &weights.w};
    float* const ds[] = {&distances.x, &distances.y, &distances.z, &distances.w};
    for (int k = 0; k < 4; ++k) {
        // The weights come to 1, 0.5, 0.25 and 0.125, and the distances to 8, 16, 32 and 64, in
        // the same eighths of a metre scale as the centres.
        const float half = m_MaskSliceDatas[static_cast<std::size_t>(k)].halfSizeHV.x;
        *ws[k] = (m_TextureSize / 2.0f) / half;
        *ds[k] = half * k_PositionScale;
    }
    buffer.SetGlobalVector(m_PropID.weatherCascadeSplitWeightsMul, weights);
    buffer.SetGlobalVector(m_PropID.weatherCascadeSplitWeightsAdd, {-7, -7, -7, -7});
    buffer.SetGlobalVector(m_PropID.weatherCascadeSplitDis, distances);
}

void WeatherMaskRenderer::OnEndCameraRendering(RenderContext& context, Camera&) {
    if (!m_CurFrameEnable)
        return;
    auto buffer = CommandBufferPool::Get("Weather Mask Off");
    SetWeatherMaskOff(*buffer);
    context.ExecuteCommandBuffer(*buffer);
    CommandBufferPool::Release(std::move(buffer));
    // Setup answers false from here until the next begin, and without culling results Execute
    // can't draw from a stale cull.
    m_CurFrameEnable = false;
    m_cullingResults.items.clear();
    m_HasCullingResults = false;
}

void WeatherMaskRenderer::Release() {
    ReleaseRenderTexture();
    ReleaseCamera();
}

// The slice data and flags stay as they are; the next begin finds the textures missing and redraws
// everything. Clearing the references makes repeated calls harmless, which matters as the manager
// and the destructor may both release.
void WeatherMaskRenderer::ReleaseRenderTexture() {
    for (Ref<RenderTexture>* texture : {&m_WeatherMaskTempTexture, &m_WeatherMaskTexture}) {
        if (*texture)
            DestroyNow(*texture);
        *texture = nullptr;
    }
}

void WeatherMaskRenderer::ReleaseCamera() {
    // The whole scene object goes, not just its camera component, since CheckAndCreateCamera made
    // the object for this use alone.
    if (m_WeatherMaskCamera)
        DestroyNow(m_WeatherMaskCamera->GetSceneObject());
    m_WeatherMaskCamera = nullptr;
}

}  // namespace velk::Quarv::Rendering
