/*
 * Checks streamed level groups, which load a prefab per distance band and show the one that fits
 * the viewer's distance. StreamingPath packs real bundles, moves a camera and judges the drawn
 * frame by counting colour letters, so its loads finish on workers in real time. StreamingGroups
 * swaps in scripted loads that complete on Deliver, which makes request counts, failures and
 * releases exact. In both, a group is configured while its object is inactive, and activating it
 * starts the loading. The viewer position is static state of the manager, refreshed as frames
 * step.
 */
#include "render/quality/lod/streaming_lod_group.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

#include "engine/core/resources/asset_manager.h"
#include "engine/core/resources/asset_record_manager.h"
#include "render/quality/lod/dynamic_lod_group.h"
#include "render/quality/lod/streaming_lod_manager.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/pixel_test.h"

namespace velk::test {
namespace {

using namespace Quarv;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// A sketch of these frames has 64 letters, so a count of 64 means that one colour fills the
// screen.
int Count(const std::string& sketch, char letter) {
    return static_cast<int>(std::ranges::count(sketch, letter));
}

/// Level objects in real bundles: a red, a green and a blue square, switched at 10, 20 and 40 m, seen by an
/// orthographic camera that backs away along the group's axis and so always sees the square fill the screen.
class StreamingPath : public PixelTest, protected PackedWorld {
protected:
    void SetUp() override {
        ZoEngine::ZoERoot::IsEditor = false;
        // Both windings, so that either side faces the camera.
        content.Write("lods/quad.mesh", R"({"positions": [-0.5, -0.5, 0, 0.5, -0.5, 0, 0.5, 0.5, 0, -0.5, 0.5, 0],
                                            "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                                            "indices": [0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2]})");
        const char* const colours[] = {"#FF0000", "#00FF00", "#0000FF"};
        for (int lod = 0; lod < 3; ++lod) {
            const std::string n = std::to_string(lod);
            content.Write("lods/c" + n + ".mat",
                          std::string(R"({"shader": "Unlit", "colors": {"_Color": ")") + colours[lod] + "\"}}");
            // The renderer sits on a child named Rock_LODn, from which GetKeyName yields Rock, the
            // key used in lightmapInfos.
            content.Write("lods/rock_lod" + n + ".prefab",
                          R"({"name": "Rock", "children": [{"name": "Rock_LOD)" + n +
                              R"(", "components": [{"$type": "MeshRenderer", "mesh": "quad.mesh", "materials": ["c)" +
                              n + R"(.mat"]}]}]})");
        }
        Pack();
        bool ready = false;
        Start([&] { ready = true; });
        // Start reports through a callback, so frames are stepped until it has run; a fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(frames.RunUntil([&] { return ready; }, FrameDriver::FRAME));
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->orthographic = true;
        // Half the view height: 8 m are visible, which the unit quad scaled by 8 in AddRock fills
        // exactly.
        camera->orthographicSize = 4;
        camera->GetTransform()->SetPosition({0, 0, -1});
    }

    static Ref<StreamingLODGroup> AddRock() {
        const Ref<SceneObject> rock = SceneObject::Create("Rock");
        // Inactive while it is set up, so that the group wakes with its complete level list;
        // activation is what requests the loads.
        rock->SetActive(false);
        rock->GetTransform()->SetLocalScale({8, 8, 1});
        const auto group = rock->AddComponent<StreamingLODGroup>();
        // The shift doubles the distance per level: 10, 20 and 40 m.
        for (int lod = 0; lod < 3; ++lod)
            group->steamingLods.push_back({"rock_lod" + std::to_string(lod) + ".prefab", 10.0f * (1 << lod)});
        // One entry serves the three levels, since their renderers share the key Rock. The path
        // test expects this index and scale-offset on a loaded renderer.
        group->lightmapInfos = {{"Rock", 3, {0.5f, 0.5f, 0.25f, 0}}};
        rock->SetActive(true);
        return group;
    }

    /// The frame seen from `distance` m in front of the group.
    std::string At(float distance) {
        camera->GetTransform()->SetPosition({0, 0, -distance});
        return Sketch(DrawFrame());
    }

    /// Frames at `distance` until the screen is all `colour`: loads finish on workers, in real time. The last frame.
    std::string Settle(float distance, char colour) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string frame = At(distance);
        // At least 40 frames are drawn even when the colour already fills the screen, so a fade
        // still in progress can run out. After that the 30 s limit ends the wait, and the frame
        // returned may still be the wrong colour, so callers check it.
        for (int i = 0; i < 40 || (Count(frame, colour) < 64 && std::chrono::steady_clock::now() < giveUp); ++i)
            frame = At(distance);
        return frame;
    }

    /// Every renderer's own material that a fade has made so far.
    void NoteCopies(const Ref<StreamingLODGroup>& group) {
        // Inactive renderers are searched too, because a level that has just been switched off may
        // still hold its fade material. The fade keyword tells such a copy from the plain shared
        // material.
        for (const Ref<MeshRenderer>& renderer :
             group->GetSceneObject()->GetComponentsInChildren<MeshRenderer>(Include::Inactive))
            if (const Ref<Material> material = renderer->SharedMaterial();
                material && std::ranges::find(copies, material) == copies.end() &&
                material->IsKeywordEnabled(LodGroupBase::KeyWord_LodFade))
                copies.push_back(material);
    }

    Ref<Camera> camera;
    // Holding these references does not keep the materials alive: once the group has destroyed
    // them, each reference tests false.
    std::vector<Ref<Material>> copies;
};

TEST_F(StreamingPath, ACameraPathShowsEachLevelFadesBetweenThemAndJumpsWithoutFading) {
    const Ref<StreamingLODGroup> group = AddRock();
    std::string frame = Settle(5, 'r');
    ASSERT_EQ(Count(frame, 'r'), 64) << frame;

    // Walking out: the switch to the next level is a dithered mix of both for a few frames.
    struct Leg {
        float from, to;
        char before, after;
    };
    // Each leg crosses one switch distance: 10, 20 and 40 m. Past the last one nothing is drawn,
    // so the letter after it is the empty background.
    for (const Leg& leg : {Leg{5, 17, 'r', 'g'}, Leg{17, 30, 'g', 'b'}, Leg{30, 46, 'b', '.'}}) {
        SCOPED_TRACE(leg.to);
        bool mixed = false;
        // Half-metre steps, one frame each, keep the camera's movement small enough for the switch
        // to fade; a large jump skips the fade, as checked further down.
        for (float d = leg.from; d <= leg.to; d += 0.5f) {
            frame = At(d);
            NoteCopies(group);
            // A fade frame must consist of the two levels alone: some cells of the old one, but
            // not all, and the new one in the rest.
            mixed = mixed || (Count(frame, leg.before) > 0 && Count(frame, leg.before) < 64 &&
                              Count(frame, leg.before) + Count(frame, leg.after) == 64);
        }
        frame = Settle(leg.to, leg.after);
        EXPECT_EQ(Count(frame, leg.after), 64) << frame;
        EXPECT_TRUE(mixed);
    }
    EXPECT_THAT(log.errors, IsEmpty());

    // Back to 30 m, then 40 m and more in one frame: the next frame shows the other level whole.
    frame = Settle(30, 'b');
    ASSERT_EQ(Count(frame, 'b'), 64) << frame;
    // A single frame after a 45 m jump, with no Settle: a leftover blue cell would mean that a
    // fade had started.
    EXPECT_EQ(Count(At(75), '.'), 64);
    Settle(30, 'b');
    frame = Settle(2, 'r');
    ASSERT_EQ(Count(frame, 'r'), 64) << frame;
    // The coarser levels come back too, on workers.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Drawing frames at 2 m is what lets the loads make progress. If the time runs out the loop
    // just ends, and the jump below shows the missing level.
    while (std::chrono::steady_clock::now() < giveUp &&
           !(group->Lod()->GetLodObj(1, 0) && group->Lod()->GetLodObj(2, 0)))
        At(2);
    EXPECT_EQ(Count(At(42), 'b'), 64);  // levels 1 and 2 are still held, so the jump switches at once

    const Ref<Renderer> loaded = group->GetSceneObject()->GetComponentInChildren<MeshRenderer>();
    EXPECT_EQ(loaded->lightmapIndex, 3);
    EXPECT_EQ(loaded->lightmapScaleOffset, (Vector4{0.5f, 0.5f, 0.25f, 0}));

    // Each also accepts an empty container, so without this check the material test below could
    // pass without looking at anything.
    ASSERT_FALSE(copies.empty());
    DestroyNow(group->GetSceneObject());
    // Gives delayed releases time to run before the caches are inspected.
    frames.RunFor(5);
    EXPECT_THAT(copies, Each(testing::Property(&Ref<Material>::operator bool, false)));
    // Records may remain in the cache, but each one must have dropped to zero.
    EXPECT_THAT(ZoEngine::Implement::AssetRecordManager::GetCacheAsset(), Each(Pair(testing::_, 0)));
    EXPECT_THAT(ZoEngine::Implement::AssetManager::GetAssetMaps(), IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST(StreamingLODGroupNames, LevelSuffixesAreStrippedOnlyInUpperCase) {
    // The suffix goes wherever it stands and however often: Ro_LOD2ck_LOD2 loses both and gives
    // Rock. A lower-case _lod2 stays, and so does _LOD7.
    const std::pair<const char*, const char*> cases[] = {{"Rock_LOD2", "Rock"},      {"Rock_LOD2_LOD2", "Rock"},
                                                         {"Ro_LOD2ck_LOD2", "Rock"}, {"Rock_lod2", "Rock_lod2"},
                                                         {"Rock_LOD7", "Rock_LOD7"}, {"Rock", "Rock"}};
    for (const auto& [name, key] : cases)
        EXPECT_EQ(StreamingLODGroup::GetKeyName(name), key) << name;
}

/// The same groups against loads that finish when the test says so.
class StreamingGroups : public RuntimeTest {
protected:
    Ref<StreamingLODGroup> AddRock(int levels = 3) {
        const Ref<SceneObject> rock = SceneObject::Create("Rock");
        rock->SetActive(false);
        const auto group = rock->AddComponent<StreamingLODGroup>();
        for (int lod = 0; lod < levels; ++lod)
            group->steamingLods.push_back({"rock_lod" + std::to_string(lod) + ".prefab", 10.0f * (1 << lod)});
        rock->SetActive(true);
        return group;
    }

    // Constructed with the fixture, so it is in place before a test adds a group and the first
    // loads are requested.
    ScriptedResources resources;
};

TEST_F(StreamingGroups, AFailedLoadIsNotAskedAgainUntilTheLevelIsWantedAnew) {
    const Ref<StreamingLODGroup> group = AddRock();
    EXPECT_TRUE(StreamingLODManager::instance());
    EXPECT_EQ(group->LodIdxToStr(3), "Culled");
    EXPECT_EQ(group->LodIdxToStr(1), "1");
    ASSERT_EQ(resources.loads.size(), 3u);  // from the origin: every level
    // An empty result stands for a failed load.
    resources.Deliver("rock_lod0.prefab", {});
    EXPECT_THAT(log.errors, ElementsAre("LOD load faild: rock_lod0.prefab, by Rock"));
    // A group that retried on every frame would push the count past three here.
    frames.StepFrames(3);
    EXPECT_EQ(resources.loads.size(), 3u);
    EXPECT_EQ(group->CurLod(), 3);

    // Disabled while loading: the late arrivals are refused and their loads given back.
    group->GetSceneObject()->SetActive(false);
    const auto late = SceneObject::Create("Late");
    resources.Deliver("rock_lod1.prefab", late);
    // One release per request, whatever became of it: level 0 failed, level 1 arrived after the
    // disable and level 2 was never delivered.
    EXPECT_THAT(resources.loads, Each(testing::Field(&ScriptedResources::Load::releases, 1)));
    group->GetSceneObject()->SetActive(true);
    // Enabling again wants the three levels anew, so the failed one is requested again as well: 3
    // + 3.
    EXPECT_EQ(resources.loads.size(), 6u);
}

TEST_F(StreamingGroups, MoreThanFourAuthoredLevelsKeepTheFirstFour) {
    const Ref<StreamingLODGroup> group = AddRock(6);
    EXPECT_EQ(group->Lod()->LodCount(), 4);
    // Six levels were authored, at 10 to 320 m; the distances are held in a Vector4, and the 160
    // and 320 m levels are not loaded either.
    EXPECT_EQ(group->Lod()->CheckDisAdjusted(), (Vector4{10, 20, 40, 80}));
    EXPECT_EQ(resources.loads.size(), 4u);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(StreamingGroups, AnOffsetIsMeasuredAlongTheObjectsOwnAxes) {
    const Ref<StreamingLODGroup> group = AddRock();
    group->offset = {0, 2, 0};
    group->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    // Turning 90 degrees about z carries the local up axis to world -x, so the 2 m offset ends at
    // x = -2.
    const Vector3 at = group->CalculatePosition();
    EXPECT_NEAR(at.x, -2, 1e-5);
    EXPECT_NEAR(at.y, 0, 1e-5);
}

}  // namespace
}  // namespace velk::test

namespace velk::test {
namespace {

TEST_F(StreamingGroups, TheReferenceIsTheTargetElseTheChosenCameraElseTheMainCamera) {
    const auto main = SceneObject::Create("Main")->AddComponent<Camera>();
    main->isMain = true;
    main->GetTransform()->SetPosition({1, 0, 0});
    const auto chosen = SceneObject::Create("Chosen")->AddComponent<Camera>();
    chosen->GetTransform()->SetPosition({2, 0, 0});
    const Ref<SceneObject> target = SceneObject::Create("Target");
    target->GetTransform()->SetPosition({3, 0, 0});
    AddRock();  // makes the driving component

    // ViewerPos is refreshed by the driving component during a frame, so each change needs a step
    // before it can be read.
    frames.Step();
    EXPECT_EQ(StreamingLODManager::ViewerPos(), (Vector3{1, 0, 0}));
    StreamingLODManager::SetCamera(chosen);
    StreamingLODManager::SetTarget(target->GetTransform());
    frames.Step();
    EXPECT_EQ(StreamingLODManager::ViewerPos(), (Vector3{3, 0, 0}));
    // Clearing the target falls back to the chosen camera at x = 2, not to the main one at x = 1.
    StreamingLODManager::SetTarget({});
    frames.Step();
    EXPECT_EQ(StreamingLODManager::ViewerPos(), (Vector3{2, 0, 0}));

    // Only the registered component drives; when it is switched off another one takes over.
    const auto second = SceneObject::Create("Second")->AddComponent<StreamingLODManager>();
    StreamingLODManager::instance()->SetEnabled(false);
    EXPECT_FALSE(StreamingLODManager::instance());
    // Moved while no component is registered, so reading x = 4 proves that the second one really
    // drove the next frame.
    chosen->GetTransform()->SetPosition({4, 0, 0});
    frames.Step();
    EXPECT_TRUE(StreamingLODManager::instance() == second.Get());
    EXPECT_EQ(StreamingLODManager::ViewerPos(), (Vector3{4, 0, 0}));
}

}  // namespace
}  // namespace velk::test
