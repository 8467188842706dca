#include "render/quality/lod/lod_group_base.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "render/quality/lod/lod_group_mgr_base.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using namespace Quarv;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr float FRAME = 1.0f / 32;

class Manager final : public LodGroupMgrBase {
public:
    Manager() {
        s_Instance = this;
        InitBase(3);
    }
};

/// A group whose levels are made on request and arrive when the test says so. Each level object carries a renderer,
/// so that fades can be seen on it.
class Group final : public LodGroupBase {
public:
    explicit Group(bool isStatic, std::uint8_t type = 0, bool checkBounds = false)
        : LodGroupBase(isStatic, type, checkBounds) {
        m_parent = SceneObject::Create("Group");
    }

    /// Where the level objects stand, and how large they are.
    void Place(Vector3 at, float size) {
        m_parent->GetTransform()->SetPosition(at);
        m_parent->GetTransform()->SetLocalScale({size, size, 1});
    }

    /// Hands over every level that is loading.
    void Deliver() {
        for (const int lod : std::set<int>(loading))
            Arrive(lod);
    }
    void Arrive(int lod) {
        loading.erase(lod);
        const Ref<SceneObject> object = SceneObject::Create("Level" + std::to_string(lod));
        const auto renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = Mesh::Quad();
        renderer->SetMaterials({MakeRef<Material>(Shader::Find("Unlit")), MakeRef<Material>(Shader::Find("Unlit"))});
        materials[lod] = renderer->SharedMaterial();
        seconds[lod] = renderer->SharedMaterials().back();
        if (!OnLoadLodObj(lod, 0, object))
            refused.push_back(lod);
    }
    /// The levels that are loaded or loading.
    std::set<int> Held() const {
        std::set<int> held = loading;
        for (int lod = 0; lod < LodCount(); ++lod)
            if (GetLodObj(lod, 0))
                held.insert(lod);
        return held;
    }
    Ref<MeshRenderer> RendererOf(int lod) const {
        const Ref<SceneObject> object = GetLodObj(lod, 0);
        return object ? object->GetComponent<MeshRenderer>() : Ref<MeshRenderer>();
    }

    std::set<int> loading;
    /// Each level's first and second material as it arrived.
    std::map<int, Ref<Material>> materials, seconds;
    std::vector<int> refused;
    std::vector<int> released;
    /// Released objects are taken back rather than destroyed.
    bool keepReleased = false;

protected:
    Ref<Transform> ParentTransform() const override { return m_parent->GetTransform(); }
    bool IsLodLoaded(int lod) const override { return !IsLodCullLevel(lod) && GetLodObj(lod, 0); }
    bool IsLodReleased(int lod) const override { return !IsLodLoaded(lod) && !loading.contains(lod); }
    void LoadLodLevelAsynImpl(int lod) override { loading.insert(lod); }
    bool ReleaseLodLevelImpl(int lod) override {
        loading.erase(lod);
        released.push_back(lod);
        return keepReleased;
    }

private:
    Ref<SceneObject> m_parent;
};

class LodGroups : public RuntimeTest {
protected:
    LodGroups() { manager.SetRefTarget(viewer->GetTransform()); }

    /// Puts the viewer at `x` on the x axis and runs one manager frame; the groups' levels arrive at once.
    void ViewFrom(float x, float dt = FRAME) {
        viewer->GetTransform()->SetPosition({x, 0, viewZ});
        manager.Update(dt);
        for (Group* group : groups)
            group->Deliver();
    }
    /// Long enough at `x` for every step and fade to end.
    void Stay(float x) {
        for (int i = 0; i < 40; ++i)
            ViewFrom(x);
    }
    std::unique_ptr<Group> MakeGroup(bool isStatic, int count = 3, Vector4 distances = {10, 20, 40, 80},
                                     std::uint8_t type = 0) {
        auto group = std::make_unique<Group>(isStatic, type);
        group->Init(&manager, count, Vector3::Zero(), distances, {1, 1, 1, 1});
        groups.push_back(group.get());
        return group;
    }

    Manager manager;
    Ref<SceneObject> viewer = SceneObject::Create("Viewer");
    float viewZ = 0;
    std::vector<Group*> groups;
};

TEST_F(LodGroups, ChoosesLevelsWithHysteresisAndLoadsTheNextFinerLevelAhead) {
    // Edges 10, 20, 40; coarser only 5 m past an edge, the finer level loaded inside edge + 5, kept to edge + 15.
    struct Step {
        float x;
        int show, load;
    };
    const Step walk[] = {{0, 0, 0},  {12, 0, 0}, {16, 1, 0}, {26, 2, 1}, {36, 2, 2}, {24, 2, 1},
                         {19, 1, 1}, {50, 3, 2}, {56, 3, 3}, {41, 3, 2}, {39, 2, 2}, {1000, 3, 3}};
    manager.SetBaseEnableFading(false);  // a fading level stays held until its fade ends
    const auto group = MakeGroup(false);
    ViewFrom(0);
    group->OnEnable();
    for (const Step& step : walk) {
        SCOPED_TRACE(step.x);
        ViewFrom(step.x);
        EXPECT_EQ(group->TargetLodShow(), step.show);
        EXPECT_EQ(group->TargetLodLoad(), step.load);
        std::set<int> wanted;
        for (int lod = step.load; lod < 3; ++lod)
            wanted.insert(lod);
        EXPECT_EQ(group->Held(), wanted);
        if (step.show < 3) {
            EXPECT_EQ(group->CurLod(), step.show);
        }
    }
    group->OnDisable();
    EXPECT_THAT(group->Held(), IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(LodGroups, AStaticGroupFollowsTheSameRuleThroughTheDistanceUpdater) {
    const auto moving = MakeGroup(false);
    const auto still = MakeGroup(true);
    ViewFrom(0.5f);
    moving->OnEnable();
    still->OnEnable();
    EXPECT_EQ(manager.GetLodDisUpdater().StaticLodsCount(), 1);
    const auto walkOutAndBack = [&] {
        for (int x = 0; x < 130; ++x) {
            const float at = static_cast<float>(x < 65 ? x : 130 - x) + 0.5f;
            SCOPED_TRACE(at);
            ViewFrom(at);
            ViewFrom(at);  // a static group steps one level a pass
            ASSERT_EQ(still->TargetLodShow(), moving->TargetLodShow());
            ASSERT_EQ(still->TargetLodLoad(), moving->TargetLodLoad());
            ASSERT_EQ(still->Held(), moving->Held());
        }
    };
    walkOutAndBack();
    // New distances that keep the current level: the static group's record must take them all the same.
    for (Group* group : {moving.get(), still.get()})
        group->SetFadeDistances({5, 15, 60, 80});
    walkOutAndBack();
    for (Group* group : {moving.get(), still.get()})
        group->SetFadeDistance(0, 8);
    walkOutAndBack();
    still->OnDisable();
    EXPECT_EQ(manager.GetLodDisUpdater().StaticLodsCount(), 0);
}

TEST_F(LodGroups, LimitsAndForcedLevelsHoldWhateverTheDistance) {
    // The limits come in at level 2, which they change, and at level 1, which they keep: a static group must not
    // go on stepping by its old thresholds.
    struct Start {
        std::vector<float> walk;
        int show, load;
    };
    const Start starts[] = {{{27}, 2, 1}, {{36, 19}, 1, 1}};
    for (const bool isStatic : {true, false})
        for (const Start& start : starts) {
            SCOPED_TRACE(isStatic);
            SCOPED_TRACE(start.show);
            const auto group = MakeGroup(isStatic);
            ViewFrom(0);
            group->OnEnable();
            for (const float x : start.walk)
                Stay(x);
            ASSERT_EQ(group->TargetLodShow(), start.show);
            ASSERT_EQ(group->TargetLodLoad(), start.load);
            group->SetLodLimit(1, 1);
            for (const float x : {0.0f, 5.0f, 15.0f, 30.0f, 60.0f, 200.0f, 3.0f}) {
                Stay(x);
                EXPECT_EQ(group->TargetLodShow(), 1) << x;
                EXPECT_EQ(group->CurLod(), 1) << x;
            }
            group->SetLodLimit(0, 3);
            group->SetForceLodLevel(2);
            ViewFrom(0);
            EXPECT_EQ(group->CurLod(), 2);
            EXPECT_EQ(manager.GetLodDisUpdater().StaticLodsCount(), 0);
            EXPECT_EQ(manager.DynamicLodCount(), 0);
            group->SetForceLodLevel(-1);
            Stay(0);
            EXPECT_EQ(group->CurLod(), 0);
            group->OnDisable();
            groups.clear();
        }
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(LodGroups, BadArgumentsAreLoggedAndChangeNothing) {
    const auto group = MakeGroup(false, 6);
    EXPECT_EQ(group->LodCount(), 4);
    ViewFrom(0);
    group->OnEnable();
    for (const int lod : {4, -1, 100}) {
        group->SetFadeDistance(lod, 1);
        group->SetForceLodLevel(lod < 0 ? 9 : lod);
    }
    EXPECT_EQ(group->CheckDisAdjusted(), (Vector4{10, 20, 40, 80}));
    EXPECT_FALSE(group->IsForceLod());
    EXPECT_THAT(log.errors,
                ElementsAre("SetFadeDistance lod overflow! 4, 4", "SetForceLodLevel lod overflow! 4, 4",
                            "SetFadeDistance lod overflow! -1, 4", "SetForceLodLevel lod overflow! 9, 4",
                            "SetFadeDistance lod overflow! 100, 4", "SetForceLodLevel lod overflow! 100, 4"));
    log.errors.clear();

    // A level that arrives after it stopped being wanted is refused quietly; a bad level or object is logged.
    ViewFrom(30);
    group->Arrive(0);
    EXPECT_THAT(group->refused, ElementsAre(0));
    EXPECT_FALSE(group->OnLoadLodObj(7, 0, SceneObject::Create("Stray")));
    EXPECT_FALSE(group->OnLoadLodObj(2, 3, SceneObject::Create("Stray")));
    EXPECT_FALSE(group->OnLoadLodObj(2, 0, {}));
    EXPECT_THAT(log.errors,
                ElementsAre("OnLoadLodObj loaded obj lod overflow! 7, 4",
                            "OnLoadLodObj loaded obj index overflow! 3, 1", "OnLoadLodObj loaded obj is null!"));
    group->Destroy();
    EXPECT_THAT(log.warnings, ElementsAre("LodGroupBase.Destroy called before OnDisable!"));
    const auto empty = MakeGroup(false, 0);
    empty->OnEnable();
    EXPECT_EQ(empty->CurLod(), 0);
    empty->OnDisable();
}

TEST_F(LodGroups, TheEngineBiasAndTheBaseBiasScaleTheSwitchDistances) {
    const auto group = MakeGroup(true);
    manager.SetEnableQualityLodSetting(1, false);
    ViewFrom(0);
    group->OnEnable();
    Stay(16);
    ASSERT_EQ(group->TargetLodShow(), 1);

    // The engine's bias is read at the next frame, for the types that follow quality, and re-files static groups.
    QualitySettings::lodBias = 2;
    Stay(16);
    EXPECT_FLOAT_EQ(manager.GetLodBias(0), 2);
    EXPECT_FLOAT_EQ(manager.GetLodBias(1), 1);
    EXPECT_EQ(group->CheckDisAdjusted(), (Vector4{20, 40, 80, LodGroupBase::MaxCheckDis}));
    EXPECT_EQ(group->TargetLodShow(), 0);

    manager.SetBaseLodBias(0.25f);
    EXPECT_FLOAT_EQ(manager.GetLodBias(0), 0.5f);
    EXPECT_FLOAT_EQ(manager.GetLodBias(1), 0.25f);
    Stay(16);
    EXPECT_EQ(group->TargetLodShow(), 2);  // edges 5, 10, 20
    QualitySettings::lodBias = 1;
    group->OnDisable();
}

/// Fades: the step between two levels takes 0.25 s, to or from the culled level 0.6 s.
class CrossFades : public LodGroups {
protected:
    /// Fading steps until the group stops fading.
    int FramesToSettle(Group& group) {
        int count = 0;
        while (group.IsFading() && count < 100) {
            ViewFrom(viewer->GetTransform()->Position().x);
            ++count;
        }
        return count;
    }
    /// A group at level 0, faded in.
    std::unique_ptr<Group> GroupAtFinest() {
        auto group = MakeGroup(false);
        ViewFrom(0);
        group->OnEnable();
        Stay(0);
        return group;
    }
};

TEST_F(CrossFades, RealLevelsFadeFastAndTheCulledLevelSlowly) {
    const auto group = GroupAtFinest();
    ViewFrom(16);
    ASSERT_TRUE(group->IsFading());
    const Ref<MeshRenderer> in = group->RendererOf(1);
    const Ref<MeshRenderer> out = group->RendererOf(0);
    const Ref<Material> instance = in->SharedMaterial();
    ViewFrom(16);
    EXPECT_TRUE(instance->IsKeywordEnabled(LodGroupBase::KeyWord_LodFade));
    const float p = group->FadePercent();
    EXPECT_GT(p, 0);
    EXPECT_FLOAT_EQ(in->properties.GetVector(LodGroupBase::ShaderProp_LodFade()).x, p);
    EXPECT_FLOAT_EQ(out->properties.GetVector(LodGroupBase::ShaderProp_LodFade()).x, -p);
    EXPECT_TRUE(out->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(FramesToSettle(*group) + 2, 8);  // 0.25 s of 1/32 s frames
    EXPECT_FALSE(instance->IsKeywordEnabled(LodGroupBase::KeyWord_LodFade));
    EXPECT_TRUE(in->properties.IsEmpty());
    EXPECT_FALSE(out->GetSceneObject()->ActiveSelf());

    ViewFrom(50);
    ASSERT_TRUE(group->IsFading());
    EXPECT_EQ(FramesToSettle(*group) + 1, 20);  // 0.6 s
    EXPECT_EQ(group->CurLod(), 3);
    EXPECT_FALSE(group->RendererOf(2)->GetSceneObject()->ActiveSelf());
    group->OnDisable();
}

TEST_F(CrossFades, ANewTargetMidFadeDropsOrReversesByHowFarTheFadeHasCome) {
    struct Case {
        int frames;       // fading steps from level 0 to level 1 before the new target
        float x;          // where the viewer goes then
        int outgoing;     // the level that fades out afterwards
        float startFade;  // the fade's progress right after the turn
    };
    const Case cases[] = {
        {2, 26, 0, 0.25f - 0.1f},       // p 0.25 < 0.5: level 1 is dropped, level 0 fades to level 2
        {5, 26, 1, 1 - 0.625f - 0.1f},  // p 0.625: level 1 becomes the outgoing level
        {5, 0, 1, 1 - 0.625f},          // back to level 0: the fade turns round where it stands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        const auto group = GroupAtFinest();
        for (int i = 0; i < c.frames; ++i)
            ViewFrom(16);
        ASSERT_FLOAT_EQ(group->FadePercent(), 0.125f * static_cast<float>(c.frames));
        viewer->GetTransform()->SetPosition({c.x, 0, 0});
        manager.Update(0);
        group->Deliver();
        manager.Update(0);
        EXPECT_EQ(group->CurLodOut(), c.outgoing);
        EXPECT_NEAR(group->FadePercent(), c.startFade, 1e-5);
        FramesToSettle(*group);
        EXPECT_EQ(group->CurLod(), c.x == 0 ? 0 : 2);
        group->OnDisable();
        groups.clear();
    }
}

TEST_F(CrossFades, AGroupOutOfViewFadesOnlyWhileItsLevelsCanReachTheView) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    manager.SetRefCamera(camera);
    struct Case {
        float behind;  // metres behind the camera
        float size;    // of the level objects
        bool fades;
    };
    for (const Case c : {Case{0.5f, 1, true}, Case{50, 1, false}, Case{50, 200, true}, Case{150, 2000, false}}) {
        SCOPED_TRACE(c.behind);
        groups.clear();
        auto group = std::make_unique<Group>(false, 0, true);
        groups.push_back(group.get());
        const Vector3 at{0, 0, -c.behind};
        group->Place(at, c.size);
        group->Init(&manager, 3, at, {10, 20, 40, 80}, {1, 1, 1, 1});
        viewZ = at.z;
        ViewFrom(0);
        group->OnEnable();
        Stay(0);
        ViewFrom(16);
        EXPECT_EQ(group->CurLod(), 1);
        EXPECT_EQ(group->IsFading(), c.fades);
        group->OnDisable();
    }
}

TEST_F(CrossFades, ALongJumpOrFadingSwitchedOffSwitchesAtOnce) {
    const auto group = GroupAtFinest();
    ViewFrom(50);  // 50 m in one frame: the frame is a long jump
    EXPECT_TRUE(manager.IsLongJump());
    EXPECT_EQ(group->CurLod(), 3);
    EXPECT_FALSE(group->IsFading());

    ViewFrom(30);
    ViewFrom(30);
    ASSERT_TRUE(group->IsFading());
    const Ref<MeshRenderer> in = group->RendererOf(2);
    manager.SetEnableFading(1, false);
    EXPECT_TRUE(group->IsFading());  // another type
    manager.SetEnableFading(0, false);
    EXPECT_FALSE(group->IsFading());
    EXPECT_TRUE(in->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(in->properties.IsEmpty());
    ViewFrom(16);
    EXPECT_FALSE(group->IsFading());
    EXPECT_EQ(group->CurLod(), 1);
    group->OnDisable();
}

TEST_F(CrossFades, AReleasedLevelGetsItsMaterialBackAndItsFadeCopyIsDestroyed) {
    const auto group = GroupAtFinest();
    const Ref<MeshRenderer> renderer = group->RendererOf(0);
    const Ref<Material> shared = group->materials.at(0);
    // The second material slot is not the fade's: it keeps its shared material throughout.
    const Ref<Material> second = group->seconds.at(0);
    ViewFrom(16);
    const Ref<Material> copy = renderer->SharedMaterial();
    ASSERT_FALSE(copy == shared);
    EXPECT_TRUE(renderer->SharedMaterials().back() == second);
    FramesToSettle(*group);
    group->keepReleased = true;
    ViewFrom(30);  // level 0 is no longer wanted
    FramesToSettle(*group);
    EXPECT_THAT(group->released, ElementsAre(0));
    EXPECT_TRUE(renderer->SharedMaterial() == shared);
    EXPECT_TRUE(renderer->SharedMaterials().back() == second);
    EXPECT_FALSE(copy);
    group->OnDisable();
}

TEST_F(LodGroups, GroupsMayLeaveTheListsWhileTheyAreWalked) {
    class Leaving final : public LodGroupBase {
    public:
        Leaving() : LodGroupBase(false, 0, false) {}
        LodGroupBase* other = nullptr;
        int updates = 0;
        void UpdateLod() override {
            ++updates;
            if (other)
                std::exchange(other, nullptr)->OnDisable();
            OnDisable();
        }

    protected:
        Ref<Transform> ParentTransform() const override { return {}; }
        bool IsLodLoaded(int) const override { return false; }
        bool IsLodReleased(int) const override { return true; }
        void LoadLodLevelAsynImpl(int) override {}
    };
    std::vector<std::unique_ptr<Leaving>> all(4);
    for (auto& group : all) {
        group = std::make_unique<Leaving>();
        group->Init(&manager, 0, {}, {}, {1, 1, 1, 1});
        group->OnEnable();
    }
    all[0]->other = all[1].get();
    all[2]->other = all[3].get();
    manager.AddLodGroup(all[0].get());
    EXPECT_THAT(log.warnings, ElementsAre("Lod group already added! "));
    EXPECT_EQ(manager.LodGroupCount(), 4);
    manager.Update(FRAME);
    EXPECT_EQ(all[0]->updates + all[1]->updates + all[2]->updates + all[3]->updates, 2);
    EXPECT_EQ(manager.DynamicLodCount(), 0);
    EXPECT_EQ(manager.LodGroupCount(), 0);
}

}  // namespace
}  // namespace velk::test
