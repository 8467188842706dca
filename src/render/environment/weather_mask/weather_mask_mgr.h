#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "base/delegate.h"
#include "render/environment/i_weather_driver.h"
#include "render/environment/weather_mask/weather_mask_renderer.h"

namespace velk::Quarv::Rendering {

/// Chooses, for each camera the pipeline begins, the weather driver that gives its environment values, applies it,
/// and keeps one weather mask for each camera that the driver asks one for. Cameras that no driver serves get the
/// simple environment's neutral values. The one instance lives for the whole run; main thread only, except that
/// handlers may be added to and removed from its event from any thread.
class WeatherMaskMgr {
public:
    struct RendererData {
        Ref<Camera> camera;
        std::unique_ptr<WeatherMaskRenderer> renderer;
        /// Seconds since start-up: the last begin-camera in which its driver enabled the mask.
        float lastUpdateTime = 0;
    };

    /// Handlers of a flag that may be added and removed from any thread: changes take turns, and a raise calls the
    /// handlers that were there when it began.
    class FlagEvent {
    public:
        FlagEvent& operator+=(const Action<bool>& handler);
        FlagEvent& operator-=(const Action<bool>& handler);
        /// The handlers at this moment.
        Action<bool> Handlers() const { return m_Handlers; }

    private:
        std::mutex m_Changing;
        Action<bool> m_Handlers;
    };

    static constexpr const char* m_ProfilerTag = "Weather Begin Camera";

    static WeatherMaskMgr& Instance();

    /// Hooks the pipeline's begin-camera, end-camera and end-frame callbacks, once.
    void Init();
    /// Unhooks them and frees every camera's mask.
    void Release();
    /// A driver is a component that implements `IWeatherDriver`; kept in order, once.
    void EnableDriver(const Ref<IWeatherDriver>& driver);
    void DisableDriver(const Ref<IWeatherDriver>& driver);

    /// The camera has a mask that is on this frame.
    bool Setup(const RenderingData& data) const;
    void Execute(RenderContext& context, RenderingData& data, const Ref<Material>& material);
    /// Looks up without creating.
    bool GetRender(const Camera& camera, WeatherMaskRenderer*& renderer) const;
    /// The camera's place in the list, made when asked and the camera may have a mask; -1 otherwise.
    int CheckAndCreateOrGetRenderer(Camera& camera, bool createIfNeeded);
    /// Null for no camera, no driver or a camera that no driver may serve.
    Ref<IWeatherDriver> SelectDriverByCamera(const Camera* camera) const;

    /// Raised in each begin-camera with whether the chosen driver enabled the mask.
    FlagEvent OnBeginCameraRenderUpdateWeatherMaskFlag;

    const std::vector<RendererData>& Renderers() const { return m_Renderers; }
    const std::vector<Ref<IWeatherDriver>>& Drivers() const { return m_Drivers; }

private:
    void OnBeginCameraRendering(RenderContext& context, Camera& camera);
    void OnEndCameraRendering(RenderContext& context, Camera& camera);
    void OnEndFrameRendering(RenderContext& context);

    bool m_Init = false;
    std::vector<RendererData> m_Renderers;
    std::vector<Ref<IWeatherDriver>> m_Drivers;
};

}  // namespace velk::Quarv::Rendering
