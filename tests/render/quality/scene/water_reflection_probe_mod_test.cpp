/*
 * Takes the water's reflection probe module through entering a scene, choosing a probe, fading to
 * it and leaving, with probes placed so that the expected choice can be worked out by hand. The
 * fixture starts a packed world, puts a camera at the origin and starts the module; a test then
 * adds probes, fires the enter event and steps time with Run. Results are read from the module's
 * fields and from shader globals, where names ending in 2 hold the incoming probe and those ending
 * in 1 the settled one.
 */
#include "render/quality/scene/water_reflection_probe_mod.h"

#include <gmock/gmock.h>

#include "camera/zoe_camera.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/i_zoe_game_scene.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/reflection_probe.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/kept_globals.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using ZoEGame::WaterReflectionProbeMod;
using ZoEngine::ZoERoot;

/// A started game scene whose camera looks along +z from the origin.
class WaterProbes : public RuntimeTest, protected PackedWorld {
protected:
    WaterProbes() {
        // Content has to be written before Pack. Start reports through its callback, so frames run
        // until that has come and only then is the camera looked up.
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
        camera->GetTransform()->SetPosition({});
        mod.Start();
    }
    ~WaterProbes() override {
        mod.Dispose();
        // A test can end in the middle of a fade, as the first one does, and the keyword is
        // global, so it is switched off for whatever runs next.
        Shader::SetGlobalKeyword("_REFPROBELERP_ON", false);
    }

    Ref<ReflectionProbe> AddProbe(Vector3 at, Vector3 size, Ref<Texture> texture = nullptr) {
        const auto probe = SceneObject::Create("Probe")->AddComponent<ReflectionProbe>();
        probe->GetTransform()->SetPosition(at);
        probe->size = size;
        probe->mode = ReflectionProbeMode::Custom;
        probe->customTexture = std::move(texture);
        return probe;
    }

    /// Enters the scene and runs the module for `seconds` of game time.
    void Run(double seconds) {
        // A time of one FRAME gives exactly one pass. The frame is stepped first, so the module
        // updates after the clock has moved.
        for (double t = 0; t < seconds; t += FrameDriver::FRAME) {
            frames.Step();
            mod.Update();
        }
    }

    static Vector4 Global(const char* name) { return Shader::Globals().GetVector(name); }

    WaterReflectionProbeMod& mod = WaterReflectionProbeMod::Inst();
    Ref<Camera> camera;
    // Declared after mod because it is built from mod's fields, and built before the constructor
    // body, so it meets them before Start runs.
    const KeptGlobals kept{mod.normalProbes,    mod.bigProbes,         mod.NextTexture, mod.NextCenter,
                           mod.NextBoxMin,      mod.NextBoxMax,        mod.CurProbe,    mod.IsChange,
                           mod.ChangeStartTime, mod.LastFindChangeTime};
};

TEST_F(WaterProbes, TheBestProbeAheadIsChosenAndFadedInOverTwoSeconds) {
    const auto faces = MakeRef<Texture2DArray>(4, 4, 6);
    const Ref<ReflectionProbe> far = AddProbe({87.2f, 0, 179.9f}, {10, 10, 10}, faces);  // 200 m ahead, g = 0.9
    const Ref<ReflectionProbe> near = AddProbe({41.8f, 0, 27.4f}, {10, 10, 10});         // 50 m ahead, g = 0.55
    AddProbe({0, 0, -50}, {10, 10, 10});                                                 // behind
    AddProbe({0, 0, 350}, {10, 10, 10});                                                 // too far
    AddProbe({0, 0, 1000}, {400, 10, 400});                                              // big
    // The probes must exist before this event, since the lists are checked as soon as it returns.
    ZoERoot::Scene()->GetOnEnterScene()();
    EXPECT_EQ(mod.normalProbes.size(), 4u);
    EXPECT_EQ(mod.bigProbes.size(), 1u);

    Run(FrameDriver::FRAME);
    // The scores fit distance times (1 - g), the lower one winning: 200 * 0.1 = 20 for far and 50
    // * 0.45 = 22.5 for near. CurProbe already names the new probe while the fade is still
    // running.
    EXPECT_EQ(mod.CurProbe, far) << "score 20 beats 22.5";
    EXPECT_TRUE(mod.IsChange);
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("_REFPROBELERP_ON"));
    EXPECT_EQ(Shader::Globals().GetTexture("_RefProbeTex2"), faces);
    EXPECT_EQ(Global("_RefProbePosition2"), (Vector4{87.2f, 0, 179.9f, 0}));
    // The box reaches half the size from the centre: 87.2 + 5 = 92.2 here, and 87.2 - 5 = 82.2 for
    // the minimum.
    EXPECT_EQ(Global("_RefProbeBoxMax2"), (Vector4{92.2f, 5, 184.9f, 0}));
    Run(1);
    EXPECT_NEAR(Shader::Globals().GetFloat("_RefProbeLerp"), 0.5f, 0.03f);
    Run(1.1);
    EXPECT_FALSE(mod.IsChange);
    EXPECT_FALSE(Shader::IsGlobalKeywordEnabled("_REFPROBELERP_ON"));
    EXPECT_EQ(Global("_RefProbePosition1"), (Vector4{87.2f, 0, 179.9f, 0}));
    EXPECT_EQ(Global("_RefProbeBoxMin1"), (Vector4{82.2f, -5, 174.9f, 0}));
    EXPECT_EQ(Global("_RefProbeBoxMax1"), (Vector4{92.2f, 5, 184.9f, 0}));
    EXPECT_EQ(Shader::Globals().GetTexture("_RefProbeTex1"), faces);
    camera->GetTransform()->SetPosition({41.8f, 0, 27.4f});
    // Long enough to notice the new probe but not to finish a two-second fade, so slot 2 still
    // describes near.
    Run(0.6);
    EXPECT_EQ(mod.CurProbe, near) << "standing inside a probe's area chooses it, after the fade";
    EXPECT_FALSE(Shader::Globals().GetTexture("_RefProbeTex2")) << "no faces: no texture";
}

// The big probe is 1000 m off, well past the 350 that rules out a normal one, and still serves
// because the only normal probe is behind the camera.
TEST_F(WaterProbes, ABigProbeServesOnlyWhenNoNormalProbeQualifies) {
    const Ref<ReflectionProbe> big = AddProbe({0, 0, 1000}, {400, 10, 400});
    AddProbe({0, 0, -50}, {10, 10, 10});
    ZoERoot::Scene()->GetOnEnterScene()();
    Run(FrameDriver::FRAME);
    EXPECT_EQ(mod.CurProbe, big);
    ZoERoot::Scene()->GetOnLeaveScene()();
    EXPECT_TRUE(mod.normalProbes.empty());
    EXPECT_TRUE(mod.bigProbes.empty());
}

}  // namespace
}  // namespace velk::test
