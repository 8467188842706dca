/*
 * Checks where an effect's object stands after a set-up, and which components of a loaded level
 * its effect drives. The fixture keeps one effect object between two parents: a turned holder it
 * is pushed under beforehand, and a hand named in the shared parameters. The first test calls Init
 * three times in an order that matters, because the outcome depends on whether the effect is still
 * alive from the stage before. The second delivers a scripted level itself, then follows speed,
 * pause and teardown down the hierarchy.
 */
#include <gmock/gmock.h>

#include "render/actor/effects/effect_lod_group_mirv.h"
#include "render/quality/lod/streaming_lod_manager.h"
#include "render/quality/lod/streaming_lod_mgr.h"
#include "runtime/animation/animator.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/runtime_test.h"
#include "tests/support/vector_matchers.h"

namespace velk::Quarv {
namespace {

using test::IsNear;

/// An effect object between a turned holder, where it stands before each set-up, and a hand that its placement names.
class EffectPlacement : public test::RuntimeTest {
protected:
    // Holder and hand come from their member initialisers, which run before this body; the effect
    // stays null until it is made here, after the streaming manager's CheckAndInit.
    EffectPlacement() {
        StreamingLODMgr::Instance()->CheckAndInit();
        effect = SceneObject::Create("Effect Inst")->AddComponent<EffectLodGroupMirv>();
        effect->InitManager(StreamingLODManager::instance(), nullptr);
        holder->GetTransform()->SetPosition({3, 4, 5});
        holder->GetTransform()->SetRotation(Quaternion::Euler({0, 90, 0}));
        hand->GetTransform()->SetPosition({-10, 0, 0});
        param.pathBase = "spark.prefab";
        param.lodCount = 1;
        param.lodDistance = {-1, -1, -1, -1};
        param.transform.parent = hand->GetTransform();
        // Measured from the hand: with the hand unturned at (-10, 0, 0), the object should stand
        // at (-9, 2, 3) in the world.
        param.transform.pos = {1, 2, 3};
        param.transform.scale = {2, 2, 2};
    }

    /// Puts the object under the holder, off its origin, as an earlier instance may have left it.
    void Displace() {
        const Ref<Transform>& transform = effect->GetTransform();
        transform->SetParent(holder->GetTransform(), false);
        transform->SetLocalPosition({7, 7, 7});
        transform->SetLocalRotation(Quaternion::Euler({30, 0, 0}));
        transform->SetLocalScale({5, 5, 5});
    }

    /// Still under the holder, at the world's origin and unturned, at its own scale.
    void ExpectNeutral() const {
        const Ref<Transform>& transform = effect->GetTransform();
        EXPECT_TRUE(transform->Parent() == holder->GetTransform());
        // The world position is checked because the holder stands at (3, 4, 5): a local position
        // of zero would put the object there and fail.
        EXPECT_THAT(transform->Position(), IsNear(Vector3::Zero()));
        // The holder is turned 90 degrees about y, so an identity local rotation would carry this
        // vector onto the x axis. The rotation has to cancel the holder's to pass.
        EXPECT_THAT(transform->Rotation() * Vector3(0, 0, 1), IsNear({0, 0, 1}));
        EXPECT_EQ(transform->LocalScale(), Vector3::One());
    }

    test::ScriptedResources resources;
    Ref<SceneObject> holder = SceneObject::Create("Holder");
    Ref<SceneObject> hand = SceneObject::Create("Hand");
    Ref<EffectLodGroupMirv> effect;
    IEffectLodGroup::Param param;
};

TEST_F(EffectPlacement, ASetUpPlacesTheObjectAndOneThatStopsShortLeavesItAtTheOrigin) {
    ASSERT_TRUE(StreamingLODManager::instance());
    {
        SCOPED_TRACE("set up");
        Displace();
        EXPECT_TRUE(effect->Init(param));
        const Ref<Transform>& transform = effect->GetTransform();
        EXPECT_TRUE(transform->Parent() == hand->GetTransform());
        EXPECT_THAT(transform->Position(), IsNear({-9, 2, 3}));
        EXPECT_EQ(transform->LocalScale(), Vector3(2, 2, 2));
    }
    {
        SCOPED_TRACE("still alive: the set-up does nothing");
        // The first set-up left the object under the hand, so it goes back under the holder, which
        // ExpectNeutral requires as the parent.
        Displace();
        EXPECT_TRUE(effect->Init(param));
        ExpectNeutral();
    }
    {
        SCOPED_TRACE("more levels than it can have");
        // Ends the live effect first, or Init would do nothing, as in the stage above, and the
        // level count would go untested.
        effect->Destroy();
        Displace();
        param.lodCount = 5;
        // Init returns true here as well, so the logged error and the neutral object are what
        // reveal that the set-up stopped short.
        EXPECT_TRUE(effect->Init(param));
        ExpectNeutral();
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_THAT(log.errors[0], testing::HasSubstr("InitLODS "));
        log.errors.clear();
    }
    effect->Destroy();
}

TEST_F(EffectPlacement, ALoadedLevelDrivesEveryPartBelowItInOrder) {
    // A particle system and an animator on one object, under a switched-off child, beside a disabled animator.
    const Ref<SceneObject> level = SceneObject::Create("spark");
    const Ref<Animator> idle = level->AddComponent<Animator>();
    // Disabled on purpose: speed and pause must reach an animator that is not enabled.
    idle->SetEnabled(false);
    const Ref<ParticleSystem> top = level->AddComponent<ParticleSystem>();
    const Ref<SceneObject> off = SceneObject::Create("Off");
    off->GetTransform()->SetParent(level->GetTransform(), false);
    // Everything below this child is inactive in the hierarchy, so a search limited to active
    // objects would miss the deep pair.
    off->SetActive(false);
    const Ref<SceneObject> deep = SceneObject::Create("Deep");
    deep->GetTransform()->SetParent(off->GetTransform(), false);
    const Ref<ParticleSystem> deepSparks = deep->AddComponent<ParticleSystem>();
    const Ref<Animator> deepMotion = deep->AddComponent<Animator>();

    param.lodDistance = {100, 100, 100, 100};
    param.speed = 3;
    // Init comes before the delivery because it is what asks for the prefab.
    ASSERT_TRUE(effect->Init(param));
    ASSERT_FALSE(resources.loads.empty());
    resources.Deliver("spark.prefab", level);
    ASSERT_TRUE(level->GetTransform()->Parent() == effect->GetTransform());
    const std::vector<Ref<ParticleSystem>>& particles = effect->LevelParticles(0);
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_TRUE(particles[0] == top && particles[1] == deepSparks) << "in the order of the hierarchy";
    for (const Ref<Animator>& animator : {idle, deepMotion})
        EXPECT_EQ(animator->speed, 3) << animator->GetSceneObject()->Name();
    EXPECT_EQ(deepSparks->simulationSpeed, 3);
    effect->Pause();
    for (const Ref<Animator>& animator : {idle, deepMotion})
        EXPECT_EQ(animator->speed, 0) << animator->GetSceneObject()->Name();
    effect->Destroy();
    EXPECT_TRUE(effect->LevelParticles(0).empty());
}

}  // namespace
}  // namespace velk::Quarv
