#include "render/actor/effects/water_obj_wave_ctrl.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine {
namespace {

class WaterWaves : public test::RuntimeTest {
protected:
    WaterWaves() {
        target = SceneObject::Create("Swimmer")->GetTransform();
        const auto component = Component::CreateInstance<WaterObjWaveCtrl>();
        component->m_TargetObj = target;
        component->m_ObjWaveTriggerTime = 0.25f;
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
    frames.Step(0.25);
    ASSERT_EQ(waves->CurrentWavesCount(), 1);
    EXPECT_TRUE(KeywordOn());
    EXPECT_EQ(Global("_ObjWaveCenter12WSS"), Vector4(1, 2, 0, 0));
    EXPECT_FLOAT_EQ(Global("_ObjWaveStartTime4").x, ::velk::Time::Now());
    const Vector4 params = Global("_ObjWaveParams");
    EXPECT_FLOAT_EQ(params.x, 1.0f);
    EXPECT_FLOAT_EQ(params.y, 2);
    EXPECT_FLOAT_EQ(params.z, 4.0f / 3);
    EXPECT_FLOAT_EQ(params.w, 4.0f / 15);
    EXPECT_EQ(Shader::Globals().GetFloat("_ObjWavePhaseCount"), 5);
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
        EXPECT_LE(waves->CurrentWavesCount() - before, 1);
    }
    EXPECT_EQ(most, 4);
    const Vector4 starts = Global("_ObjWaveStartTime4");
    EXPECT_GE(starts.y - starts.x, 0.25f - 1e-4f);
    EXPECT_GE(starts.w - starts.z, 0.25f - 1e-4f);
    waves->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(KeywordOn()) << "disabling clears the ripples";
}

}  // namespace
}  // namespace velk::ZoEngine
