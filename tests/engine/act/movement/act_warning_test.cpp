/*
 * Plays a ground warning through an entity act and judges it by the pixels drawn as well as by the
 * state it reports. The fixture writes a decal mesh, material and prefab, loads a scene, hangs a
 * camera straight above the ground and sets up one warning, which the act shares with the test. A
 * test plays the act, steps frames and reads the screen back as letters, one per pixel. The decal
 * loads over several frames, so it has to be awaited before anything can be expected on the
 * screen.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "base/io/file.h"
#include "engine/act/components/zoe_act_warning.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/controllers/sector_warning_controller.h"
#include "render/actor/effects/effect_mgr_mirv.h"
#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/bitmap.h"
#include "runtime/scene/transform.h"
#include "runtime/system/screen.h"
#include "tests/engine/entity/entity_world.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1};

/// Ground warnings drawn by the game's effect manager from real bundles, seen from above on an 8 x 8 screen that
/// spans 8 m: the decal templates are unit quads on the ground with the warning shaders.
class WarningDecals : public test::EntityWorld {
protected:
    WarningDecals() {
        ZoERoot::IsEditor = false;
        content.Write("fx/decal.mesh", R"({"positions": [-0.5, 0, -0.5, 0.5, 0, -0.5, 0.5, 0, 0.5, -0.5, 0, 0.5],
                                           "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                                           "indices": [0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2]})");
        content.Write("fx/warning_sector.mat", R"({"shader": "Effect/WarningSector"})");
        content.Write("fx/WarningSector.prefab", R"({"name": "WarningSector", "components": [
            {"$type": "MeshRenderer", "mesh": "decal.mesh", "materials": ["warning_sector.mat"]},
            {"$type": "ZoEngine.SectorWarningController"}]})");
        StartWorld();
        scene->LoadSceneImmediately("town.scene", "town.nav", "", false);
        EXPECT_TRUE(frames.RunUntil([this] { return !scene->IsLoadingScene(); }));
        for (const Quarv::QualityType group :
             {Quarv::QualityType::Self, Quarv::QualityType::Scene, Quarv::QualityType::Others})
            effects.SetQualityLodSettings(group, 0, 0, 1);
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->orthographic = true;
        // An orthographic size is half the height of the view, so 4 gives 8 m over 8 pixels: a
        // pixel is one metre wide and its centre lies at a half metre, such as 0.5 or 3.5.
        camera->orthographicSize = 4;
        camera->GetTransform()->SetPosition({0, 10, 0});
        camera->GetTransform()->SetRotation(Quaternion::Euler({90, 0, 0}));
        // One test loads the scene again and draws afterwards, which needs a camera that does not
        // go with the old scene.
        camera->GetSceneObject()->KeepAcrossScenes();
        owner = std::static_pointer_cast<ZoEActorEntity>(scene->AddActor(EActorType::HERO));
        owner->SetName("box.prefab");
        LoadAndWait(owner);
        log.errors.clear();

        warning->OuterRadius = 4;
        warning->InnerRadius = 1;
        warning->CircleAngle = 360;
        warning->isIn2Out = true;
        warning->FillDuration = 1;
        warning->MaxFillTimes = 1;
        warning->FillEdgeColor = RED;
        warning->OuterEdgeColor = GREEN;
    }

    ~WarningDecals() override { ZoEEntityAct::ClearPool(); }

    std::shared_ptr<ZoEEntityAct> Play(float lifeTime) {
        auto act = std::make_shared<ZoEEntityAct>();
        act->ActName = "warn";
        act->LifeTime = lifeTime;
        act->AddComponent(warning);
        owner->AddComponent(act);
        act->Play();
        return act;
    }

    static int Count(const std::string& sketch, char letter) {
        return static_cast<int>(std::ranges::count(sketch, letter));
    }

    /// The frame just drawn, 'r' for red, 'g' for green, '.' for neither, the top row (furthest north) first.
    std::string Sketch() {
        const Bitmap picture = GraphicsDevice::Current().ReadScreen();
        if (const char* folder = std::getenv("VELK_PICTURE_FOLDER"))
            File::Replace(std::string(folder) + "/warning-" + std::to_string(++pictures) + ".png", picture.EncodePng());
        std::string sketch;
        // Row 0 of the picture is the bottom one, so the walk starts at the last. Eight letters
        // and a space make nine characters, so row r of the sketch starts at 9 x r.
        for (int y = picture.height - 1; y >= 0; --y) {
            for (int x = 0; x < picture.width; ++x) {
                const Color32 pixel = picture.PixelAt(x, y);
                sketch += pixel.r > 127 ? 'r' : pixel.g > 127 ? 'g' : '.';
            }
            sketch += y > 0 ? " " : "";
        }
        return sketch;
    }

    int LiveEffects() const {
        int count = 0;
        for (Quarv::EffectEnumerator walk = effects.GetEffectEnumerator(); walk.MoveNext();)
            ++count;
        return count;
    }

    // Members are initialised in this order, so the screen has its size before the display opens,
    // and the effects are destroyed before the display.
    int side = (Screen::Width = Screen::Height = 8);
    std::unique_ptr<Display> display = Display::OpenOffscreen();
    Quarv::EffectMgrMirv effects;
    Ref<Camera> camera;
    std::shared_ptr<ZoEActorEntity> owner;
    std::shared_ptr<ZoEActWarning> warning = std::make_shared<ZoEActWarning>();
    int pictures = 0;
};

TEST_F(WarningDecals, ARingFillsOutwardsOverItsCycleAndGoesWithTheAct) {
    Play(3);
    ASSERT_EQ(warning->EffectHandles().size(), 1u);
    const Quarv::EffectHandle handle = warning->EffectHandles()[0].first;
    ASSERT_TRUE(frames.RunUntil([&] { return bool(handle.effect->GetCurGameObject()); }));
    const Ref<SceneObject> decal = handle.effect->GetCurGameObject();
    // The unit quad is scaled to the diameter, 2 x 4 m, and widths are shares of that diameter: (4
    // - 1) / 8 = 0.375.
    EXPECT_EQ(handle.effect->GetTransformParams().scale, Vector3(8, 8, 8));
    const PropertyBlock& shape = decal->GetComponent<Renderer>()->properties;
    EXPECT_FLOAT_EQ(shape.GetFloat("_OuterEdgeWidth"), 0.375f) << "a ring from 1 m to 4 m";
    EXPECT_FLOAT_EQ(warning->FillRange(), 0.375f);

    frames.Step();
    const std::string early = Sketch();
    // Pixel centres in the top row lie 3.5 m north. Those 0.5 and 1.5 m to the side are 3.54 and
    // 3.81 m from the middle, inside the radius of 4; at 2.5 m it is 4.30, outside. That leaves
    // four letters.
    EXPECT_EQ(early.substr(0, 8), "..gggg..") << "round: " << early;
    // Row 3 starts at 27, so 30 and 31 are its columns 3 and 4, whose centres are 0.71 m from the
    // middle and thus in the hole.
    EXPECT_EQ(early.substr(30, 2), "..") << "no ring inside 1 m: " << early;
    // By pixel centres a quarter of the ring has 12 pixels and the whole 48, so red must cover
    // fewer than 12 now and more than 36 after nine tenths of the cycle.
    const int ring = Count(early, 'r') + Count(early, 'g');
    EXPECT_LT(Count(early, 'r'), ring / 4) << early;

    frames.RunFor(0.9);
    const std::string late = Sketch();
    EXPECT_EQ(Count(late, 'r') + Count(late, 'g'), ring);
    EXPECT_GT(Count(late, 'r'), ring * 3 / 4) << late;
    EXPECT_GT(warning->CurFillAmount(), 0.3f);

    // Passes the end of the one-second cycle. MaxFillTimes is 1, so no second cycle may start and
    // the amount must hold.
    frames.RunFor(0.5);
    EXPECT_EQ(warning->FillTimes(), 1);
    const float kept = warning->CurFillAmount();
    frames.RunFor(0.5);
    EXPECT_EQ(warning->CurFillAmount(), kept) << "its one cycle is drawn; the fill stays";

    ASSERT_TRUE(frames.RunUntil([&] { return owner->GetComponents<ZoEEntityAct>().empty(); }, 3));
    frames.Step();
    EXPECT_EQ(Count(Sketch(), '.'), 64);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(LiveEffects(), 0);
}

// No frame runs between playing the act and deleting its owner, so the decal is still loading when
// the scene changes. The second that follows gives a late arrival time to show up as a handle, a
// live effect or a pixel.
TEST_F(WarningDecals, AnOwnerGoneWithTheSceneBeforeTheDecalLoadsLeavesNothing) {
    Play(3);
    ASSERT_EQ(warning->EffectHandles().size(), 1u);
    scene->DelEntity(owner);
    scene->LoadSceneImmediately("town.scene", "town.nav", "", false);
    EXPECT_TRUE(frames.RunUntil([this] { return !scene->IsLoadingScene(); }));
    frames.RunFor(1);
    EXPECT_TRUE(warning->EffectHandles().empty());
    EXPECT_EQ(LiveEffects(), 0);
    frames.Step();
    EXPECT_EQ(Count(Sketch(), '.'), 64);
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
