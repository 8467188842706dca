/*
 * Picks a weather driver for each camera the pipeline begins, lets it write its values into a
 * command buffer and, if it asks for a mask, prepares that camera's mask renderer. For one camera
 * the order is begin, then Setup and Execute from the caster pass, then end. Setup and Execute
 * just look the renderer up, so a camera whose begin made none draws no mask. These steps share
 * one list of renderers, which the end of the frame prunes. Registered drivers are kept apart from
 * it and survive Release.
 */
#include "render/environment/weather_mask/weather_mask_mgr.h"

#include "base/immortal.h"
#include "render/environment/environment_driver.h"
#include "render/environment/params/simple_env_params.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::Quarv::Rendering {
namespace {

// Null when the driver isn't a component; the selection passes over such a driver, as it has no
// layer to test.
const Component* ComponentOf(const Ref<IWeatherDriver>& driver) {
    return dynamic_cast<const Component*>(driver.Get());
}

/// The layers whose drivers may serve the camera; none for an overlay or a user-interface camera.
std::optional<std::uint32_t> DriverLayers(const Camera& camera) {
    if (camera.cameraType == CameraType::SceneView)
        return ~0u;
    if (camera.cameraType != CameraType::Game || camera.renderType != CameraRenderType::Base ||
        camera.uiRenderType == 1)
        return std::nullopt;
    return camera.volumeLayerMask;
}

/// Of exactly that class.
bool IsEnvironmentDriver(const Component& component) {
    return typeid(component) == typeid(ES::EnvironmentDriver);
}

// Stricter than DriverLayers about `uiRenderType`: a base game camera with a value other than 0 or
// 1 can get a driver's values but no mask.
bool MayHaveMask(const Camera& camera) {
    return camera.cameraType == CameraType::SceneView ||
           (camera.cameraType == CameraType::Game && camera.renderType == CameraRenderType::Base &&
            camera.uiRenderType == 0);
}

}  // namespace

WeatherMaskMgr::FlagEvent& WeatherMaskMgr::FlagEvent::operator+=(const Action<bool>& handler) {
    const std::lock_guard lock(m_Changing);
    m_Handlers += handler;
    return *this;
}

WeatherMaskMgr::FlagEvent& WeatherMaskMgr::FlagEvent::operator-=(const Action<bool>& handler) {
    const std::lock_guard lock(m_Changing);
    m_Handlers -= handler;
    return *this;
}

WeatherMaskMgr& WeatherMaskMgr::Instance() {
    static Immortal<WeatherMaskMgr> s_mgr;
    return *s_mgr;
}

void WeatherMaskMgr::Init() {
    if (m_Init)
        return;
    m_Init = true;
    RenderPipeline::BeginCamera += {this, &WeatherMaskMgr::OnBeginCameraRendering};
    RenderPipeline::EndCamera += {this, &WeatherMaskMgr::OnEndCameraRendering};
    RenderPipeline::EndFrame += {this, &WeatherMaskMgr::OnEndFrameRendering};
}

void WeatherMaskMgr::Release() {
    if (!m_Init)
        return;
    m_Init = false;
    RenderPipeline::BeginCamera -= {this, &WeatherMaskMgr::OnBeginCameraRendering};
    RenderPipeline::EndCamera -= {this, &WeatherMaskMgr::OnEndCameraRendering};
    RenderPipeline::EndFrame -= {this, &WeatherMaskMgr::OnEndFrameRendering};
    for (RendererData& entry : m_Renderers)
        entry.renderer->Release();
    m_Renderers.clear();
}

// Order matters: between drivers of equal rank, SelectDriverByCamera keeps the one enabled first.
void WeatherMaskMgr::EnableDriver(const Ref<IWeatherDriver>& driver) {
    if (driver && std::ranges::find(m_Drivers, driver) == m_Drivers.end())
        m_Drivers.push_back(driver);
}

void WeatherMaskMgr::DisableDriver(const Ref<IWeatherDriver>& driver) {
    std::erase(m_Drivers, driver);
}

bool WeatherMaskMgr::Setup(const RenderingData& data) const {
    WeatherMaskRenderer* renderer = nullptr;
    return data.camera && GetRender(*data.camera, renderer) && renderer->Setup();
}

void WeatherMaskMgr::Execute(RenderContext& context, RenderingData& data, const Ref<Material>& material) {
    WeatherMaskRenderer* renderer = nullptr;
    if (data.camera && GetRender(*data.camera, renderer))
        renderer->Execute(context, data, material);
}

// On false, `renderer` is left untouched, so callers start it at null. The pointer stays good
// while the list grows, since entries may move but the renderers they own don't; it ends with
// Release or when a destroyed camera's entry is pruned.
bool WeatherMaskMgr::GetRender(const Camera& camera, WeatherMaskRenderer*& renderer) const {
    for (const RendererData& entry : m_Renderers)
        if (entry.camera.Get() == &camera) {
            renderer = entry.renderer.get();
            return true;
        }
    return false;
}

int WeatherMaskMgr::CheckAndCreateOrGetRenderer(Camera& camera, bool createIfNeeded) {
    for (std::size_t i = 0; i < m_Renderers.size(); ++i)
        if (m_Renderers[i].camera.Get() == &camera)
            return static_cast<int>(i);
    if (!createIfNeeded || !MayHaveMask(camera))
        return -1;
    // Starting at the present time means an earlier force request doesn't count for a new entry.
    // Nothing is lost, because its textures don't exist yet and making them redraws every cascade.
    m_Renderers.push_back({Ref<Camera>(&camera),
                           std::make_unique<WeatherMaskRenderer>(RenderingLayerMaskDef::WeatherMask),
                           Time::RealTime()});
    return static_cast<int>(m_Renderers.size() - 1);
}

Ref<IWeatherDriver> WeatherMaskMgr::SelectDriverByCamera(const Camera* camera) const {
    if (!camera || m_Drivers.empty())
        return nullptr;
    const std::optional<std::uint32_t> layers = DriverLayers(*camera);
    if (!layers)
        return nullptr;
    // One pass over the drivers, replacing the choice only with a better rank: layer 0 beats other
    // layers, and on layer 0 an exact EnvironmentDriver beats another class. With A on layer 5, B
    // of another class on layer 0 and an EnvironmentDriver C on layer 0, the choice goes A, B, C.
    // Off layer 0 the class doesn't count, so the first one stays.
    Ref<IWeatherDriver> chosen;
    int chosenLayer = -1;
    for (const Ref<IWeatherDriver>& driver : m_Drivers) {
        const Component* component = ComponentOf(driver);
        if (!component)
            continue;
        const int layer = component->GetSceneObject()->Layer();
        if (!(*layers >> layer & 1))
            continue;
        if (!chosen) {
            chosen = driver;
            chosenLayer = layer;
        } else if (layer == 0 && chosenLayer != 0) {
            chosen = driver;
            chosenLayer = 0;
        } else if (layer == 0 && IsEnvironmentDriver(*component) && !IsEnvironmentDriver(*ComponentOf(chosen))) {
            chosen = driver;
        }
    }
    return chosen;
}

void WeatherMaskMgr::OnBeginCameraRendering(RenderContext& context, Camera& camera) {
    auto buffer = CommandBufferPool::Get(m_ProfilerTag);
    buffer->BeginSample(m_ProfilerTag);
    // Recorded before anything else, so that the early returns below leave the mask off; the
    // renderer's Execute turns it on again once there is something to read.
    WeatherMaskRenderer::SetWeatherMaskOff(*buffer);
    // Closed and handed over whatever a driver throws; the exception then goes on to the pipeline.
    struct Finish {
        RenderContext& context;
        std::unique_ptr<CommandBuffer>& buffer;
        ~Finish() {
            buffer->EndSample(m_ProfilerTag);
            context.ExecuteCommandBuffer(*buffer);
            CommandBufferPool::Release(std::move(buffer));
        }
    } finish{context, buffer};

    const Ref<IWeatherDriver> driver = SelectDriverByCamera(&camera);
    if (!driver) {
        ES::SimpleEnvParams::ApplyDefault(*buffer);
        return;
    }
    driver->OnApply(*buffer);
    const WeatherMaskData data = driver->GetWeatherMaskData();
    if (const Action<bool> handlers = OnBeginCameraRenderUpdateWeatherMaskFlag.Handlers())
        handlers(data.enable);
    if (!data.enable)
        return;
    const int index = CheckAndCreateOrGetRenderer(camera, true);
    if (index < 0)
        return;
    // Applied first, so that the mask's drawing sees what the driver set.
    context.ExecuteCommandBuffer(*buffer);
    buffer->Reset();
    RendererData& entry = m_Renderers[static_cast<std::size_t>(index)];
    const float now = Time::RealTime();
    const Vector3 center = data.centerObj ? data.centerObj->Position() : camera.GetTransform()->Position();
    // Compared before the time is overwritten, so a request counts once. With the last begin at
    // 10.0 and a request stamped 10.2, the begin at 10.3 redraws all cascades and stores 10.3, and
    // the next one is not forced. A stamp in the future forces each begin until the clock has
    // passed it.
    entry.renderer->OnBeginCameraRendering(context, camera, center, data.forceUpdateTime > entry.lastUpdateTime);
    entry.lastUpdateTime = now;
}

void WeatherMaskMgr::OnEndCameraRendering(RenderContext& context, Camera& camera) {
    WeatherMaskRenderer* renderer = nullptr;
    if (GetRender(camera, renderer))
        renderer->OnEndCameraRendering(context, camera);
}

void WeatherMaskMgr::OnEndFrameRendering(RenderContext&) {
    const float now = Time::RealTime();
    // Backwards, so that erasing an entry shifts only those already visited.
    for (std::size_t i = m_Renderers.size(); i-- > 0;) {
        RendererData& entry = m_Renderers[i];
        if (!entry.camera) {
            entry.renderer->Release();
            m_Renderers.erase(m_Renderers.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (now - entry.lastUpdateTime > 0.5f) {
            entry.renderer->ReleaseRenderTexture();
        }
    }
}

}  // namespace velk::Quarv::Rendering
