/*
 * Runs effects through a real manager, with templates packed into bundles, and judges them by the
 * rendered picture as well as by the manager's counts. A test creates an effect by path, gets back
 * a handle pairing a controller with a guid, and reaches the level group through that controller.
 * Moving the camera along the axis changes the distance that selects a level, while the
 * orthographic view keeps the size on screen constant, so a change of colour means a change of
 * level. Levels load asynchronously, so tests wait for a picture or a loaded object before they
 * inspect one.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "render/actor/controllers/rect_warning_controller.h"
#include "render/actor/effects/effect_delay.h"
#include "render/actor/effects/effect_lod_group_mirv.h"
#include "render/actor/effects/effect_mgr_mirv.h"
#include "render/quality/lod/streaming_lod_manager.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/components/trail_renderer.h"
#include "runtime/scene/scene.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/pixel_test.h"

namespace velk::Quarv {
namespace {

using Flag = EffectCtrlBase::Flag;
using testing::IsEmpty;

int Count(const std::string& sketch, char letter) {
    return static_cast<int>(std::ranges::count(sketch, letter));
}

/// Effect templates in real bundles: "spark" is a red square with a green "_MID" and a blue "_LOW" variant, each
/// with a particle system; "glow" has only a "_LOW" variant; "WarningRect" is a decal. An orthographic camera backs
/// away along the effect's axis, so a shown level fills the screen whatever the distance.
class EffectWorld : public test::PixelTest, protected test::PackedWorld {
protected:
    // The order matters: the content is written, then packed, then the world is started, and
    // templates are looked up only once the start has reported ready.
    void SetUp() override {
        ZoEngine::ZoERoot::IsEditor = false;
        // The indices list both triangles twice, with opposite windings, so the square is visible
        // from either side. It is one unit wide; the scale of 8 given by Create makes it as tall
        // as a view with an orthographic size of 4.
        content.Write("fx/quad.mesh", R"({"positions": [-0.5, -0.5, 0, 0.5, -0.5, 0, 0.5, 0.5, 0, -0.5, 0.5, 0],
                                          "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                                          "indices": [0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2]})");
        // "glow_MID" is left out deliberately, so that the fallback for an absent variant can be
        // tested.
        const std::pair<const char*, const char*> levels[] = {{"spark", "#FF0000"},
                                                              {"spark_MID", "#00FF00"},
                                                              {"spark_LOW", "#0000FF"},
                                                              {"glow", "#FFFFFF"},
                                                              {"glow_LOW", "#FFFF00"}};
        for (const auto& [name, colour] : levels) {
            content.Write(std::string("fx/") + name + ".mat",
                          std::string(R"({"shader": "Unlit", "colors": {"_Color": ")") + colour + "\"}}");
            content.Write(std::string("fx/") + name + ".prefab", std::string(R"({"name": ")") + name +
                                                                     R"(", "components": [
                {"$type": "MeshRenderer", "mesh": "quad.mesh", "materials": [")" +
                                                                     name + R"(.mat"]}],
                "children": [{"name": "Sparks", "components": [{"$type": "ParticleSystem", "emissionRate": 20},
                                                               {"$type": "ParticleRenderer"}]},
                             {"name": "Late", "components": [{"$type": "Quarv.EffectDelay", "delayTime": 1},
                                                             {"$type": "ParticleSystem"}]}]})");
        }
        // A bolt as the skills fly it: a trail on the moved object and a one-shot core that lives as long as the
        // flight.
        content.Write("fx/bolt.mat", R"({"shader": "Particles/Common", "colors": {"_BaseColor": "#FFFFFF"}})");
        // The core emits nothing over time, just one burst of a single particle whose 0.6 s
        // lifetime equals the system's duration. A count of one therefore means the flight is
        // still running.
        content.Write("fx/bolt.prefab", R"({"name": "bolt", "components": [
            {"$type": "TrailRenderer", "time": 0.35, "minVertexDistance": 0.1, "widthMultiplier": 1.5,
             "materials": ["bolt.mat"]}],
            "children": [{"name": "Core", "components": [
                {"$type": "ParticleSystem", "loop": false, "duration": 0.6, "emissionRate": 0, "bursts": [{"count": 1}],
                 "lifetime": 0.6, "startSpeed": 0, "startSize": 2, "shape": {"enabled": false}},
                {"$type": "ParticleRenderer", "materials": ["bolt.mat"]}]}]})");
        content.Write("fx/WarningRect.prefab", R"({"name": "WarningRect", "components": [
            {"$type": "MeshRenderer", "mesh": "quad.mesh", "materials": ["glow.mat"]},
            {"$type": "ZoEngine.RectWarningController"}]})");
        Pack();
        bool ready = false;
        Start([&] { ready = true; });
        // The start completes through a callback, so frames are run until it arrives; the manager
        // and its templates are used after this.
        ASSERT_TRUE(frames.RunUntil([&] { return ready; }, test::FrameDriver::FRAME));
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->orthographic = true;
        camera->orthographicSize = 4;
        camera->GetTransform()->SetPosition({0, 0, -5});
        // One test loads another scene in Single mode and then looks at the screen again, which
        // needs this camera to survive.
        camera->GetSceneObject()->KeepAcrossScenes();
        // Distances of 20, 40 and 80 m, as the prototypes have them.
        for (const QualityType group : {QualityType::Self, QualityType::Scene, QualityType::Others})
            mgr.SetQualityLodSettings(group, 0, 0, 1);
        // Spark and glow are built from the same parts; this setting on spark alone is what lets
        // the tests treat it as looping and glow as one-shot.
        mgr.FindProto("spark.prefab")->approximateTime = -1;
    }

    void TearDown() override {
        // Applies to each test of the fixture, so a refused effect or a missing template must not
        // log an error either.
        EXPECT_THAT(log.errors, IsEmpty());
        PixelTest::TearDown();
    }

    EffectHandle Create(const std::string& path, std::uint32_t flag = Flag::IsPlayer, int priority = 15) {
        CreateEffectParam param;
        param.pathBase = path;
        param.flag = flag;
        param.priority = priority;
        param.layer = 29;
        param.transform.scale = {8, 8, 1};
        // Called for each level that loads, not once per effect, so the same guid can appear
        // several times in the list.
        param.cbLoadObjFinish = [this](EffectCtrlBase* effect) { loaded.push_back(effect->GetGuid()); };
        return mgr.CreateEffectInstH(param);
    }

    // The cast is unchecked: the handle must carry a controller whose effect is an
    // EffectLodGroupMirv. Callers that may have been refused test IsAlive first.
    static EffectLodGroupMirv& Lod(const EffectHandle& handle) {
        return static_cast<EffectLodGroupMirv&>(*handle.effect->Effect());
    }

    /// Whether, seen from `distance` m, the whole screen turns `letter` and stays so for two more frames. Levels load
    /// on workers in real time, so this waits for the picture rather than for a count of frames.
    bool Shows(float distance, char letter) {
        camera->GetTransform()->SetPosition({0, 0, -distance});
        // Lets one frame pass at the new distance before any picture counts, so that the view from
        // the previous distance is not taken for the answer.
        frames.Step();
        int settled = 0;
        return frames.RunUntil(
            [&] {
                // All 64 cells must carry the letter. Any other picture resets the run: full,
                // full, partial gives 1, 2, 0, and three full pictures in a row are needed again.
                settled = Count(Sketch(GraphicsDevice::Current().ReadScreen()), letter) == 64 ? settled + 1 : 0;
                return settled == 3;
            },
            test::FrameDriver::FRAME);
    }

    int AliveCount() const {
        int count = 0;
        for (EffectEnumerator walk = mgr.GetEffectEnumerator(); walk.MoveNext();)
            ++count;
        return count;
    }

    EffectMgrMirv mgr;
    Ref<Camera> camera;
    std::vector<std::uint32_t> loaded;
};

TEST_F(EffectWorld, ALoopingEffectShowsItsThreeLevelsByDistanceAndEndsPastTheLast) {
    const EffectHandle effect = Create("spark.prefab");
    ASSERT_TRUE(effect.IsAlive());
    // With limits of 20, 40 and 80 m, 5 m falls in the first band, 30 m in the second and 60 m in
    // the third; 120 m further down lies past them all.
    EXPECT_TRUE(Shows(5, 'r'));
    EXPECT_TRUE(Shows(30, 'g'));
    EXPECT_TRUE(Shows(60, 'b'));
    EXPECT_TRUE(Shows(30, 'g')) << "and back";
    EXPECT_EQ(Lod(effect).GetCurGameObject()->Layer(), 29);
    EXPECT_GE(std::ranges::count(loaded, effect.guid), 3) << "each level that loads calls back";

    EXPECT_TRUE(Shows(120, '.'));
    EXPECT_FALSE(effect.IsAlive()) << "culled: the effect has ended";
    EXPECT_EQ(AliveCount(), 0);
    // The viewer's position is taken once a frame.
    camera->GetTransform()->SetPosition({0, 0, -5});
    // Without this frame the next effect would still be measured from 120 m, beyond the last
    // limit.
    frames.Step();
    const EffectHandle next = Create("spark.prefab");
    // Both handles now point to the same controller, yet the old one must stay dead. The guid
    // tells them apart, which is why it has to grow with each use.
    EXPECT_EQ(next.effect, effect.effect) << "its controller serves the next effect";
    EXPECT_GT(next.guid, effect.guid);
    EXPECT_FALSE(effect.IsAlive());
    EXPECT_TRUE(Shows(5, 'r'));
}

TEST_F(EffectWorld, AOneShotEffectKeepsItsLevelAndAFixedOneIgnoresTheDistance) {
    const EffectHandle oneShot = Create("glow.prefab");
    EXPECT_TRUE(Shows(5, 'w'));
    // At 60 m the third level would be due, and that one is yellow; a screen that stays white
    // shows that no switch took place.
    EXPECT_TRUE(Shows(60, 'w')) << "a one-shot effect keeps the level it started with";
    const std::vector<StreamingLOD>& levels = Lod(oneShot).steamingLods;
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[1].path, "glow.prefab") << "no _MID variant: the template itself";
    EXPECT_EQ(levels[2].path, "glow_LOW.prefab");
    // Ended before the next effect is created, because both stand at the origin and the white
    // square could cover the red one.
    mgr.StopEffect(oneShot.guid, true);

    const EffectHandle fixed = Create("spark.prefab", Flag::IsPlayer | Flag::IgnoreDistance);
    EXPECT_TRUE(Shows(300, 'r'));
    EXPECT_TRUE(fixed.IsAlive());
    mgr.StopEffect(fixed.guid, true);
    EXPECT_FALSE(Create("missing.prefab").IsAlive()) << "a template the bundles lack is refused";

    // Whether an effect would show at all, from 300 m away with distances up to 80 m.
    IEffectLodGroup::Param param;
    param.lodCount = 3;
    param.lodDistance = EffectMgrBase::DefaultLodDistance;
    param.lodBias = 1;
    // The camera is still at z = -300 from the check above. A z of -250 is thus 50 m away and
    // within 80 m, while 100 is 400 m away and too far, unless the bias of 6 stretches the limit
    // to 480 m. A looping effect or a last distance of -1 is admitted at 400 m too. A minimum
    // level of 3 leaves none of the levels 0 to 2, so even the near effect is turned down.
    const struct {
        float z, bias, lastDistance;
        std::uint32_t flag;
        int minLod;
        bool shows;
    } rows[] = {{-250, 1, 80, 0, 0, true},           {100, 1, 80, 0, 0, false}, {100, 6, 80, 0, 0, true},
                {100, 1, 80, Flag::IsLoop, 0, true}, {100, 1, -1, 0, 0, true},  {-250, 1, 80, 0, 3, false}};
    for (const auto& row : rows) {
        param.transform.pos = {0, 0, row.z};
        param.lodBias = row.bias;
        // With three levels, index 2 holds the farthest limit, the one that decides whether
        // anything shows.
        param.lodDistance[2] = row.lastDistance;
        param.flag = row.flag;
        param.minLod = row.minLod;
        EXPECT_EQ(EffectLodGroupMirv::CheckNeedCreateLodGroup(mgr, param), row.shows) << row.z << " " << row.bias;
    }
}

TEST_F(EffectWorld, APauseReachesTheShownLevelAndStaysAfterASwitch) {
    const EffectHandle effect = Create("spark.prefab");
    ASSERT_TRUE(Shows(5, 'r'));
    effect.effect->Pause();
    // Fetches the list again on each call and throws if the level has no particles yet, so a level
    // has to be loaded before it is asked for.
    const auto sparks = [&](int lod) { return Lod(effect).LevelParticles(lod).at(0); };
    EXPECT_TRUE(sparks(0)->IsPaused());
    // A paused effect still follows the distance; the pause stops its particles, not the choice of
    // level.
    ASSERT_TRUE(Shows(30, 'g'));
    EXPECT_EQ(Lod(effect).CurLod(), 1);
    EXPECT_FALSE(sparks(1)->IsPlaying()) << "the level shown after the switch is paused too";
    ASSERT_TRUE(Shows(5, 'r'));
    EXPECT_FALSE(sparks(0)->IsPlaying()) << "and the first level when it comes back";
    effect.effect->Resume();
    // At 20 particles a second one is due every 0.05 s, so a few frames pass before the count is
    // read.
    frames.StepFrames(4);
    EXPECT_TRUE(sparks(0)->IsPlaying());
    EXPECT_GT(sparks(0)->ParticleCount(), 0);

    // Set while the first level is showing, then read from the second, so the value must reach
    // more than the current level.
    effect.effect->SetSpeed(0);
    ASSERT_TRUE(Shows(30, 'g'));
    EXPECT_EQ(sparks(1)->simulationSpeed, 0) << "a speed reaches every level";
}

TEST_F(EffectWorld, ADelayedPartStartsAfterItsTimeAtTheEffectsSpeed) {
    CreateEffectParam param;
    param.pathBase = "glow.prefab";
    param.flag = Flag::IsPlayer;
    param.priority = 15;
    param.speed = 2;
    const EffectHandle effect = mgr.CreateEffectInstH(param);
    ASSERT_TRUE(frames.RunUntil([&] { return bool(Lod(effect).GetCurGameObject()); }));
    const Ref<SceneObject> shown = Lod(effect).GetCurGameObject();
    ASSERT_TRUE(shown);
    const Ref<EffectDelay> delay = shown->GetComponentInChildren<EffectDelay>();
    const Ref<ParticleSystem> late = delay->GetSceneObject()->GetComponent<ParticleSystem>();
    // A delay of 1 s at speed 2 ends after 0.5 s. At 0.375 s only 0.75 s of it has passed; the
    // further 0.25 s brings that to 1.25 s, so both checks keep a margin around the end.
    frames.RunFor(0.375);
    EXPECT_FALSE(late->IsEmitting());
    frames.RunFor(0.25);
    EXPECT_TRUE(delay->IsFinish()) << "1 s at speed 2";
    EXPECT_TRUE(late->IsEmitting());
}

TEST_F(EffectWorld, AFullBudgetCoarsensThenRefusesWhileAnImportantDecalIsAdmitted) {
    std::vector<EffectHandle> live;
    int firstCoarse = -1, firstRefused = -1;
    for (int i = 0; i < 120 && firstRefused < 0; ++i) {
        const EffectHandle effect = Create("glow.prefab");
        // Refusal is tested first because the other branch reaches through the handle to the
        // effect, which needs a live one.
        if (!effect.IsAlive())
            firstRefused = i;
        else if (firstCoarse < 0 && Lod(effect).GetParam().minLod > 0)
            firstCoarse = i;
        live.push_back(effect);
    }
    // Above zero covers two things: a coarser effect was found at all, since -1 means none, and
    // the very first one was still at full detail.
    ASSERT_GT(firstCoarse, 0);
    // Also fails when 120 effects pass without a refusal, as the index then stays at -1.
    EXPECT_GT(firstRefused, firstCoarse) << "coarser first, then refused";

    // Created while the refused budget is still full, so it is the Important flag that gets it in.
    const EffectHandle decal = Create("WarningRect.prefab", Flag::IsPlayer | Flag::Important);
    ASSERT_TRUE(decal.IsAlive());
    ASSERT_TRUE(frames.RunUntil([&] { return bool(Lod(decal).GetCurGameObject()); }));
    const auto warning = Lod(decal).GetCurGameObject()->GetComponent<ZoEngine::RectWarningController>();
    warning->SetRect(0.5f, 0.25f, 0.05f, true);
    warning->SetFill(0.3f);
    const Ref<Renderer> renderer = warning->GetSceneObject()->GetComponent<Renderer>();
    // Read from the renderer's own properties; the material itself is shared with glow.
    EXPECT_EQ(renderer->properties.GetFloat("_VLength"), 0.25f);
    EXPECT_EQ(renderer->properties.GetFloat("_FillRange"), 0.3f);
}

TEST_F(EffectWorld, LeavingTheSceneEndsEveryEffectAndTheCountsReturnToZero) {
    const std::shared_ptr<EffectProtoBase> counted = mgr.FindProto("glow.prefab");
    counted->limit = 4;
    std::vector<EffectHandle> live;
    // Odd indices make glow and even ones spark, three of each, so glow stays below its limit of
    // 4.
    for (int i = 0; i < 6; ++i)
        live.push_back(Create(i % 2 ? "glow.prefab" : "spark.prefab"));
    // Waits until all six have a loaded object, so that the scene change really takes objects away
    // from running effects.
    ASSERT_TRUE(frames.RunUntil([&] {
        return std::ranges::all_of(live,
                                   [](const EffectHandle& handle) { return bool(Lod(handle).GetCurGameObject()); });
    }));
    // The first effect is a spark, so stopping it must leave the count for glow at 3.
    mgr.StopEffect(live[0].guid, true);
    EXPECT_EQ(mgr.RefCount(*counted), 3);
    Scene::Load("Empty", nullptr, SceneLoadMode::Single);
    frames.StepFrames(2);
    EXPECT_EQ(AliveCount(), 0);
    for (const EffectHandle& handle : live)
        EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(mgr.RefCount(*counted), 0);
    EXPECT_EQ(mgr.OverheadAcc(), 0);
    const EffectHandle after = Create("spark.prefab");
    ASSERT_TRUE(after.IsAlive()) << "controllers whose objects went with the scene get new ones";
    EXPECT_TRUE(Shows(5, 'r'));
}

TEST_F(EffectWorld, AnImportantOneShotFliesItsWholeWayWithItsTrail) {
    // Filled in here instead of through Create, whose scale of 8 would blow up the bolt.
    CreateEffectParam param;
    param.pathBase = "bolt.prefab";
    param.flag = Flag::IsPlayer | Flag::Important;
    param.priority = 15;
    param.transform.pos = {-3, 0, 0};
    const EffectHandle bolt = mgr.CreateEffectInstH(param);
    ASSERT_TRUE(bolt.IsAlive());
    ASSERT_TRUE(frames.RunUntil([&] { return bool(Lod(bolt).GetCurGameObject()); }));
    const Ref<SceneObject> shown = Lod(bolt).GetCurGameObject();
    const Ref<ParticleSystem> core = shown->GetComponentInChildren<ParticleSystem>();
    const Ref<TrailRenderer> trail = shown->GetComponent<TrailRenderer>();
    ASSERT_TRUE(core && trail);
    // Across the view in half its flight, moved as the flights move it.
    for (int frame = 0; frame < 9; ++frame) {
        // Reads the placement back, changes x alone and writes it again, so rotation and scale are
        // carried along. Nine steps of 0.5 take the bolt from -3 to 1.5, inside a view that
        // reaches 4 to each side.
        LodCommonTransformParam placement = bolt.effect->GetTransformParams();
        placement.pos.x += 0.5f;
        bolt.effect->UpdateTransformParams(placement);
        const std::string sketch = Sketch(DrawFrame());
        ASSERT_TRUE(bolt.IsAlive()) << frame;
        EXPECT_EQ(core->ParticleCount(), 1) << frame;
        EXPECT_GT(Count(sketch, 'w'), 0) << frame << " " << sketch;
    }
    // Each step of 0.5 is longer than the trail's minimum vertex distance of 0.1, so the path
    // keeps adding points.
    EXPECT_GT(trail->PositionCount(), 3);
}

TEST_F(EffectWorld, MovingAnEffectByItsPositionKeepsTheRestOfItsPlacement) {
    const EffectHandle spark = Create("spark.prefab");
    ASSERT_TRUE(frames.RunUntil([&] { return bool(Lod(spark).GetCurGameObject()); }));
    LodCommonTransformParam placement = spark.effect->GetTransformParams();
    // A turn that differs from the default, so that a position update which reset the rotation
    // would be noticed.
    placement.rotation = Quaternion::Euler({0, 90, 0});
    spark.effect->UpdateTransformParams(placement);

    spark.effect->UpdatePosition({4, 5, 6});
    EXPECT_EQ(spark.effect->GetPosition(), Vector3(4, 5, 6));
    const LodCommonTransformParam moved = spark.effect->GetTransformParams();
    EXPECT_EQ(moved.pos, Vector3(4, 5, 6));
    EXPECT_EQ(moved.rotation, placement.rotation);
    EXPECT_EQ(moved.scale, Vector3(8, 8, 1));
    const Ref<Transform>& transform = Lod(spark).GetTransform();
    EXPECT_EQ(transform->Position(), Vector3(4, 5, 6));
    EXPECT_EQ(transform->LocalScale(), Vector3(8, 8, 1));

    // Moved only when it stands farther off than 1e-5.
    EffectLodGroupMirv& lod = Lod(spark);
    // The shift is about 1e-6, below the threshold but still a different float from 6, so the
    // exact comparisons below would catch even this small a move.
    lod.UpdatePositionIfMoved({4, 5, 6.000001f});
    EXPECT_EQ(lod.GetPosition().z, 6.0f);
    EXPECT_EQ(transform->Position().z, 6.0f);
    lod.UpdatePositionIfMoved({4, 5, 6.5f});
    EXPECT_EQ(lod.GetPosition().z, 6.5f);
    EXPECT_EQ(transform->Position(), Vector3(4, 5, 6.5f));
    EXPECT_EQ(transform->Rotation(), placement.rotation);

    spark.effect->StopAndDestroy();
    // Both ways of moving are tried after the end. The controller then reports zero, while the
    // transform keeps its last position, so neither call may reach it.
    spark.effect->UpdatePosition({7, 7, 7});
    lod.UpdatePositionIfMoved({7, 7, 7});
    EXPECT_EQ(spark.effect->GetPosition(), Vector3::Zero()) << "an ended effect has no placement";
    EXPECT_EQ(transform->Position(), Vector3(4, 5, 6.5f));
}

}  // namespace
}  // namespace velk::Quarv
