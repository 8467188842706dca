/*
 * Runs an actor through loading a skeleton, dressing it in parts and animating it, and checks the
 * resulting bones, parents and animator state. The fixture writes small JSON templates, loads the
 * hero from one of them and hands the tests its skeleton, animator and avatar. Most tests then ask
 * for parts through the actor, run frames until the callback reports the binding, and look at what
 * hangs where. The remaining ones drive the spring bones, the turning of the upper body and the
 * text events that blend a parameter. Loading takes frames, so nothing about a newly requested
 * template may be checked before its callback has come.
 */
#include <gtest/gtest.h>

#include "engine/entity/actor_avatar.h"
#include "engine/entity/character_element.h"
#include "engine/entity/swaybone.h"
#include "engine/entity/upper_center_controller.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/animator_controller.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "tests/engine/entity/actor_world.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine::Implement {
namespace {

using test::IsNear;

/// The skeleton: a centre bone with a spine and a head, a fake centre, and a recorded hierarchy that also knows the
/// weapon bones it lacks.
constexpr const char* SKELETON = R"({"name": "Hero", "components": [
  {"$type": "Animator"},
  {"$type": "ZoEngine.CharacterElement", "m_AvatarType": "PART_MAINBONES", "m_Animator": "#",
   "m_TotalBones": ["#Bip001", "#Bip001/Bip001 Spine", "#Bip001/Bip001 Spine/Head", "#Bip001 Xtra01", null, null],
   "m_WeaponRightName": "WeaponR", "m_WeaponLeftName": "WeaponL",
   "BoneInfoList": [
     {"m_Name": "Bip001", "m_Path": ["Bip001"], "m_LocalPosition": [0, 1, 0]},
     {"m_Name": "Bip001 Spine", "m_Path": ["Bip001", "Bip001 Spine"]},
     {"m_Name": "Head", "m_Path": ["Bip001", "Bip001 Spine", "Head"], "m_LocalPosition": [0, 0.6, 0]},
     {"m_Name": "Bip001 Xtra01", "m_Path": ["Bip001 Xtra01"], "m_LocalPosition": [0, 1.1, 0]},
     {"m_Name": "Hand", "m_Path": ["Bip001", "Hand"], "m_LocalPosition": [0.4, 0, 0]},
     {"m_Name": "WeaponR", "m_Path": ["Bip001", "Hand", "WeaponR"], "m_LocalPosition": [0.1, 0, 0]}]},
  {"$type": "ZoEngine.UpperCenterController"}],
 "children": [
  {"name": "Bip001", "components": [{"$type": "Transform", "localPosition": [0, 1, 0]}], "children": [
    {"name": "Bip001 Spine", "children": [
      {"name": "Head", "components": [{"$type": "Transform", "localPosition": [0, 0.6, 0]}]}]}]},
  {"name": "Bip001 Xtra01", "components": [{"$type": "Transform", "localPosition": [0, 1.1, 0]}]}]})";

// Both bodies have the same content under different names, so a swap between them is a real change
// of template. "Tail" is named on purpose without being a bone of the skeleton or one of its
// records, so binding any body logs an error.
std::string Body(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [
  {"$type": "ZoEngine.CharacterElement", "m_AvatarType": "PART_BODY", "m_Smr": "#", "m_RootBone": "Bip001",
   "m_Bones": ["Bip001", "Bip001 Spine", "Tail"]},
  {"$type": "SkinnedMeshRenderer"}]})";
}

/// Hair brings its own strand, hung on the head, that swings on spring bones.
constexpr const char* HAIR = R"({"name": "Hair", "components": [
  {"$type": "ZoEngine.CharacterElement", "m_AvatarType": "PART_HAIR", "m_Smr": "#", "m_RootBone": "Bip001",
   "m_Bones": ["Head", "Strand"], "m_LocalBones": [null, "#Strand"],
   "m_BindParentBones": ["#Strand"], "m_BindParentBoneDataArray": [{"m_ParentName": "Head", "m_ParentLocalPosition": [0, 0.6, 0]}]},
  {"$type": "SkinnedMeshRenderer"},
  {"$type": "ZoEngine.Swaybone", "m_UpdateRate": 60, "m_AllBoneDataArray": [
    {"m_Root": "#Strand", "m_Damping": 0.2, "m_Elasticity": 0.05, "m_Stiffness": 0}]}],
 "children": [{"name": "Strand", "children": [
   {"name": "Strand1", "components": [{"$type": "Transform", "localPosition": [0, -0.3, 0]}], "children": [
     {"name": "Strand2", "components": [{"$type": "Transform", "localPosition": [0, -0.3, 0]}]}]}]}]})";

// Unlike the hair, the sword does not say which bone its grip hangs on. The place comes from the
// skeleton's weapon bone names, which is why the grip ends up under "WeaponR".
constexpr const char* WEAPON = R"({"name": "Sword", "components": [
  {"$type": "ZoEngine.CharacterElement", "m_AvatarType": "PART_WEAPON", "m_Smr": "#",
   "m_BindParentBones": ["#Grip"]},
  {"$type": "SkinnedMeshRenderer"}],
 "children": [{"name": "Grip"}]})";

// One state that plays a single clip, plus the float parameter the turning and blending tests read
// back.
Ref<AnimatorController> Walk() {
    auto controller = MakeRef<AnimatorController>();
    controller->parameters = {{.name = "TurnCenter", .type = AnimatorControllerParameterType::Float}};
    auto clip = MakeRef<AnimationClip>();
    // The curve runs from height 1 at 0 s to 1.4 at 4 s, so one second of play is 0.25 of
    // normalized time. The swap test divides by this length of 4; change both together.
    clip->SetCurve("Bip001", "", "localPosition.y", Curve::Linear(0, 1, 4, 1.4f));
    AnimatorControllerLayer layer{.name = "Base", .defaultWeight = 1};
    layer.states = {AnimatorState{.name = "Walk", .motion = clip}};
    controller->layers.push_back(layer);
    return controller;
}

// A loaded hero with a running animator and no parts yet; each test puts on what it needs.
class Avatar : public test::EntityWorld {
protected:
    // The order matters: the skeleton's components exist only once the actor has loaded, and the
    // controller is set before the actor initializes its animator and the recorder that carries
    // the state over a swap.
    Avatar() {
        content.Write("units/Hero.prefab", SKELETON);
        content.Write("units/BodyA.prefab", Body("BodyA"));
        content.Write("units/BodyB.prefab", Body("BodyB"));
        content.Write("units/Hair.prefab", HAIR);
        content.Write("units/Sword.prefab", WEAPON);
        content.Write("units/Plain.prefab", R"({"name": "Plain"})");
        StartWorld();
        actor = std::static_pointer_cast<ZoEActorEntity>(scene->AddActor(EActorType::HERO));
        actor->SetName("Hero.prefab");
        LoadAndWait(actor);
        skeleton = actor->GameObject()->GetComponent<CharacterElement>();
        animator = actor->GameObject()->GetComponent<Animator>();
        animator->SetController(Walk());
        actor->InitAnimator();
        actor->InitAnimatorRecorder();
        avatar = actor->ActorAvatarInst();
    }

    /// Asks for the parts and runs frames until the pass after their arrival.
    void Wear(const OrderedMap<EAvatarType, std::string>& parts) {
        // A failed assertion here leaves only this helper, not the test that called it.
        bool done = false;
        actor->AddPart(
            parts, [&] { done = true; }, false);
        ASSERT_TRUE(frames.RunUntil([&] { return done; }, test::FrameDriver::FRAME));
    }

    Ref<Transform> Bone(const std::string& path) const { return actor->GameObject()->GetTransform()->Find(path); }
    // Empty when the avatar has no entry for the type, so a test can ask about a part that was
    // never bound.
    Ref<CharacterElement> Part(EAvatarType type) const {
        const auto* part = avatar->PartMap().TryGet(type);
        return part ? part->Element() : nullptr;
    }

    std::shared_ptr<ZoEActorEntity> actor;
    Ref<CharacterElement> skeleton;
    Ref<Animator> animator;
    // Borrowed from `actor`, so not to be deleted here.
    ActorAvatar* avatar = nullptr;
};

// Covers the three ways a part finds its bones: by name in the skeleton, from bones it brings
// itself, and from recorded bones that are created on demand.
TEST_F(Avatar, PartsFromTemplatesAreBoundToTheSkeleton) {
    ASSERT_EQ(avatar->Skeleton(), skeleton);
    Wear({{EAvatarType::PART_BODY, "BodyA.prefab"},
          {EAvatarType::PART_HAIR, "Hair.prefab"},
          {EAvatarType::PART_WEAPON, "Sword.prefab"}});
    const Ref<CharacterElement> body = Part(EAvatarType::PART_BODY);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetTransform()->Parent(), skeleton->GetTransform());
    EXPECT_TRUE(body->GetSceneObject()->ActiveSelf());
    // The list keeps all three entries, the missing one empty, because the mesh's weights refer to
    // bones by position; dropping "Tail" would shift whatever came after it.
    const auto& bones = body->m_Smr->bones;
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_EQ(bones[0], Bone("Bip001"));
    EXPECT_EQ(bones[1], Bone("Bip001/Bip001 Spine"));
    EXPECT_FALSE(bones[2]) << "a bone the skeleton lacks is left out";
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("BodyA(Clone)|Tail"), std::string::npos) << log.errors[0];
    log.errors.clear();
    // The anchor is the fake centre, not the animated centre bone that serves as the root.
    EXPECT_EQ(body->m_Smr->probeAnchor, Bone("Bip001 Xtra01"));

    // The hair's strand hangs on the head; the sword's grip on a hand bone made from the records.
    const Ref<CharacterElement> hair = Part(EAvatarType::PART_HAIR);
    // Entry 1 is "Strand", which comes from the hair's own objects since the skeleton has no such
    // bone.
    EXPECT_EQ(hair->m_Smr->bones[1]->Parent(), Bone("Bip001/Bip001 Spine/Head"));
    const Ref<Transform> grip = Part(EAvatarType::PART_WEAPON)->m_BindParentBones[0];
    ASSERT_TRUE(grip->Parent());
    EXPECT_EQ(grip->Parent(), Bone("Bip001/Hand/WeaponR"));
    // The recorded offsets add up from the centre bone: 0.4 for the hand and 0.1 for the weapon
    // bone give 0.5 along x, with the grip itself at no offset.
    EXPECT_THAT(grip->Position(), IsNear(Bone("Bip001")->Position() + Vector3(0.5f, 0, 0)));
    // Index 4 is the first of the two null slots in the template. The hand takes it as it has to
    // exist before the weapon bone below it.
    EXPECT_EQ(skeleton->m_TotalBones[4], Bone("Bip001/Hand")) << "made bones fill the empty slots";

    avatar->SetWeaponState(EWeaponBindState::BACK);
    EXPECT_EQ(grip->Parent(), Bone("Bip001/Hand/WeaponR")) << "no back bone: the weapon stays where it hung";
    // The left weapon bone is named by the skeleton but has no record to make it from. The lookup
    // then falls back to the actor's own transform, so only `GetIsHaveBindPoint` tells a real bind
    // point from the fallback.
    EXPECT_EQ(actor->GetBindPoint("WeaponL"), actor->GameObject()->GetTransform()) << "not recorded";
    EXPECT_FALSE(actor->GetIsHaveBindPoint("WeaponL"));
}

// Binding new bones resets the animator, so the time reached before the swap has to be restored by
// the actor's callbacks. The next test shows the same swap without them.
TEST_F(Avatar, ASwappedBodyStaysUntilTheNewOneArrivesAndTheAnimationGoesOn) {
    Wear({{EAvatarType::PART_BODY, "BodyA.prefab"}});
    log.errors.clear();
    const Ref<CharacterElement> oldBody = Part(EAvatarType::PART_BODY);
    frames.RunFor(1);
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // One second of the four-second clip should give about 0.25.
    EXPECT_GT(before, 0.2f);

    bool done = false;
    actor->AddPart(
        {{EAvatarType::PART_BODY, "BodyB.prefab"}}, [&] { done = true; }, false);
    int framesWithOld = 0;
    const float start = Time::Now();
    const bool arrived = frames.RunUntil(
        [&] {
            // Looked at first: once the callback has come the old body is already detached, and
            // the checks below would fail.
            if (done)
                return true;
            EXPECT_TRUE(oldBody && oldBody->GetSceneObject()->ActiveInHierarchy()) << "the old body shows";
            EXPECT_EQ(oldBody->GetTransform()->Parent(), skeleton->GetTransform());
            ++framesWithOld;
            return false;
        },
        test::FrameDriver::FRAME);
    ASSERT_TRUE(arrived);
    log.errors.clear();
    // Shows that the checks inside the loop ran at least once, so the old body was seen while the
    // new one loaded.
    EXPECT_GT(framesWithOld, 0);
    EXPECT_EQ(Part(EAvatarType::PART_BODY)->GetSceneObject()->Name(), "BodyB(Clone)");
    EXPECT_NE(oldBody->GetTransform()->Parent(), skeleton->GetTransform()) << "the old body left at the binding";
    const float after = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // With 0.25 before and 0.2 s of loading, 0.25 + 0.2 / 4 = 0.3 is expected, and no more than 1
    // at the clip's end. A restart would give a value near 0.
    EXPECT_NEAR(after, std::min(before + (Time::Now() - start) / 4, 1.0f), 0.02f) << "not started over";

    // The same template again loads nothing and binds at once.
    bool again = false;
    // No frame runs between the request and the check, so the callback must come from within
    // `AddPart`.
    actor->AddPart(
        {{EAvatarType::PART_BODY, "BodyB.prefab"}}, [&] { again = true; }, false);
    EXPECT_TRUE(again);
    log.errors.clear();
}

// The counterpart of the test above: the actor's callbacks are released and the avatar is asked
// directly, so nothing puts the recorded animation state back.
TEST_F(Avatar, WithoutItsCallbacksASwapStartsTheAnimationOver) {
    Wear({{EAvatarType::PART_BODY, "BodyA.prefab"}});
    frames.RunFor(1);
    actor->ReleaseAllPartLoadEndCallBack();
    bool done = false;
    avatar->SetPartAllLoadEndCallBack([&] { done = true; });
    avatar->AddPart({{EAvatarType::PART_BODY, "BodyB.prefab"}}, false);
    ASSERT_TRUE(frames.RunUntil([&] { return done; }, test::FrameDriver::FRAME));
    log.errors.clear();
    // Evaluates the animator without moving its time on, so the state read next is the one the
    // rebind left.
    animator->Update(0);
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f) << "the rebind was not played back";
    // -1 is the answer both for no part at all and for a part whose mesh has no blend shapes.
    EXPECT_EQ(actor->GetBlendShapeWeight(0, EAvatarType::NONE), -1);
    EXPECT_EQ(actor->GetBlendShapeWeight(0, EAvatarType::PART_BODY), -1) << "no part carries blend shapes";
}

// The plain template loads but holds no `CharacterElement`. `Wear` still has to see its callback,
// so one unusable part must not hold up the rest.
TEST_F(Avatar, APartWithoutAnElementIsLoggedAndTheOthersAreBound) {
    Wear({{EAvatarType::PART_FACE, "Plain.prefab"}, {EAvatarType::PART_WEAPON, "Sword.prefab"}});
    EXPECT_TRUE(Part(EAvatarType::PART_WEAPON));
    EXPECT_FALSE(Part(EAvatarType::PART_FACE));
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors[0].find("Plain.prefab"), std::string::npos) << log.errors[0];
    log.errors.clear();
}

TEST_F(Avatar, ReleasingWhilePartsLoadReportsNothing) {
    bool reported = false;
    actor->AddPart(
        {{EAvatarType::PART_BODY, "BodyA.prefab"}}, [&] { reported = true; }, false);
    // Called before any frame has run, while the body is still on its way. The second of frames
    // afterwards gives a late arrival the chance to report, which it must not do.
    avatar->ReleaseData();
    frames.RunFor(1);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(avatar->IsWaitingForParts());
}

// The tip is compared relative to the actor, so the actor's own movement cancels out and only the
// lag of the strand remains.
TEST_F(Avatar, HairFromItsTemplateSwingsAndSettles) {
    Wear({{EAvatarType::PART_HAIR, "Hair.prefab"}});
    const Ref<CharacterElement> hair = Part(EAvatarType::PART_HAIR);
    // From "Strand" down through "Strand1" to "Strand2", the end of the chain; these three make
    // the three particles expected below.
    const Ref<Transform> tip = hair->m_Smr->bones[1]->GetChild(0)->GetChild(0);
    ASSERT_TRUE(hair->m_Swaybone && hair->m_Swaybone->Ready());
    EXPECT_EQ(hair->m_Swaybone->m_AllBoneDataArray[0].m_Particles.size(), 3u);
    frames.StepFrames(4);
    const Vector3 rest = tip->Position() - actor->GameObject()->GetTransform()->Position();
    // The jump of one unit is the only push the strand gets. One frame later the tip must still
    // trail behind, and six seconds later be back within 0.02 of its pose.
    actor->SetPosition({1, 0, 0});
    frames.Step();
    const Vector3 offset = tip->Position() - actor->GameObject()->GetTransform()->Position();
    EXPECT_GT(Vector3::Distance(offset, rest), 0.2f) << "it swings out of its pose";
    frames.RunFor(6);
    EXPECT_THAT(tip->Position() - actor->GameObject()->GetTransform()->Position(), IsNear(rest, 0.02f));
}

TEST_F(Avatar, TurnCenterFollowsTheSpineAndReturns) {
    const auto upper = actor->GameObject()->GetComponent<UpperCenterController>();
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->mCenter, Bone("Bip001"));
    EXPECT_EQ(upper->mVirtualCenter, Bone("Bip001 Xtra01"));
    ASSERT_EQ(upper->mSpine, Bone("Bip001/Bip001 Spine"));
    // The spine's up axis turned 45 degrees to the right of the facing, level.
    upper->mSpine->SetRotation(Quaternion::AngleAxis(45, Vector3::Up()) * Quaternion::AngleAxis(90, Vector3::Right()));
    // The number only identifies the request; the same one has to be passed to `RemoveAdjustState`
    // to end it.
    upper->AppendAdjustState(7);
    frames.RunFor(0.25);
    EXPECT_NEAR(upper->turnCenterParam, 0.5f, 0.01f);
    EXPECT_NEAR(animator->GetFloat("TurnCenter"), 0.5f, 0.02f);
    // After a quarter of a second the clip alone would hold the centre at about 1.025, against 1.1
    // for the fake centre, so the match shows that the controller overrides the clip.
    EXPECT_NEAR(Bone("Bip001")->Position().y, Bone("Bip001 Xtra01")->Position().y, 1e-4f)
        << "the centre stays on the fake centre";
    upper->RemoveAdjustState(7);
    frames.RunFor(0.25);
    // The same quarter of a second was enough to reach 0.5 on the way out.
    EXPECT_GT(upper->turnCenterParam, 0.1f) << "it returns ten times more slowly";
    frames.RunFor(3);
    EXPECT_NEAR(upper->turnCenterParam, 0, 0.01f);
}

// The event text is split at "#" into a kind, a parameter, a target value and a blend time in
// seconds.
TEST_F(Avatar, AContraintEventBlendsAFloatParameter) {
    animator->SetFloat("TurnCenter", 0);
    skeleton->AnimationEvent("Contraint#TurnCenter#1#0.5");
    frames.RunFor(0.25);
    // Half of the 0.5 s blend from 0 to 1 has passed; the tolerance leaves room for whole frames.
    EXPECT_NEAR(animator->GetFloat("TurnCenter"), 0.5f, 0.07f);
    frames.RunFor(0.5);
    EXPECT_FLOAT_EQ(animator->GetFloat("TurnCenter"), 1);
    skeleton->AnimationEvent("Contraint#TurnCenter#0#0");
    EXPECT_FLOAT_EQ(animator->GetFloat("TurnCenter"), 0) << "no time: at once";
    // An empty `error` marks text that is ignored; for such rows only the parameter is checked,
    // not the log.
    struct Row {
        const char* text;
        const char* error;
    };
    for (const Row& row : {Row{"Contraint#TurnCenter#x#1", "-ParameterValue =x,not a float value !!!"},
                           Row{"Contraint#TurnCenter#1#soon", "-LerpTime =soon,not a float value !!!"},
                           Row{"Contraint#TurnCenter#1#inf", "-LerpTime =inf,not a float value !!!"},
                           Row{"Contraint#TurnCenter#1", ""}, Row{"Other#TurnCenter#1#1", ""}}) {
        // Emptied per row so that the count of one below covers this row alone.
        log.errors.clear();
        skeleton->AnimationEvent(row.text);
        // Time for a blend accepted by mistake to show: towards 1 over one second it would have
        // reached about 0.25.
        frames.RunFor(0.25);
        EXPECT_FLOAT_EQ(animator->GetFloat("TurnCenter"), 0) << row.text;
        if (*row.error) {
            ASSERT_EQ(log.errors.size(), 1u) << row.text;
            EXPECT_NE(log.errors[0].find(row.error), std::string::npos) << log.errors[0];
        }
    }
    log.errors.clear();
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
