/*
 * Keeps the registry of grid lights and drives the table from the pipeline's camera events.
 * Registering a light or noticing a change sets the dirty flag, and the rebuild waits for a
 * camera. The begin handler checks a slice of the lights, rebuilds if it may, swaps in a waiting
 * table and records the globals; the end handler takes them away again. The handlers are
 * subscribed exactly while the feature is on and the registry holds an entry, which the add,
 * remove and switch paths keep true between them.
 */
#include "render/lighting/grid_lights/grid_lights_mgr.h"

#include "base/immortal.h"

#include "render/lighting/grid_lights/grid_light_indicator.h"
#include "render/lighting/grid_lights/grid_table.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

// A pass over 40 registered indicators takes three calls, so a change may go unseen for a few
// cameras.
constexpr int REGISTRY_CHECKS = 16;
constexpr int POSITION_CHECKS = 8;
constexpr float REBUILD_INTERVAL = 2;

}  // namespace

GridLightsMgr::GridLightsMgr() : m_GridTable(std::make_unique<GridTable>()) {
    m_LightsBuffer.reserve(GridTable::MaxLightsCount);
}

GridLightsMgr& GridLightsMgr::Instance() {
    // Never destroyed: it may stay subscribed, and holds textures, to the end of the run.
    static Immortal<GridLightsMgr> instance;
    return *instance;
}

void GridLightsMgr::OnLightEnable(const Ref<GridLightIndicator>& indicator) {
    if (!indicator || !indicator->Light)
        return;
    if (indicator->Guid != 0 && m_Lights.contains(indicator->Guid)) {
        Log::Error("Light already added! " + indicator->Light->Name());
        return;
    }
    AddLightImpl(indicator);
}

void GridLightsMgr::OnLightDisable(const Ref<GridLightIndicator>& indicator) {
    if (!indicator)
        return;
    if (indicator->Guid != 0 && m_Lights.contains(indicator->Guid)) {
        RemoveLightImpl(indicator->Guid, indicator);
        return;
    }
    Log::Error(std::string("Light already removed! ") + (indicator->Light ? indicator->Light->Name() : "null"));
}

// A light that leaves and joins again gets a new guid. It moves to the end of the order and, with
// more lights than the table takes, may lose the place it had.
void GridLightsMgr::AddLightImpl(const Ref<GridLightIndicator>& indicator) {
    indicator->Guid = AllocGuid();
    indicator->GridEnable = false;
    if (m_Enable && indicator->Light)
        indicator->Light->SetEnabled(false);
    m_Lights.emplace(indicator->Guid, indicator);
    m_LightsDirty = true;
    if (m_Enable && m_Lights.size() == 1)
        OnEnableByAnyLight();
}

// Takes a null indicator as well: its entry goes, with no light to hand back. The reference passed
// in must not be the one stored in the map, since the erase would leave it dangling while it is
// still read.
void GridLightsMgr::RemoveLightImpl(std::uint32_t guid, const Ref<GridLightIndicator>& indicator) {
    m_LightsDirty = true;
    m_Lights.erase(guid);
    if (indicator) {
        if (m_Enable && indicator->Light)
            indicator->Light->SetEnabled(true);
        indicator->Guid = 0;
    }
    if (m_Enable && m_Lights.empty())
        OnDisableByNoLight();
}

void GridLightsMgr::SwitchEnableImpl(bool enable) {
    if (enable == m_Enable)
        return;
    m_Enable = enable;
    m_LightsDirty = true;
    // With an empty registry nothing is subscribed and no light needs switching; AddLightImpl
    // subscribes once the first one joins.
    if (m_Lights.empty())
        return;
    for (const auto& [guid, indicator] : m_Lights)
        if (indicator && indicator->Light)
            indicator->Light->SetEnabled(!enable);
    if (enable)
        OnEnableByAnyLight();
    else
        OnDisableByNoLight();
}

void GridLightsMgr::OnEnableByAnyLight() {
    // Never twice: a second subscription would serve every camera twice.
    if (m_Subscribed)
        return;
    RenderPipeline::BeginCamera += {this, &GridLightsMgr::OnBeginCameraRendering};
    RenderPipeline::EndCamera += {this, &GridLightsMgr::OnEndCameraRendering};
    m_Subscribed = true;
}

// Dropping the table also lifts the rebuild interval: the next light to join finds none in use, so
// its table is built without a wait.
void GridLightsMgr::OnDisableByNoLight() {
    Unsubscribe();
    m_GridTable->ClearGridTable();
}

void GridLightsMgr::Unsubscribe() {
    if (!m_Subscribed)
        return;
    RenderPipeline::BeginCamera -= {this, &GridLightsMgr::OnBeginCameraRendering};
    RenderPipeline::EndCamera -= {this, &GridLightsMgr::OnEndCameraRendering};
    m_Subscribed = false;
}

void GridLightsMgr::UpdateLightsDirtyFlag(bool checkAll) {
    // A rebuild held back by the interval leaves the flag set, so nothing is scanned again until
    // it has run.
    if (m_LightsDirty)
        return;
    if (checkAll || !m_HasLastUpdateLight) {
        m_LastUpdateLight = 0;
        m_HasLastUpdateLight = true;
    }
    auto entry = m_Lights.lower_bound(m_LastUpdateLight);
    for (int checked = 0; checked < REGISTRY_CHECKS && entry != m_Lights.end(); ++checked, ++entry) {
        // A copy, not a reference into the map: RemoveLightImpl erases this entry and goes on
        // using the indicator.
        const auto [guid, indicator] = *entry;
        if (!indicator || !indicator->IsActiveAndEnabled()) {
            RemoveLightImpl(guid, indicator);
            // The erase made the iterator invalid, so the scan stops here and starts over at the
            // next call.
            m_HasLastUpdateLight = false;
            return;
        }
        // GridEnable holds what IsLightValid returned at the last build, even for lights beyond
        // the table's limit, so a dropped light doesn't keep asking for rebuilds.
        if (indicator->GridEnable != indicator->IsLightValid()) {
            m_LightsDirty = true;
            return;
        }
    }
    // The guid is kept instead of the iterator, for the entry may be gone by the next call;
    // lower_bound then lands on the one after it.
    if (entry == m_Lights.end())
        m_HasLastUpdateLight = false;
    else
        m_LastUpdateLight = entry->first;

    const std::vector<GridTable::LightData>& lights = m_GridTable->Lights();
    const int count = static_cast<int>(lights.size());
    if (m_LastCheckLightIdx >= count)
        m_LastCheckLightIdx = 0;
    // With 20 lights the calls cover 0 to 7, 8 to 15 and 16 to 19; the next one finds the index at
    // 20 and wraps to 0.
    const int end = checkAll ? count : std::min(count, m_LastCheckLightIdx + POSITION_CHECKS);
    int index = checkAll ? 0 : m_LastCheckLightIdx;
    for (; index < end; ++index) {
        const GridTable::LightData& light = lights[static_cast<std::size_t>(index)];
        // Compared with what the table was built from. Colour and intensity are left out, since
        // the table reads those again by itself.
        if (!light.light || !(light.light->GetTransform()->Position() == light.pos) ||
            light.light->range != light.range) {
            m_LightsDirty = true;
            break;
        }
    }
    m_LastCheckLightIdx = index;
}

void GridLightsMgr::UpdateLightsGridTableImpl() {
    for (const auto& [guid, indicator] : m_Lights) {
        if (!indicator)
            continue;
        if (!indicator->IsActiveAndEnabled()) {
            indicator->GridEnable = false;
            continue;
        }
        indicator->GridEnable = indicator->IsLightValid();
        if (indicator->GridEnable)
            m_LightsBuffer.push_back(indicator->Light);
    }
    m_GridTable->CreateGridTable(m_LightsBuffer);
    // Emptied so that it holds no lights between builds; the capacity stays for the next one.
    m_LightsBuffer.clear();
    m_LightsDirty = false;
    // The table's light list was just replaced, so both scans start over.
    m_LastCheckLightIdx = 0;
    m_HasLastUpdateLight = false;
    m_LastUpdateLightsTime = Time::RealTime();
}

void GridLightsMgr::CheckAndUpdateLightsGridTable() {
    UpdateLightsDirtyFlag(false);
    if (m_LightsDirty) {
        const float now = Time::RealTime();
        // A first table is not held back, nor is one when the clock stands before the last build.
        // After a build at 10 s, a change seen at 11 s waits with the flag set until 12 s.
        const bool tooSoon = m_GridTable->CheckCurrentEnable() && now >= m_LastUpdateLightsTime &&
                             now < m_LastUpdateLightsTime + REBUILD_INTERVAL;
        if (!tooSoon)
            UpdateLightsGridTableImpl();
    }
    // Comes after the rebuild, so that a first table is in use for the same camera that caused it.
    m_GridTable->UpdateGridTableNextParamsToCur(false);
}

void GridLightsMgr::OnBeginCameraRendering(RenderContext& context, Camera& camera) {
    if (!m_Enable || (camera.cameraType != CameraType::Game && camera.cameraType != CameraType::SceneView) ||
        camera.uiRenderType != 0)
        return;
    std::unique_ptr<CommandBuffer> buffer = CommandBufferPool::Get(m_ProfilerTag);
    buffer->BeginSample(m_ProfilerTag);
    CheckAndUpdateLightsGridTable();
    // With the grid's box out of view no globals are recorded, and the camera renders without the
    // keyword.
    if (m_GridTable->CullByCamera(camera))
        m_GridTable->UpdateGridTableTransformParams(*buffer, camera.GetTransform()->Position());
    buffer->EndSample(m_ProfilerTag);
    context.ExecuteCommandBuffer(*buffer);
    CommandBufferPool::Release(std::move(buffer));
}

// Has no filter on the camera type: switching off is harmless for a camera that the begin handler
// skipped.
void GridLightsMgr::OnEndCameraRendering(RenderContext& context, Camera&) {
    // Through the context: what the camera recorded runs at its submission, after this handler.
    std::unique_ptr<CommandBuffer> buffer = CommandBufferPool::Get(m_ProfilerTag);
    GridTable::DisableGridTable(buffer.get());
    context.ExecuteCommandBuffer(*buffer);
    CommandBufferPool::Release(std::move(buffer));
}

}  // namespace velk
