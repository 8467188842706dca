/*
 * Follows entities from creation to destruction: what they keep before the load and apply when the
 * object arrives, how bind points, attachments, speed and timers behave, and how they end. Later
 * tests give entities scripted parts and let frames drive the scene's container, which steps its
 * entities in the order they were added, and each entity its parts. These scripts remove, delete
 * or throw in the middle of a pass, to show that the rest of the pass still works on live objects.
 */
#include "engine/entity/entity.h"

#include "engine/act/zoe_entity_effect_move.h"
#include "engine/entity/components/zoe_entity_idle.h"
#include "engine/entity/i_zoe_actor_entity.h"
#include "engine/entity/scene/zoe_scene_entity_container.h"
#include "engine/entity/zoe_actor_entity.h"
#include "render/actor/behaviours/anim_event_receiver.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"
#include "tests/engine/entity/entity_world.h"
#include "tests/support/vector_matchers.h"

namespace velk::ZoEngine::Implement {
namespace {

using test::IsNear;
using testing::ElementsAre;
using testing::HasSubstr;

class Entities : public test::EntityWorld {
protected:
    // No template is added before the world is packed, so a name outside the base's set, such as
    // missing.prefab, has nothing to load.
    Entities() { StartWorld(); }
};

TEST_F(Entities, AreNumberedInTheOrderMadeAndCarryADisabledIdleFirst) {
    const auto first = NewEntity("box.prefab");
    const auto second = NewEntity("box.prefab");
    EXPECT_EQ(second->ID(), first->ID() + 1);
    // Asked for by the base type, GetComponent gives the first part in the list, which shows that
    // the idle was put there before any other.
    const auto idle = first->GetComponent<ZoEEntityComponent>();
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle, first->EntityIdle());
    EXPECT_FALSE(idle->Enable());
}

TEST_F(Entities, ApplyWhatWasKeptBeforeTheLoadWhenTheObjectArrives) {
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    holder->KeepAcrossScenes();
    holder->GetTransform()->SetPosition({10, 0, 0});
    const auto entity = NewEntity("box.prefab");
    entity->SetLocalPosition({1, 2, 3});
    entity->SetScale({2, 2, 2});
    entity->SetParent(holder->GetTransform());
    entity->SetLayer(17);
    // A layer of 40 is turned down and the 17 stays, as the checks below show.
    entity->SetLayer(40);
    entity->SetOrientation({0, 5, 0});
    // The y component is dropped, so (1, 7, 0) comes out as (1, 0, 0). The (0, 5, 0) before it has
    // no direction left in the ground plane.
    entity->SetOrientation({1, 7, 0});
    entity->SetVisible(false);
    int loads = 0;
    entity->SetOnLoadResource([&] {
        ++loads;
        EXPECT_EQ(entity->GameObject()->Layer(), 17) << "the layer is applied before the callback";
    });
    // Without an object, the entity answers from the values it keeps.
    EXPECT_THAT(entity->Orientation(), IsNear(Vector3(1, 0, 0)));
    EXPECT_EQ(entity->Layer(), 17);
    EXPECT_FALSE(entity->GameObject());

    LoadAndWait(entity);
    const Ref<SceneObject> object = entity->GameObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->Layer(), 17);
    EXPECT_EQ(object->GetTransform()->Parent(), holder->GetTransform());
    // The holder stands at (10, 0, 0), so the kept local position (1, 2, 3) becomes (11, 2, 3) in
    // the world. A position kept as a world position would give (1, 2, 3) here.
    EXPECT_THAT(object->GetTransform()->Position(), IsNear(Vector3(11, 2, 3)));
    EXPECT_THAT(object->GetTransform()->LocalScale(), IsNear(Vector3(2, 2, 2)));
    // The entity was hidden before its load, so its object is inactive. A search without the
    // inactive ones would find no collider, and the loop would check nothing.
    for (const Ref<Collider>& collider : object->GetComponentsInChildren<Collider>(Include::Inactive))
        EXPECT_FALSE(collider->Enabled()) << "colliders are off after a load unless asked for";
    entity->SetEnableCollid(true);
    EXPECT_TRUE(object->GetComponentInChildren<BoxCollider>(Include::Inactive)->Enabled());
}

TEST_F(Entities, CacheBindPointsButTheWeaponBonesUntilTheNextLoad) {
    const auto entity = NewEntity("box.prefab");
    EXPECT_FALSE(entity->GetBindPoint("Grip")) << "none before the load";
    LoadAndWait(entity);
    const Ref<Transform> grip = entity->GetBindPoint("Grip");
    ASSERT_TRUE(grip);
    const Ref<Transform> weapon = entity->GetBindPoint("Bone_weaponR");
    ASSERT_TRUE(weapon);
    // A renamed node is found again only when it is not cached.
    grip->GetSceneObject()->SetName("Moved");
    weapon->GetSceneObject()->SetName("Moved2");
    // The cache goes by the name that was asked for, so "Grip" still gives the node that is now
    // called "Moved".
    EXPECT_EQ(entity->GetBindPoint("Grip"), grip);
    // The weapon bone is searched for afresh, so after the rename there is nothing under the old
    // name.
    EXPECT_FALSE(entity->GetBindPoint("Bone_weaponR"));
    EXPECT_TRUE(entity->GetIsHaveBindPoint("Moved"));
    EXPECT_FALSE(entity->GetIsHaveBindPoint("Nowhere"));
}

TEST_F(Entities, AnAttachedPlainEntityTakesThePartsVisibilityAndItsBindPointsStayItsOwn) {
    const auto owner = NewEntity("box.prefab");
    LoadAndWait(owner);
    owner->SetRenderVisible(false);
    // Attaching by template name makes a new entity, which takes over the owner's render
    // visibility and its parent before it has loaded.
    const auto attach = std::static_pointer_cast<Entity>(owner->AddAttach("spark.prefab", "Hand", true));
    EXPECT_FALSE(attach->RenderVisible());
    EXPECT_EQ(attach->Parent(), owner->GetBindPoint("Hand"));
    LoadAndWait(attach);
    EXPECT_EQ(attach->GameObject()->GetTransform()->Parent(), owner->GetBindPoint("Hand"));
    EXPECT_EQ(owner->GetAttchById(attach->ID()), attach);
    // The lookup by name leaves out the template's extension.
    EXPECT_EQ(owner->GetAttchByName("spark"), attach);
    EXPECT_EQ(owner->GetBindPoint("Grip"), owner->GameObject()->GetTransform()->Find("Hand/Grip"));
    // The attachment's object now hangs below Hand, inside the owner's own tree, so a plain search
    // by name would come upon Flame.
    EXPECT_FALSE(owner->GetBindPoint("Flame")) << "an attachment's own nodes are not the owner's";

    // The flag says whether to keep the attachment. With true it is hidden and taken off the list
    // but stays usable, so it can be attached again below; with false it is destroyed.
    owner->RemoveAttach(attach, true);
    EXPECT_FALSE(attach->Visible());
    EXPECT_FALSE(owner->GetAttchById(attach->ID()));
    EXPECT_NE(attach->GetResStatus(), ResStatus::DESTROYED);
    owner->AddAttach(attach, owner->GetBindPoint("Hand"), true);
    owner->RemoveAttach(attach, false);
    EXPECT_EQ(attach->GetResStatus(), ResStatus::DESTROYED);
}

TEST_F(Entities, PausedLaterRestartedAutoDestroyStillRunsOut) {
    scene->Pause();
    const auto effect = NewEntity("spark.prefab");
    EXPECT_TRUE(effect->IsPaused()) << "a paused container pauses what joins it";
    // The half second does not count while the entity is paused: 1 s of frames uses up none of it,
    // and 1 s after the restart is more than enough.
    effect->AutoDestory(0.5f);
    LoadAndWait(effect);
    frames.RunFor(1);
    EXPECT_EQ(effect->GetResStatus(), ResStatus::OK) << "its timer starts paused";
    scene->Restart();
    frames.RunFor(1);
    EXPECT_EQ(effect->GetResStatus(), ResStatus::DESTROYED);
    EXPECT_THAT(scene->GetEntityContainer()->Entities(), testing::Contains(effect)) << "it stays listed";
}

TEST_F(Entities, SpeedChangesCompoundOnMoversAndResetRestoresThem) {
    const auto entity = NewEntity("spark.prefab");
    LoadAndWait(entity);
    const auto mover = std::make_shared<ZoEEntityEffectMove>();
    mover->Duration = 4;
    entity->AddComponent(mover);
    entity->SetSpeed(2);
    // Setting the same speed again changes nothing: the duration goes from 4 to 2 and not on to 1.
    entity->SetSpeed(2);
    EXPECT_FLOAT_EQ(mover->Duration, 2);
    entity->ResetSpeed();
    EXPECT_FLOAT_EQ(mover->Duration, 4);
    EXPECT_FLOAT_EQ(entity->Speed(), 1);
}

TEST_F(Entities, LoadingWithoutAnObjectLogsAndKeepsTheEntityListed) {
    const auto entity = NewEntity("missing.prefab");
    // The wait ends as soon as the status is no longer WAIT, so it returns after a failed load as
    // well.
    LoadAndWait(entity);
    EXPECT_EQ(entity->GetResStatus(), ResStatus::ERROR);
    EXPECT_THAT(log.errors, testing::Contains(HasSubstr("Load Res is nil Name missing.prefab")));
    // With no object there is no Hand to bind to, so no effect is made and the log names both the
    // entity and the bind point.
    EXPECT_FALSE(entity->AddEffectNoManagement("spark.prefab", "Hand", {}, 0));
    EXPECT_THAT(log.errors,
                testing::Contains("missing.prefab:Create Effect Error : Can not find BindPoint Name :Hand"));
}

/// An entity whose frame step runs a script.
struct Scripted : ZoEEntityComponent {
    // Must be set before the entity is stepped, since calling an empty std::function throws.
    std::function<void()> step;
    void Update() override { step(); }
};

TEST_F(Entities, APartThatTakesItselfOffOrDestroysItsEntityInItsStepLivesToTheEndOfIt) {
    const auto entity = NewEntity("box.prefab");
    int steps = 0;
    {
        // This scope drops the test's own references, so that once the frames run only the entity
        // keeps the parts alive.
        auto leaving = std::make_shared<Scripted>();
        auto destroying = std::make_shared<Scripted>();
        // A raw pointer, because the function is stored in the very part it points to: a shared
        // one would make the part own itself.
        leaving->step = [&, self = leaving.get()] {
            // The front of the list is this very part, as it was added first. Taking it off gives
            // up the list's reference while the part's step is still running.
            entity->DelComponent(entity->GetComponents<Scripted>().front());
            ++steps, self->step = nullptr;  // touches itself after leaving the list
        };
        destroying->step = [&, self = destroying.get()] {
            entity->Destroy();
            ++steps, self->LifeOver = true;
        };
        entity->AddComponent(leaving);
        entity->AddComponent(destroying);
    }
    // Two frames but only two steps in all: each part runs once, because afterwards one is off the
    // list and the entity is destroyed.
    frames.StepFrames(2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(entity->GetResStatus(), ResStatus::DESTROYED);
    EXPECT_FALSE(entity->GetComponent<Scripted>());
}

TEST_F(Entities, TheContainerDefersWhatChangesDuringItsPassAndSurvivesAThrow) {
    std::vector<std::string> order;
    const auto add = [&](const std::string& name, std::function<void()> step) {
        const auto entity = NewEntity(name);
        const auto script = std::make_shared<Scripted>();
        // The name is noted before the script runs, so a script that throws still shows up in the
        // order.
        script->step = [&order, name, step] { order.push_back(name), step(); };
        entity->AddComponent(script);
        return entity;
    };
    std::shared_ptr<Entity> late, victim;
    add("a", [] { throw InvalidOperationException("broken"); });
    add("b", [&] {
        // The changes below are made in the first pass only; in later ones `late` is already set.
        if (late)
            return;
        late = add("late", [] {});
        // `victim` is captured by reference because c is added only after this script is made; it
        // is set by the time a frame runs.
        scene->DelEntity(victim);
        EXPECT_NE(victim->GetResStatus(), ResStatus::DESTROYED) << "not while the pass runs";
    });
    victim = add("c", [] {});
    frames.Step();
    EXPECT_THAT(order, ElementsAre("a", "b", "c")) << "a deleted entity still runs in that pass";
    EXPECT_EQ(victim->GetResStatus(), ResStatus::DESTROYED);
    EXPECT_THAT(log.errors, testing::Contains(HasSubstr("broken")));
    order.clear();
    frames.Step();
    // In the second pass a throws again, b returns early, c is gone and the entity added during
    // the first pass takes its first step.
    EXPECT_THAT(order, ElementsAre("a", "b", "late"));

    const auto stray = std::make_shared<Entity>("box.prefab");
    scene->DelEntity(stray);
    EXPECT_EQ(stray->GetResStatus(), ResStatus::DESTROYED) << "destroyed though it was not listed";
}

TEST_F(Entities, AnEntityThatTheContainerLetsGoOfDuringItsStepLivesToTheEndOfThePass) {
    // Only the container holds the entity, and the pass holds it by that: the list let go of must last the pass.
    const std::tuple<const char*, std::function<void(ZoESceneEntityContainer&)>, std::string> ways[] = {
        {"emptied", [](ZoESceneEntityContainer& container) { container.Clear(); }, "ab"},
        // Destroying the entity takes its parts off, so the pass over them ends there.
        {"destroyed", [](ZoESceneEntityContainer& container) { container.OnDestroy(); }, "a"},
        // A pass within the entity's step, after which the entity's deletion is still waiting on the outer pass.
        {"deleted, then stepped again within its step",
         [](ZoESceneEntityContainer& container) {
             // The trace comes to "aabb": the outer first part writes a and starts an inner pass,
             // whose first part writes a and whose second writes b. Back in the outer pass, the
             // second part writes the last b.
             container.DelEntity(container.Entities().front());
             static int depth = 0;
             // Only the outermost call starts another pass. The count is static, so that the
             // nested call sees it and does not recurse without end.
             if (depth++ == 0)
                 container.Update();
             --depth;
         },
         "aabb"}};
    for (const auto& [way, letGo, steps] : ways) {
        std::weak_ptr<Entity> watched;
        std::string trace;
        {
            // The scripts reach the entity only through `watched`, as a strong reference in them
            // would keep it alive and hide an early release.
            const auto entity = NewEntity("box.prefab");
            watched = entity;
            const auto first = std::make_shared<Scripted>();
            const auto second = std::make_shared<Scripted>();
            first->step = [&, letGo] {
                trace += 'a';
                letGo(*scene->GetEntityContainer());
                EXPECT_FALSE(watched.expired()) << way;
            };
            // Writes b if the entity is still alive when its second part runs, and a dash if it
            // has gone.
            second->step = [&] { trace += watched.lock() ? 'b' : '-'; };
            entity->AddComponent(first);
            entity->AddComponent(second);
        }
        frames.Step();
        EXPECT_EQ(trace, steps) << way;
        EXPECT_TRUE(watched.expired()) << way << ": let go of once the pass is over";
    }
}

/// The smallest actor: the entity layer tells actors by their interface.
struct Walker : ZoEActorEntity {
    // The name doubles as the template to load.
    explicit Walker(const std::string& name) { SetName(name); }
};

TEST_F(Entities, AnActorDeletedByItsOwnLoadCallbackEndsTheLoadCleanly) {
    // An undisturbed load comes first, to show what a finished one leaves behind: an event
    // receiver on the object, with the actor type NPC.
    const auto kept = std::make_shared<Walker>("box.prefab");
    scene->AddEntity(kept);
    LoadAndWait(kept);
    ASSERT_EQ(kept->GetResStatus(), ResStatus::OK);
    EXPECT_EQ(kept->GameObject()->GetComponent<Quarv::AnimEventReceiver>()->mActorType, EActorType::NPC);

    const auto dropped = std::make_shared<Walker>("box.prefab");
    scene->AddEntity(dropped);
    dropped->AutoDestory(5);
    // The callback runs inside the load and takes away the object that has just arrived. It holds
    // `dropped` by reference, so the actor does not own itself through its own callback.
    dropped->SetOnLoadResource([&] { scene->DelEntity(dropped); });
    LoadAndWait(dropped);
    EXPECT_EQ(dropped->GetResStatus(), ResStatus::DESTROYED);
    EXPECT_FALSE(dropped->GameObject());
    EXPECT_THAT(log.errors, testing::IsEmpty()) << "the rest of the load is skipped, not failed";
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
