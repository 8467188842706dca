/*
 * Tests the ripples a moving target leaves on water, first through the state the controller
 * publishes and then through the picture. The controller turns movement into a small set of live
 * ripples and passes them on as global shader values plus a keyword that is on while there are
 * any. One fixture reads those globals directly; the other draws a flat grey plane and looks for
 * pixels lighter or darker than its base shade. Time is stepped explicitly, since both the birth
 * and the death of a ripple depend on it.
 */
#include <set>

#include "render/actor/effects/water_obj_wave_ctrl.h"

#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "tests/support/pixel_test.h"

namespace velk::ZoEngine {
namespace {

// A controller with a target to follow and a trigger time of 0.25 s, without any water to draw.
class WaterWaves : public test::RuntimeTest {
protected:
    WaterWaves() {
        target = SceneObject::Create("Swimmer")->GetTransform();
        const auto component = Component::CreateInstance<WaterObjWaveCtrl>();
        component->m_TargetObj = target;
        component->m_ObjWaveTriggerTime = 0.25f;
        // Attached after its fields are set, so the component already has its target and trigger
        // time when it joins the object.
        waves = SceneObject::Create("WaterWaveCtrl")->Attach(component).As<WaterObjWaveCtrl>();
    }

    static bool KeywordOn() { return Shader::IsGlobalKeywordEnabled(WaterObjWaveCtrl::OBJ_WAVES_KEYWORD); }
    static Vector4 Global(const char* name) { return Shader::Globals().GetVector(name); }

    Ref<Transform> target;
    Ref<WaterObjWaveCtrl> waves;
};

TEST_F(WaterWaves, AStandingTargetMakesNoRippleAndTheLastOneDiesAfterItsLife) {
    frames.StepFrames(2);
    EXPECT_EQ(waves->CurrentWavesCount(), 0);
    EXPECT_FALSE(KeywordOn());
    target->SetPosition({1, 0, 2});
    // One step as long as the trigger time, enough for the move to produce a ripple within a
    // single frame.
    frames.Step(0.25);
    ASSERT_EQ(waves->CurrentWavesCount(), 1);
    EXPECT_TRUE(KeywordOn());
    // The centre is packed as x and z of the world position, height left out; the second pair
    // stays zero because there is no second ripple.
    EXPECT_EQ(Global("_ObjWaveCenter12WSS"), Vector4(1, 2, 0, 0));
    EXPECT_FLOAT_EQ(Global("_ObjWaveStartTime4").x, ::velk::Time::Now());
    // The fixture sets just the target and the trigger time, so these numbers rest on the
    // component's defaults and change with them.
    const Vector4 params = Global("_ObjWaveParams");
    EXPECT_FLOAT_EQ(params.x, 1.0f);
    EXPECT_FLOAT_EQ(params.y, 2);
    EXPECT_FLOAT_EQ(params.z, 4.0f / 3);
    EXPECT_FLOAT_EQ(params.w, 4.0f / 15);
    EXPECT_EQ(Shader::Globals().GetFloat("_ObjWavePhaseCount"), 5);
    // The ripple is 0.9 s old here and 1.1 s after the next run, which brackets its end. The 0.9 s
    // also span the trigger time more than three times, so it is the lack of movement that
    // prevents a new one.
    frames.RunFor(0.9);
    EXPECT_EQ(waves->CurrentWavesCount(), 1) << "standing still: no new ripple";
    frames.RunFor(0.2);
    EXPECT_EQ(waves->CurrentWavesCount(), 0);
    EXPECT_FALSE(KeywordOn());
}

TEST_F(WaterWaves, AFastTargetMakesARippleAtMostEachTriggerTimeAndNeverMoreThanFour) {
    int most = 0;
    for (int frame = 1; frame <= 64; ++frame) {
        target->SetPosition({static_cast<float>(frame), 0, 0});
        const int before = waves->CurrentWavesCount();
        frames.Step();
        most = std::max(most, waves->CurrentWavesCount());
        // Bounds the rise only: the count may also fall within a frame when an old ripple dies.
        EXPECT_LE(waves->CurrentWavesCount() - before, 1);
    }
    EXPECT_EQ(most, 4);
    const Vector4 starts = Global("_ObjWaveStartTime4");
    // Start times must lie at least one trigger time apart; the 1e-4 allows for float rounding.
    EXPECT_GE(starts.y - starts.x, 0.25f - 1e-4f);
    EXPECT_GE(starts.w - starts.z, 0.25f - 1e-4f);
    waves->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(KeywordOn()) << "disabling clears the ripples";
}

/// Water seen from above, 8 m a side, with a swimmer's ripples on it.
class WaterDrawing : public test::PixelTest {
protected:
    WaterDrawing() : PixelTest(16) {
        const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetTransform()->SetPosition({0, 10, 0});
        camera->GetTransform()->SetEulerAngles({90, 0, 0});
        camera->orthographic = true;
        camera->orthographicSize = 4;
        const auto water = SceneObject::Create("Water")->AddComponent<MeshRenderer>();
        water->GetTransform()->SetEulerAngles({90, 0, 0});
        water->GetTransform()->SetLocalScale({8, 8, 1});
        water->mesh = Mesh::Quad();
        water->SetMaterial(MakeRef<Material>(Shader::Find("Environment/Water")));
        water->SharedMaterial()->SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
        // Culling is off, so the plane is drawn whichever face it turns towards the camera.
        water->SharedMaterial()->state.cullBack = false;
        swimmer = SceneObject::Create("Swimmer")->GetTransform();
        const auto component = Component::CreateInstance<WaterObjWaveCtrl>();
        component->m_TargetObj = swimmer;
        component->m_ObjWaveTriggerTime = 0.5f;
        component->m_ObjWaveMaxDistance = 4;
        component->m_ObjWaveWidthScale = 4;
        SceneObject::Create("WaterWaveCtrl")->Attach(component);
    }

    /// How many shades of the water's grey the picture holds.
    int Shades() {
        const Bitmap picture = DrawFrame();
        std::set<int> shades;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                shades.insert(picture.PixelAt(x, y).g);
        return static_cast<int>(shades.size());
    }

    Ref<Transform> swimmer;
};

TEST_F(WaterDrawing, RipplesSpreadFromWhereTheSwimmerMovedAndDieAway) {
    frames.StepFrames(2);
    EXPECT_EQ(Shades(), 1) << "still water";
    swimmer->SetPosition({1, 0, 0});
    // Exactly the trigger time of this fixture, so the move starts a ripple; the next half second
    // lets it spread.
    frames.Step(0.5);
    frames.RunFor(0.5);
    const Bitmap rippled = DrawFrame();
    int brighter = 0, darker = 0;
    for (int y = 0; y < rippled.height; ++y)
        for (int x = 0; x < rippled.width; ++x) {
            // A grey of 0.5 lies near 128 of 255, so a pixel must differ by more than about 4
            // steps to count as crest or trough.
            brighter += rippled.PixelAt(x, y).g > 132;
            darker += rippled.PixelAt(x, y).g < 124;
        }
    EXPECT_GT(brighter, 0);
    EXPECT_GT(darker, 0) << "crests and troughs";
    // The left edge is close to 5 m from the swimmer at x = 1, more than the maximum distance of 4
    // set above.
    EXPECT_LT(rippled.PixelAt(0, 8).g, 132) << "not yet at the far side, away from the swimmer";
    frames.RunFor(2);
    EXPECT_EQ(Shades(), 1) << "the ripple has died";
}

}  // namespace
}  // namespace velk::ZoEngine
