/*
 * Checks which weather driver a camera is given and how its weather mask flag is announced.
 * Drivers are components on layered scene objects, and WeatherMaskMgr picks one from the camera's
 * volume layer mask, its type and its render types. The last test raises the manager's flag event
 * through RenderPipeline::BeginCamera while several threads subscribe to it.
 */
#include <atomic>
#include <thread>

#include "render/environment/params/simple_env_params.h"
#include "render/environment/weather_mask/weather_mask_mgr.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using Quarv::Rendering::IWeatherDriver;
using Quarv::Rendering::WeatherMaskMgr;

class WeatherMaskChoice : public RuntimeTest {
protected:
    // The layer is set before the component is added, so the driver is on its final layer from the
    // start.
    Ref<ES::SimpleEnvParams> Driver(const char* name, int layer) {
        const auto object = SceneObject::Create(name);
        object->SetLayer(layer);
        return object->AddComponent<ES::SimpleEnvParams>();
    }

    Ref<IWeatherDriver> Chosen() const { return WeatherMaskMgr::Instance().SelectDriverByCamera(camera.Get()); }

    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

TEST_F(WeatherMaskChoice, ALaterDriverOnLayerZeroWinsOverOneElsewhere) {
    EXPECT_FALSE(Chosen());
    // The mask admits layers 0 and 3, so the layer alone doesn't rule any of the three drivers
    // out.
    camera->volumeLayerMask = 1u << 0 | 1u << 3;
    const auto elsewhere = Driver("Elsewhere", 3);
    EXPECT_EQ(Chosen(), Ref<IWeatherDriver>(elsewhere));
    const auto first = Driver("First", 0);
    const auto second = Driver("Second", 0);
    // Layer 0 beats the older driver on layer 3, and of the two on layer 0 the one made first
    // wins.
    EXPECT_EQ(Chosen(), Ref<IWeatherDriver>(first));
    first->SetEnabled(false);
    EXPECT_EQ(Chosen(), Ref<IWeatherDriver>(second));
    // A destroyed driver is passed over.
    DestroyNow(second->GetSceneObject());
    EXPECT_EQ(Chosen(), Ref<IWeatherDriver>(elsewhere));
}

TEST_F(WeatherMaskChoice, OnlyBaseSceneCamerasAndTheSceneViewAreServed) {
    const auto driver = Driver("Driver", 4);
    // The mask covers layer 0 only and the driver sits on layer 4, so the game camera gets none,
    // while the scene view is served regardless of the mask.
    camera->volumeLayerMask = 1;
    EXPECT_FALSE(Chosen());
    camera->cameraType = CameraType::SceneView;
    EXPECT_EQ(Chosen(), Ref<IWeatherDriver>(driver));
    camera->cameraType = CameraType::Game;
    camera->volumeLayerMask = 1u << 4;
    struct Case {
        CameraRenderType renderType;
        int uiRenderType;
        bool served, mayHaveMask;
    };
    // Being served and having a mask are separate: a base camera with UI render type 2 gets a
    // driver but no mask renderer.
    const Case cases[] = {{CameraRenderType::Base, 0, true, true},
                          {CameraRenderType::Base, 2, true, false},
                          {CameraRenderType::Base, 1, false, false},
                          {CameraRenderType::Overlay, 0, false, false}};
    for (const Case& c : cases) {
        const auto other = SceneObject::Create("Other")->AddComponent<Camera>();
        other->volumeLayerMask = camera->volumeLayerMask;
        other->renderType = c.renderType;
        other->uiRenderType = c.uiRenderType;
        EXPECT_EQ(bool(WeatherMaskMgr::Instance().SelectDriverByCamera(other.Get())), c.served);
        // A negative index means that there is no renderer for this camera.
        EXPECT_EQ(WeatherMaskMgr::Instance().CheckAndCreateOrGetRenderer(*other, true) >= 0, c.mayHaveMask);
    }
}

TEST_F(WeatherMaskChoice, FlagHandlersAddedFromManyThreadsAllHearTheBeginCamera) {
    WeatherMaskMgr& mgr = WeatherMaskMgr::Instance();
    mgr.Init();
    const auto driver = Driver("Driver", 0);
    camera->volumeLayerMask = 1;
    std::atomic<int> heard = 0, enabled = 0;
    constexpr int THREADS = 4, EACH = 1000;
    // The outer vector has its full size before the threads start, and each thread fills only its
    // own inner one, so no lock is needed here. The handlers are kept for removal later.
    std::vector<std::vector<Action<bool>>> handlers(THREADS);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it while the threads run.
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < EACH; ++i) {
                handlers[t].emplace_back([&](bool enable) {
                    ++heard;
                    enabled += enable;
                });
                mgr.OnBeginCameraRenderUpdateWeatherMaskFlag += handlers[t].back();
            }
        });
    // The main thread goes on rendering while the handlers come.
    RenderContext context;
    for (int frame = 0; frame < 50; ++frame)
        RenderPipeline::BeginCamera(context, *camera);
    for (std::thread& thread : threads)
        thread.join();

    // How many calls were heard during the concurrent frames depends on timing, so counting
    // restarts once all threads have joined.
    heard = 0;
    RenderPipeline::BeginCamera(context, *camera);
    // The simple parameters never ask for the mask, and the camera gets none.
    EXPECT_EQ(heard, THREADS * EACH);
    EXPECT_EQ(enabled, 0);
    EXPECT_LT(mgr.CheckAndCreateOrGetRenderer(*camera, false), 0);

    for (const Action<bool>& handler : handlers[0])
        mgr.OnBeginCameraRenderUpdateWeatherMaskFlag -= handler;
    RenderPipeline::BeginCamera(context, *camera);
    // The first call gave 4000. With one thread's 1000 handlers removed, the second adds 3000,
    // which makes 7000.
    EXPECT_EQ(heard, THREADS * EACH + (THREADS - 1) * EACH);
    mgr.Release();
}

}  // namespace
}  // namespace velk::test
