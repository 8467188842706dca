#include "render/environment/params/simple_env_params.h"
#include "render/environment/weather_mask/weather_mask_mgr.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using Quarv::Rendering::IWeatherDriver;
using Quarv::Rendering::WeatherMaskMgr;

class WeatherMaskChoice : public RuntimeTest {
protected:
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
    camera->volumeLayerMask = 1u << 0 | 1u << 3;
    const auto elsewhere = Driver("Elsewhere", 3);
    EXPECT_EQ(Chosen(), Ref<IWeatherDriver>(elsewhere));
    const auto first = Driver("First", 0);
    const auto second = Driver("Second", 0);
    EXPECT_EQ(Chosen(), Ref<IWeatherDriver>(first));
    first->SetEnabled(false);
    EXPECT_EQ(Chosen(), Ref<IWeatherDriver>(second));
    // A destroyed driver is passed over.
    DestroyNow(second->GetSceneObject());
    EXPECT_EQ(Chosen(), Ref<IWeatherDriver>(elsewhere));
}

TEST_F(WeatherMaskChoice, OnlyBaseSceneCamerasAndTheSceneViewAreServed) {
    const auto driver = Driver("Driver", 4);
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
        EXPECT_EQ(WeatherMaskMgr::Instance().CheckAndCreateOrGetRenderer(*other, true) >= 0, c.mayHaveMask);
    }
}

}  // namespace
}  // namespace velk::test
