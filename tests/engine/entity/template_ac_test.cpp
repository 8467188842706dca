/*
 * Checks how an actor's template animator gets its real clips on demand. The model's parameter
 * file maps trigger hashes to placeholder slots and clip files; setting a trigger whose clip is
 * absent starts the load, and the arriving clip fills its slot in an override controller and
 * starts the state at the time it should have reached. The fixture writes the bundle first, then
 * starts the world, loads the actor and waits for the parameter file, since triggers depend on it.
 * Other tests cover unreadable files, destruction, and who releases the clip loads, counted by a
 * forwarding resource manager. A last one parses parameter text directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <ranges>
#include <vector>

#include "base/errors.h"
#include "base/text/format.h"
#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/components/zoe_entity_template_ac.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/animator_controller.h"
#include "runtime/animation/animator_override_controller.h"
#include "runtime/animation/name_hash.h"
#include "runtime/scene/scene_object.h"
#include "tests/engine/entity/actor_world.h"
#include "tests/support/engine/forwarding_resources.h"

namespace velk::ZoEngine::Implement {
namespace {

// The name is the key under which the override controller looks up a replacement, so it has to
// equal an AnimationName in the parameter file. The clip stays empty, which is how HasClip tells a
// slot still waiting from a filled one.
Ref<AnimationClip> Placeholder(const std::string& name) {
    auto clip = MakeRef<AnimationClip>();
    clip->SetName(name);
    return clip;
}

/// The shared template controller: an idle state that plays, and states whose clips are placeholders until the
/// model's own clips arrive.
Ref<AnimatorController> Template() {
    // No transitions are set up, so a trigger alone leads nowhere here: reaching Attack or
    // PoseState has to be the component's doing.
    auto controller = MakeRef<AnimatorController>();
    controller->parameters = {{.name = "Attack", .type = AnimatorControllerParameterType::Trigger},
                              {.name = "Pose", .type = AnimatorControllerParameterType::Trigger},
                              {.name = "Jump", .type = AnimatorControllerParameterType::Trigger}};
    AnimatorControllerLayer layer{.name = "Base", .defaultWeight = 1};
    auto idle = MakeRef<AnimationClip>();
    // Idle moves the bone along y, while the attack and pose clips move x, so a changed x cannot
    // come from the idle state.
    idle->SetCurve("Bone_weaponR", "", "localPosition.y", Curve::Linear(0, 0, 1, 1));
    idle->wrapMode = AnimationWrapMode::Loop;
    layer.states = {AnimatorState{.name = "Idle", .motion = idle}, AnimatorState{.name = "Attack"},
                    AnimatorState{.name = "Recover"}, AnimatorState{.name = "PoseState"}};
    // The indices follow the order of the state list above; reordering it would put the
    // placeholders under the wrong states.
    layer.states[1].motion = Placeholder("AttackSlot");
    layer.states[2].motion = Placeholder("RecoverSlot");
    layer.states[3].motion = Placeholder("PoseSlot");
    layer.defaultState = "Idle";
    controller->layers.push_back(layer);
    return controller;
}

/// An actor whose model "Hero" comes from a bundle with its parameter file and its own clips.
class TemplateAC : public test::EntityWorld {
protected:
    TemplateAC() {
        content.Write("units/Hero.prefab", R"({"name": "Hero", "children": [{"name": "Bone_weaponR"}]})");
        // Doubled braces come out of Format as single ones, and {0} and {1} become the trigger
        // names' hashes, because the file stores triggers as integers. Recover hangs below Attack
        // as a child state and its clip loads along with it. The last entry has no trigger but
        // still counts towards the three entries.
        content.Write("units/Hero.txt", Format(R"({{"ParamsInfo": [
  {{"TriggerName": [{0}], "AnimationName": "AttackSlot", "AnimationPath": "hero_attack.anim", "StatuName": "Attack",
   "LayerIndex": 0, "ChildStatus": [
     {{"AnimationName": "RecoverSlot", "AnimationPath": "hero_recover.anim", "StatuName": "Recover", "LayerIndex": 0}}]}},
  {{"TriggerName": [{1}], "AnimationName": "PoseSlot", "AnimationPath": "hero_pose.anim", "StatuName": "PoseState"}},
  {{"AnimationName": "Nothing", "AnimationPath": "none.anim", "StatuName": "Idle"}}
]}})",
                                               NameHash::Of("Attack"), NameHash::Of("Pose")));
        // A trigger given by name where the reader wants an integer: valid JSON that still cannot
        // be read as parameters.
        content.Write("units/Broken.txt", R"({"ParamsInfo": [{"TriggerName": ["Attack"]}]})");
        // The curve rises by 1 per second over two seconds, so the bone's x equals the seconds
        // played and the normalized time is half of that.
        content.Write("units/hero_attack.anim", R"({"curves": [{"binding": {"path": "Bone_weaponR",
            "property": "localPosition.x"}, "curve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 2, "value": 2, "inTangent": 1}]}}]})");
        content.Write("units/hero_recover.anim", R"({"curves": [{"binding": {"path": "Bone_weaponR",
            "property": "localPosition.z"}, "curve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}}]})");
        // A single key at time 0 makes a clip of length zero.
        content.Write("units/hero_pose.anim", R"({"curves": [{"binding": {"path": "Bone_weaponR",
            "property": "localPosition.x"}, "curve": {"keys": [{"time": 0, "value": 5}]}}]})");
        StartWorld();
    }

    // The animator can only be added once the model exists, and it needs its controller before
    // InitAnimator, which wraps that controller in the override and leads to the parameter file
    // being read. Waiting for the file matters because a trigger without a known entry is simply
    // passed on. Each call replaces the actor, animator and component held by the fixture.
    void Load(EActorType type = EActorType::HERO) {
        actor = std::static_pointer_cast<ZoEActorEntity>(scene->AddActor(type));
        actor->SetName("Hero.prefab");
        LoadAndWait(actor);
        ASSERT_EQ(actor->GameObject()->Name(), "Hero(Clone)");
        animator = actor->GameObject()->AddComponent<Animator>();
        animator->SetController(Template());
        actor->InitAnimator();
        ac = actor->mEntityACComp;
        ASSERT_TRUE(frames.RunUntil([&] { return ac->ParamInfos().has_value(); })) << "the parameter file came";
    }

    bool HasClip(const std::string& slot) const {
        const Ref<AnimationClip> clip = ac->OverrideController()->Get(slot);
        return clip && !clip->Empty();
    }

    std::shared_ptr<ZoEActorEntity> actor;
    Ref<Animator> animator;
    std::shared_ptr<ZoEEntityTemplateAC> ac;
};

TEST_F(TemplateAC, ALateClipStartsItsStateCaughtUpByTheTimeItsLoadTook) {
    Load();
    EXPECT_EQ(ac->ParamInfos()->ParamsInfo.size(), 3u);
    EXPECT_EQ(animator->Controller(), ac->OverrideController());
    EXPECT_FALSE(HasClip("AttackSlot"));

    frames.RunFor(1);
    const float asked = ZoETimeMgr::GameTime();
    actor->SetTrigger("Attack");
    // The clips load on workers. A quarter second passes in the first frame; then the clock stands until both are
    // in, so that the load took that quarter second whichever frame the attack clip came in.
    constexpr float LOAD = 0.25f;
    frames.Step(LOAD);
    // Noted right after the step, because a clip that arrives in this frame is also advanced by
    // the frame's own quarter second.
    const bool cameInFirstFrame = HasClip("AttackSlot");
    ASSERT_TRUE(frames.RunUntil([&] { return HasClip("AttackSlot") && HasClip("RecoverSlot"); }))
        << "the following state's clip comes too";
    const float took = ZoETimeMgr::GameTime() - asked;
    EXPECT_FLOAT_EQ(took, LOAD);
    animator->Update(0);
    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("Attack"));
    // Caught up at its arrival, then moved on by the rest of the frame it came in.
    const float played = took + (cameInFirstFrame ? LOAD : 0);
    EXPECT_NEAR(state.normalizedTime, played / 2, 1e-3f);
    EXPECT_NEAR(actor->GameObject()->GetTransform()->Find("Bone_weaponR")->LocalPosition().x, played, 1e-3f);
    frames.RunFor(0.5);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, (played + 0.5f) / 2, 1e-3f)
        << "and the animation goes on";
}

TEST_F(TemplateAC, AZeroLengthPoseClipPlaysAtTimeZero) {
    Load();
    frames.RunFor(1);
    actor->SetTrigger("Pose");
    ASSERT_TRUE(frames.RunUntil([&] { return HasClip("PoseSlot"); }));
    animator->Update(0);
    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("PoseState"));
    // Elapsed time divided by a length of zero has no usable result, so the state has to start at
    // 0 however long the load took.
    EXPECT_EQ(state.normalizedTime, 0);
    EXPECT_FLOAT_EQ(actor->GameObject()->GetTransform()->Find("Bone_weaponR")->LocalPosition().x, 5);
}

TEST_F(TemplateAC, TriggersWithoutAnEntryOrWithTheirClipAreSetAtOnce) {
    Load();
    actor->SetTrigger("Jump");
    EXPECT_TRUE(animator->GetBool("Jump")) << "no entry leads from it";
    actor->SetTrigger("Attack");
    ASSERT_TRUE(frames.RunUntil([&] { return HasClip("AttackSlot"); }));
    // The first call found an empty slot and began the load; this one finds the clip in place and
    // goes straight to the animator.
    actor->SetTrigger("Attack");
    EXPECT_TRUE(animator->GetBool("Attack")) << "its clip is there now";
    // The template has a single layer, so index 5 is out of range and reads as weight 0.
    EXPECT_EQ(ac->GetLayerWeight(5), 0);
}

TEST_F(TemplateAC, AnUnreadableFileIsLoggedAndTheModelKeepsItsOwn) {
    Load();
    // Shows that the file exists, so the error expected below comes from its content and not from
    // a failed lookup.
    ASSERT_TRUE(ZoERoot::ResMgr().HasAsset("Broken.txt"));
    // Takes the name of an instantiated model; the "(Clone)" ending is dropped to reach
    // Broken.txt.
    ac->InitACParamInfo("Broken(Clone)");
    EXPECT_TRUE(frames.RunUntil([&] { return !log.errors.empty(); }, test::FrameDriver::FRAME));
    EXPECT_EQ(ac->ParamInfos()->ParamsInfo.size(), 3u);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Broken.txt"), std::string::npos) << log.errors[0];
    log.errors.clear();
}

TEST_F(TemplateAC, AnOverrideControllerIsUnwrappedOnce) {
    Load();
    const auto inner = animator->Controller().As<AnimatorOverrideController>()->Base();
    // The animator already holds the override controller now. Wrapping that again would make the
    // base an override instead of the template.
    actor->InitAnimator();
    EXPECT_EQ(ac->OverrideController()->Base(), inner);
}

TEST_F(TemplateAC, DestructionGivesTheAnimatorItsOwnControllerBack) {
    Load(EActorType::MONSTER);
    actor->SetTrigger("Attack");
    ASSERT_TRUE(frames.RunUntil([&] { return HasClip("AttackSlot"); }));
    // Taken before OnDestroy, while the override controller is still there to ask for its base.
    const Ref<RuntimeAnimatorController> own = ac->OverrideController()->Base();
    ac->OnDestroy();
    EXPECT_TRUE(ac->IsNull());
    EXPECT_EQ(animator->Controller(), own);
    EXPECT_FALSE(ac->ParamInfos().has_value());
}

/// Counts the releases of every clip load, passing them on.
class WatchedClipLoads final : public test::ForwardingResources {
public:
    // Handed out in place of the real loader, so a release by its holder is counted before it goes
    // on to the inner one.
    struct Load final : IResLoader {
        int GetResId() const override { return inner->GetResId(); }
        void Release(float delay) override {
            ++releases;
            inner->Release(delay);
        }

        IResLoader* inner = nullptr;
        int releases = 0;
    };

    IResLoader* LoadAssetAsync(const std::string& name, const Type& type, LoadedCallback callback,
                               LoadPriority priority) override {
        IResLoader* inner = ForwardingResources::LoadAssetAsync(name, type, std::move(callback), priority);
        // Models and parameter files keep their own loaders; the counts below cover animation
        // clips alone.
        if (!name.ends_with(".anim"))
            return inner;
        Load& watched = loads.emplace_back();
        watched.inner = inner;
        return &watched;
    }

    /// The releases of the loads from `first` on.
    std::vector<int> Releases(std::size_t first = 0) const {
        std::vector<int> releases;
        for (const Load& load : loads | std::views::drop(first))
            releases.push_back(load.releases);
        return releases;
    }

    // A list, because callers hold pointers to its elements while further loads are added; a
    // vector would move them when it grows.
    std::list<Load> loads;
};

TEST_F(TemplateAC, AHerosClipLoadsStayWithTheSceneAtDestructionAndAMonstersAreReleased) {
    WatchedClipLoads watched;
    // One run makes two clip loads, attack and recover. Both have to be in before the actor is
    // destroyed, so that the counts describe finished loads.
    const auto loadClipsAndDestroy = [&](EActorType type) {
        Load(type);
        actor->SetTrigger("Attack");
        ASSERT_TRUE(frames.RunUntil([&] { return HasClip("AttackSlot") && HasClip("RecoverSlot"); }));
        actor->Destroy();
        ASSERT_TRUE(ac->IsNull()) << "the component was destroyed with its actor";
    };

    loadClipsAndDestroy(EActorType::MONSTER);
    EXPECT_EQ(watched.Releases(), (std::vector{1, 1}));

    // Skipping the monster's two loads, the first hero's stay unreleased because the scene takes
    // them over. The second hero loads both clips again, but the scene already holds one of each,
    // so the new loads are released at destruction.
    loadClipsAndDestroy(EActorType::HERO);
    EXPECT_EQ(watched.Releases(2), (std::vector{0, 0})) << "kept for a hero made again";
    loadClipsAndDestroy(EActorType::HERO);
    EXPECT_EQ(watched.Releases(2), (std::vector{0, 0, 1, 1})) << "the scene keeps one load of each clip";

    // Releases the first hero's two loads, and the ones bring every load to exactly one release,
    // with none released twice.
    scene->ReleaseHeroAnim();
    EXPECT_EQ(watched.Releases(), (std::vector{1, 1, 1, 1, 1, 1}));
}

TEST(ParamFile, ReadsEntriesAndRefusesValuesOfTheWrongKind) {
    const auto infos = ACDynamicParamInfos::Parse(
        R"({"ParamsInfo": [{"TriggerName": [-5, 7], "AnimationName": "A", "StatuName": "S", "LayerIndex": 2}, {}]})");
    ASSERT_EQ(infos.ParamsInfo.size(), 2u);
    EXPECT_EQ(infos.ParamsInfo[0].TriggerName, (std::vector<std::int32_t>{-5, 7}));
    EXPECT_EQ(infos.ParamsInfo[0].LayerIndex, 2);
    EXPECT_TRUE(infos.ParamsInfo[1].IsEmpty());
    // Equals goes by state name and layer: the value compared here has neither the triggers nor
    // the animation name of the parsed entry.
    EXPECT_TRUE(infos.ParamsInfo[0].Equals(ACParamInfo{.StatuName = "S", .LayerIndex = 2}));
    // In order: a root that is no object, a list that is a number, a fractional hash, 2^32 as a
    // hash too large for 32 bits, a layer given as text, a child that is no object, and text that
    // breaks off.
    for (const char* text :
         {R"([])", R"({"ParamsInfo": 3})", R"({"ParamsInfo": [{"TriggerName": [1.5]}]})",
          R"({"ParamsInfo": [{"TriggerName": [4294967296]}]})", R"({"ParamsInfo": [{"LayerIndex": "0"}]})",
          R"({"ParamsInfo": [{"ChildStatus": [7]}]})", R"({"ParamsInfo": [)"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ACDynamicParamInfos::Parse(text), Exception);
    }
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
