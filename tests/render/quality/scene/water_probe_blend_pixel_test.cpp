#include "camera/zoe_camera.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/i_zoe_game_scene.h"
#include "render/quality/scene/water_reflection_probe_mod.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/reflection_probe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/kept_globals.h"
#include "tests/support/lit_scene.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

using ZoEGame::WaterReflectionProbeMod;
using ZoEngine::ZoERoot;

/// The game's camera over a pond of the water shader, with no screen-space reflections, and two reflection probes
/// side by side along z: a green one round where the camera starts and a blue one just ahead.
class WaterProbeBlend : public PixelTest, protected PackedWorld {
protected:
    WaterProbeBlend() : PixelTest(64) {
        for (const char* name : {"_SSRSettings", "_SSRSettings2", "_RefProbeTex1", "_RefProbeTex2", "_RefProbeLerp"})
            Shader::Globals().Remove(name);
        content.Write("misc/empty.prefab", R"({"name": "Empty"})");
        Pack();
        bool ready = false;
        Start([&] { ready = true; });
        EXPECT_TRUE(frames.RunUntil([&] { return ready; }, FrameDriver::FRAME));
        camera = ZoERoot::ZoECameraImp()->GetCamera();
        if (!camera) {
            camera = SceneObject::Create("Main")->AddComponent<Camera>();
            ZoERoot::ZoECameraImp()->OnCreateCamera(camera);
        }
        camera->clearMode = ClearMode::Color;
        camera->background = {0.02f, 0.02f, 0.02f, 1};
        Place({0, 2, -8});

        const auto pond = SceneObject::Create("Pond")->AddComponent<MeshRenderer>();
        pond->mesh = Mesh::Quad();
        pond->GetTransform()->SetPosition({0, 0, 8});
        pond->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        pond->GetTransform()->SetLocalScale({40, 40, 1});
        pond->SetMaterial(MakeRef<Material>(Shader::Find("Environment/Water")));
        pond->SharedMaterial()->SetColor("_Color", {0.08f, 0.18f, 0.22f, 1});

        AddProbe({0, 1, -8}, ProbeFaces({0, 255, 0, 255}));
        AddProbe({0, 1, -2}, ProbeFaces({0, 0, 255, 255}));
        mod.Start();
        ZoERoot::Scene()->GetOnEnterScene()();
    }
    ~WaterProbeBlend() override {
        mod.Dispose();
        Shader::SetGlobalKeyword("_REFPROBELERP_ON", false);
    }

    void Place(Vector3 eye) const {
        camera->GetTransform()->SetPosition(eye);
        camera->GetTransform()->SetRotation(Quaternion::Euler({20, 0, 0}));
    }

    static void AddProbe(Vector3 at, Ref<Texture> faces) {
        const auto probe = SceneObject::Create("Probe")->AddComponent<ReflectionProbe>();
        probe->GetTransform()->SetPosition(at);
        probe->size = {6, 10, 6};
        probe->mode = ReflectionProbeMode::Custom;
        probe->customTexture = std::move(faces);
    }

    /// A frame of the module and the picture, and the water's colour low in the middle of the screen.
    Color32 Frame() {
        mod.Update();
        return DrawFrame().PixelAt(32, 12);
    }

    /// Frames for `seconds` of game time; the colour of the water in the last one.
    Color32 Run(double seconds) {
        Color32 last;
        for (double t = 0; t < seconds; t += FrameDriver::FRAME)
            last = Frame();
        return last;
    }

    WaterReflectionProbeMod& mod = WaterReflectionProbeMod::Inst();
    Ref<Camera> camera;
    // The module lives for the run; the next test finds it as this one did.
    const KeptGlobals kept{mod.normalProbes,    mod.bigProbes,         mod.NextTexture, mod.NextCenter,
                           mod.NextBoxMin,      mod.NextBoxMax,        mod.CurProbe,    mod.IsChange,
                           mod.ChangeStartTime, mod.LastFindChangeTime};
};

TEST_F(WaterProbeBlend, TheWaterFadesFromOneProbeToTheNextAsTheCameraMovesBetweenThem) {
    const Color32 green = Run(2.2);
    ASSERT_TRUE(mod.CurProbe);
    EXPECT_FALSE(mod.IsChange);
    EXPECT_GT(green.g, 120) << "the probe round the camera";
    EXPECT_LT(green.b, 60);

    // Into the blue probe's area: found within half a second, then faded in over two.
    Place({0, 2, -3});
    Color32 halfway;
    bool started = false;
    for (double t = 0; t < 0.7 && !started; t += FrameDriver::FRAME) {
        halfway = Frame();
        started = mod.IsChange;
    }
    ASSERT_TRUE(started);
    EXPECT_GT(halfway.g, 100) << "the fade begins at the probe in force";
    halfway = Run(1);
    const float lerp = Shader::Globals().GetFloat("_RefProbeLerp");
    EXPECT_NEAR(lerp, 0.5f, 0.05f);
    const Color32 blue = Run(1.2);
    EXPECT_FALSE(mod.IsChange);
    EXPECT_GT(blue.b, 120);
    EXPECT_LT(blue.g, 60);
    EXPECT_NEAR(halfway.g, green.g * (1 - lerp) + blue.g * lerp, 14);
    EXPECT_NEAR(halfway.b, green.b * (1 - lerp) + blue.b * lerp, 14);
}

}  // namespace
}  // namespace velk::test
