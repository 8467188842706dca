/*
 * Runs acts through the started engine. A test writes act files, StartWorld packs them into
 * bundles and loads a box actor, and Play starts an act by name. The act's file arrives some
 * frames later, so the tests step frames until a state is reached and only then check it.
 * ActPixels reads the result from a 4 x 4 screen, and ActSound listens for a tone in the audio
 * output. Ended acts return to a pool, and several tests play a name twice to see what one play
 * leaves for the next.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/act/act_file_writer.h"
#include "engine/act/components/zoe_act_actor_scale.h"
#include "engine/act/components/zoe_act_actor_visible.h"
#include "engine/act/components/zoe_act_animator.h"
#include "engine/act/components/zoe_act_event.h"
#include "engine/act/components/zoe_act_sound.h"
#include "engine/act/zoe_entity_act.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/entity.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/animation/animator.h"
#include "runtime/audio/bank_file.h"
#include "runtime/display/display.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/system/screen.h"
#include "tests/support/engine/packed_world.h"
#include "tests/support/loopback_audio.h"
#include "tests/support/render/scripted_effects.h"
#include "tests/support/runtime_test.h"

namespace velk::ZoEngine::Implement {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Act files in real bundles, played on a loaded entity of the game scene.
class ActWorld : public test::RuntimeTest, protected test::PackedWorld {
protected:
    ActWorld() {
        ZoERoot::IsEditor = false;
        // The child "Body" is the node that attachments are hung on.
        content.Write("units/box.prefab", R"({"name": "Box", "children": [{"name": "Body"}]})");
        content.Write("units/wing.prefab", R"({"name": "Wing"})");
        // Keeps the owners as shared pointers, so an entity stays alive until the list is cleared.
        EngineDelegate::OnActEvent = [this](const std::shared_ptr<IEntity>& entity, const std::string&,
                                            const std::string&) { eventOwners.push_back(entity); };
    }

    // The hooks are static and capture a fixture, so they are emptied here, with those that
    // ActSound fills. The pool is static too and would hand this test's acts to the next one.
    ~ActWorld() override {
        EngineDelegate::OnActEvent = {};
        EngineDelegateCore::AudioPlay3DAttackSound = {};
        EngineDelegateCore::AudioStopSound = {};
        ZoEEntityAct::ClearPool();
    }

    // Has to come before StartWorld, which packs the content once.
    void AddAct(const std::string& name, const Bytes& file) { content.Write("acts/" + name, AsText(file)); }

    // Starting the root and loading the box both finish in later frames, so each is waited for.
    // AddActor only makes the entity; its scene object, which acts scale and hide, is there once
    // the status is OK.
    void StartWorld() {
        Pack();
        bool ready = false;
        Start([&] { ready = true; });
        ASSERT_TRUE(frames.RunUntil([&] { return ready; }, test::FrameDriver::FRAME));
        scene = ZoERoot::SceneImp();
        // Acts play on actors.
        box = std::dynamic_pointer_cast<Entity>(scene->AddActor("box.prefab"));
        box->Load();
        ASSERT_TRUE(frames.RunUntil([&] { return box->GetResStatus() == ResStatus::OK; }, test::FrameDriver::FRAME));
    }

    // Gives the act back at once, before its file has loaded. Until then it has no components,
    // which is why many tests wait for the component count.
    std::shared_ptr<ZoEEntityAct> Play(const std::string& name) {
        return ZoEEntityAct::PlayOn(*box, name, std::nullopt, false, 0, 1, 1);
    }

    std::vector<std::shared_ptr<ZoEEntityAct>> Acts() const { return box->GetComponents<ZoEEntityAct>(); }

    std::shared_ptr<ZoEGameScene> scene;
    std::shared_ptr<Entity> box;
    std::vector<std::shared_ptr<IEntity>> eventOwners;
};

// Follows one act from load to end: the scale at 0.25, hiding at 0.5, both undone when its life of
// 1 is over, then a second play from the pool.
TEST_F(ActWorld, AnActFromABundleChangesTheEntityAtItsTimesAndPutsItBack) {
    ZoEActActorScale scale;
    scale.TriggerTime = 0.25f;
    scale.Scale = {2, 3, 2};
    ZoEActActorVisible hide;
    hide.TriggerTime = 0.5f;
    // With -1 the component hides the entity's own object and not an attachment.
    hide.AvatarType = -1;
    ZoEActAnimator animator;
    animator.AnimatorAlwaysMode = true;
    AddAct("swing.bytes", ActFileWriter(1, 0).Add(scale).Add(hide).Add(animator).Finish());
    StartWorld();

    int loads = 0;
    const auto act = Play("swing.bytes");
    // Setting the callback after Play is in time, because the load ends in a later frame.
    act->OnActLoaded = [&](const std::shared_ptr<IZoEEntityAct>&) { ++loads; };
    ASSERT_TRUE(frames.RunUntil([&] { return act->GetComponentCount() == 3; }, test::FrameDriver::FRAME));
    EXPECT_EQ(loads, 1);
    // The animator component has no trigger time set, so its effect is there as soon as the act
    // has loaded.
    EXPECT_EQ(box->GetAnimatorCullingMode(), AnimatorCullingMode::AlwaysAnimate);
    const Ref<SceneObject> object = box->GameObject();

    ASSERT_TRUE(frames.RunUntil([&] { return box->Scale() == Vector3(2, 3, 2); }, test::FrameDriver::FRAME));
    EXPECT_FLOAT_EQ(act->LocalTime, 0.25f) << "fires in the frame that its clock reaches its time";
    EXPECT_TRUE(object->ActiveSelf());
    ASSERT_TRUE(frames.RunUntil([&] { return !object->ActiveSelf(); }, test::FrameDriver::FRAME));
    EXPECT_GE(act->LocalTime, 0.5f);

    // Ending the act undoes both changes; neither component has a time of its own set for that.
    ASSERT_TRUE(frames.RunUntil([&] { return Acts().empty(); }, test::FrameDriver::FRAME));
    EXPECT_EQ(box->Scale(), Vector3(1, 1, 1));
    EXPECT_TRUE(object->ActiveSelf());

    // From the pool: no load, and the same components.
    const auto again = Play("swing.bytes");
    // The same instance comes back with its components, and the scale fires again below, so the
    // first play's end must have made them ready to run once more.
    EXPECT_EQ(again, act);
    EXPECT_EQ(again->GetComponentCount(), 3);
    ASSERT_TRUE(frames.RunUntil([&] { return box->Scale() == Vector3(2, 3, 2); }, test::FrameDriver::FRAME));
    EXPECT_EQ(loads, 1);
}

// The scale goes from 1 to 3 between 1 and 1.5, holds until 2.5, and returns by the act's end at
// 3. At 1.25 and at 2.75 it is halfway, near 2, and the bounds of 1.5 and 2.5 leave room for the
// frame that passes the mark.
TEST_F(ActWorld, ScaleBlendsInHoldsAndBlendsOutOnFrameTime) {
    ZoEActActorScale scale;
    scale.TriggerTime = 1;
    scale.Scale = {3, 3, 3};
    scale.EnableFadeEffect = true;
    scale.FadeInTime = 0.5f;
    scale.FadeOutTime = 0.5f;
    AddAct("grow.bytes", ActFileWriter(3, 0).Add(scale).Finish());
    StartWorld();
    const auto act = Play("grow.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return act->GetComponentCount() == 1; }, test::FrameDriver::FRAME));
    ASSERT_TRUE(frames.RunUntil([&] { return act->LocalTime > 1.25f; }, test::FrameDriver::FRAME));
    EXPECT_GT(box->Scale().x, 1.5f);
    EXPECT_LT(box->Scale().x, 2.5f);
    ASSERT_TRUE(frames.RunUntil([&] { return act->LocalTime > 2.0f; }, test::FrameDriver::FRAME));
    EXPECT_FLOAT_EQ(box->Scale().x, 3) << "held";
    ASSERT_TRUE(frames.RunUntil([&] { return act->LocalTime > 2.75f; }, test::FrameDriver::FRAME));
    EXPECT_GT(box->Scale().x, 1.5f);
    EXPECT_LT(box->Scale().x, 2.5f);
    ASSERT_TRUE(frames.RunUntil([&] { return Acts().empty(); }, test::FrameDriver::FRAME));
    EXPECT_FLOAT_EQ(box->Scale().x, 1);
}

TEST_F(ActWorld, APooledScaleThatDidNotFireLeavesTheNextOwnerAlone) {
    ZoEActActorScale scale;
    scale.TriggerTime = 0.25f;
    scale.Scale = {3, 3, 3};
    AddAct("grow.bytes", ActFileWriter(0.5f, 0).Add(scale).Finish());
    StartWorld();
    // The first play starts from 2 and the second from 1, so a scale wrongly put back from the
    // first play would show.
    box->SetScale({2, 2, 2});
    const auto act = Play("grow.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return box->Scale() == Vector3(3, 3, 3); }, test::FrameDriver::FRAME));
    ASSERT_TRUE(frames.RunUntil([&] { return Acts().empty(); }, test::FrameDriver::FRAME));
    EXPECT_EQ(box->Scale(), Vector3(2, 2, 2));

    // Stopped before its time: it remembers the last play's starting scale, which is not this play's.
    box->SetScale({1, 1, 1});
    // The check only means something on the same instance, as that is the one that remembers the
    // old scale.
    ASSERT_EQ(Play("grow.bytes"), act);
    act->Stop();
    EXPECT_EQ(box->Scale(), Vector3(1, 1, 1));
}

TEST_F(ActWorld, VisibilityActsOnTheFirstMatchingAttachmentAndLeavesIt) {
    ZoEActActorVisible hideWing;
    hideWing.ForceAttach = true;
    // The name is given without the prefab's ending. Both attachments below match it, and the one
    // added first is taken.
    hideWing.AttachName = "wing";
    AddAct("fold.bytes", ActFileWriter(0.5f, 0).Add(hideWing).Finish());
    StartWorld();
    const auto first = box->AddAttach("wing.prefab", "Body", false);
    const auto second = box->AddAttach("wing.prefab", "Body", false);
    Play("fold.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return Acts().empty(); }, test::FrameDriver::FRAME));
    // The act is over and the attachment is still hidden: unlike the entity's own visibility, it
    // is not put back.
    EXPECT_FALSE(first->Visible());
    EXPECT_TRUE(second->Visible());
    EXPECT_TRUE(box->Visible());
}

TEST_F(ActWorld, EventsGetTheOwner) {
    ZoEActEvent event;
    AddAct("tell.bytes", ActFileWriter(0.5f, 0).Add(event).Finish());
    StartWorld();
    Play("tell.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return !eventOwners.empty(); }, test::FrameDriver::FRAME));
    EXPECT_EQ(eventOwners[0], std::static_pointer_cast<IEntity>(box));
}

TEST_F(ActWorld, AnActRunsOnItsActorsClockWhoseScaleCountsTwice) {
    ZoEActEvent event;
    // Late enough that nothing fires and the act does not end while its clock is measured.
    event.TriggerTime = 10;
    AddAct("slow.bytes", ActFileWriter(20, 0).Add(event).Finish());
    StartWorld();
    const auto actor = std::dynamic_pointer_cast<ZoEActorEntity>(box);
    // In one second the actor's frame time adds up to 0.5, and the act's speed, also scaled by
    // 0.5, makes 0.25 of it.
    actor->SetTimeScale(0.5f);
    const auto act = Play("slow.bytes");
    // The act starts again when its file arrives.
    ASSERT_TRUE(frames.RunUntil([&] { return act->GetComponentCount() > 0; }, test::FrameDriver::FRAME));
    const float start = act->LocalTime;
    frames.RunFor(1);
    EXPECT_NEAR(act->LocalTime - start, 0.25f, 0.01f)
        << "the actor's frame time, times the act's speed times the scale";
}

// PlayAct comes in two forms here: one names a file and brings a target, the other names a
// component class and builds the act from it.
TEST_F(ActWorld, TheActorsPlaysSetUpTheActWithItsTargetOrBuildItFromAClassName) {
    ZoEActEvent event;
    AddAct("hit.bytes", ActFileWriter(1, 0).Add(event).Finish());
    StartWorld();
    const auto actor = std::dynamic_pointer_cast<ZoEActorEntity>(box);
    const auto target = scene->AddEntity("wing.prefab");
    const auto hit = std::static_pointer_cast<ZoEEntityAct>(
        actor->PlayAct("hit.bytes", target, {1, 2, 3}, std::nullopt, true, true, 0.5f, 8, 2, 1));
    // The target, position, speed and flag are set by the call itself, before the file has
    // arrived.
    EXPECT_THAT(hit->TargetList(), ElementsAre(std::dynamic_pointer_cast<Entity>(target)));
    EXPECT_EQ(hit->GetTargetPos(), Vector3(1, 2, 3));
    EXPECT_TRUE(hit->IsHeroSource);
    EXPECT_FLOAT_EQ(hit->ActSpeed, 2);
    EXPECT_EQ(hit->EffectFlag, 8u);
    ASSERT_TRUE(frames.RunUntil([&] { return !eventOwners.empty(); }, test::FrameDriver::FRAME));

    // Emptied so that the next wait can only end on an event that comes after this point.
    eventOwners.clear();
    actor->PlayAct("ZoEngine.Implement.ZoEActEvent", "built", std::nullopt, 0, 1, 1, {});
    const auto acts = Acts();
    // The act from the file may still be on the actor, so the built one is looked up by its name.
    const auto built = std::ranges::find_if(acts, [](const auto& act) { return act->ActName == "built"; });
    ASSERT_NE(built, acts.end());
    // An act built from a class name has its component right away, with no file to wait for.
    EXPECT_EQ((*built)->GetComponentCount(), 1);
    ASSERT_TRUE(frames.RunUntil([&] { return !eventOwners.empty(); }, test::FrameDriver::FRAME));
    EXPECT_TRUE(actor->IsPlayingAct());
    actor->BreakAllAct();
}

TEST_F(ActWorld, TheActorStopsPacesAndReplaysItsActsByName) {
    ZoEActActorScale scale;
    // At speed 2 the scale would fire after about two seconds and the act end after two and a
    // half, so both acts stay alive through the checks.
    scale.TriggerTime = 4;
    AddAct("a.bytes", ActFileWriter(5, 0).Add(scale).Finish());
    AddAct("b.bytes", ActFileWriter(5, 0).Add(scale).Finish());
    StartWorld();
    const auto actor = std::dynamic_pointer_cast<ZoEActorEntity>(box);
    const auto played = [&](const std::string& name, float speed) {
        return std::static_pointer_cast<ZoEEntityAct>(actor->PlayAct(name, std::nullopt, false, 0, speed, 1));
    };
    const auto a = played("a.bytes", 2);
    const auto b = played("b.bytes", 2);
    ASSERT_TRUE(frames.RunUntil([&] { return a->GetComponentCount() == 1 && b->GetComponentCount() == 1; },
                                test::FrameDriver::FRAME));
    EXPECT_FLOAT_EQ(a->ActSpeed, 2);

    // The set names the acts to spare: the others are stopped. A null pointer, as at the end of
    // this test, spares none.
    const OrderedSet<std::string> keep{"a.bytes"};
    actor->StopAct(&keep);
    EXPECT_TRUE(b->LifeOver);
    EXPECT_FALSE(a->LifeOver);
    actor->PauseAct();
    EXPECT_FLOAT_EQ(a->ActSpeed, 0);
    // Setting a speed also ends the pause, as it replaces the 0 that the pause left.
    actor->SetActSpeed(3);
    EXPECT_FLOAT_EQ(a->ActSpeed, 3);
    EXPECT_TRUE(actor->IsPlayingAct());
    actor->StopAct("a.bytes");
    EXPECT_TRUE(a->LifeOver);
    // Stopping only marks an act as over. It leaves the actor in a later frame, and only then can
    // the pool hand it out again.
    ASSERT_TRUE(frames.RunUntil([&] { return Acts().empty(); }, test::FrameDriver::FRAME));
    EXPECT_FALSE(actor->IsPlayingAct());

    const auto again = played("a.bytes", 0);
    EXPECT_EQ(again, a) << "the pooled instance that holds the act";
    EXPECT_EQ(again->GetComponentCount(), 1) << "played without a load";
    // The speed was 3 when the act was stopped, so its end must have put it back to 1.
    EXPECT_FLOAT_EQ(again->ActSpeed, 1) << "a speed of 0 keeps the one its stop left";
    EXPECT_TRUE(actor->IsPlayingAct());
    actor->StopAct(nullptr);
    EXPECT_TRUE(again->LifeOver);
}

TEST_F(ActWorld, ADamagedFileIsReportedAndPlaysNothingPastTheFault) {
    ZoEActActorScale scale;
    scale.TriggerTime = 0.1f;
    scale.Scale = {2, 2, 2};
    // An entry of type 16 with an empty record stands before a good scale. Parsing ends at the bad
    // entry, so the scale, due at 0.1, is never made either.
    Bytes file = ActFileWriter(1, 0).AddRaw(16, {}).Add(scale).Finish();
    AddAct("broken.bytes", file);
    StartWorld();
    const auto act = Play("broken.bytes");
    // Even with nothing parsed the act ends and leaves the entity.
    ASSERT_TRUE(frames.RunUntil([&] { return Acts().empty(); }, test::FrameDriver::FRAME));
    EXPECT_EQ(act->GetComponentCount(), 0);
    EXPECT_EQ(box->Scale(), Vector3(1, 1, 1));
    EXPECT_THAT(log.errors, testing::Contains(HasSubstr("Parse ACT Error:broken.bytes,")));
}

constexpr Color RED{1, 0, 0, 1};

TEST_F(ActWorld, AnActsEffectCarriesTheActsFlagAndTakesItsEntitysVisibilityWhenItLoads) {
    StartWorld();
    // Takes the place of the effect manager and records each request, so that the test decides
    // when an effect has loaded.
    test::ScriptedEffectMgr effects;
    const auto act = std::make_shared<ZoEEntityAct>();
    box->AddComponent(act);
    // Set before the effect is asked for, because the act adds its flag to the caller's when it
    // makes the request: IsScene goes in and both flags come out.
    act->EffectFlag = Quarv::EffectCtrlBase::IsSelf;
    int loaded = 0;
    const Quarv::EffectHandle handle =
        act->AddEffect(box, "spark.prefab", Quarv::EffectCtrlBase::IsScene, 15, 29, {1, 2, 3}, Quaternion(), {2, 2, 2},
                       box->GameObject()->GetTransform(), 2, 0, [&](Quarv::EffectCtrlBase*) { ++loaded; });
    ASSERT_TRUE(handle.IsAlive());
    ASSERT_EQ(effects.asked.size(), 1u);
    const Quarv::CreateEffectParam& asked = effects.asked[0];
    EXPECT_EQ(asked.flag, Quarv::EffectCtrlBase::IsScene | Quarv::EffectCtrlBase::IsSelf);
    EXPECT_EQ(asked.layer, 29);
    EXPECT_EQ(asked.speed, 2);
    EXPECT_EQ(asked.transform.pos, Vector3(1, 2, 3));
    EXPECT_EQ(asked.transform.parent, box->GameObject()->GetTransform());
    // The act's flag also decides which quality group the effect belongs to.
    EXPECT_EQ(handle.effect->SubMgr(), effects.GetSubMgr(Quarv::QualityType::Self));

    // The entity is hidden after the request and before the load ends, so the effect must look at
    // the entity's visibility when it arrives and not when it was asked for.
    box->SetVisible(false);
    // Called by hand in place of a real load.
    handle.effect->OnEffectObjLoadFinish();
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(handle.effect->IsVisible(Quarv::EffectCtrlBase::Default)) << "it loaded while its entity was hidden";
    box->SetVisible(true);
    handle.effect->OnEffectObjLoadFinish();
    EXPECT_EQ(loaded, 2) << "every level that loads calls back";
    EXPECT_TRUE(handle.effect->IsVisible(Quarv::EffectCtrlBase::Default));

    effects.StopEffect(handle.guid, true);
    handle.effect->OnEffectObjLoadFinish();
    EXPECT_EQ(loaded, 2) << "an ended effect drops its callback";
}

/// What the act does to the entity, in the pixels of a small square screen.
class ActPixels : public ActWorld {
protected:
    // The files have to be written before StartWorld packs them. The act grows the quad at 0.25,
    // hides it at 0.5 and ends at 0.75, which leaves time to draw a frame in each state.
    void SetUp() override {
        content.Write("units/quad.prefab", R"({"name": "Quad", "components": [{"$type": "MeshRenderer"}]})");
        ZoEActActorScale grow;
        grow.TriggerTime = 0.25f;
        grow.Scale = {4, 4, 1};
        ZoEActActorVisible hide;
        hide.TriggerTime = 0.5f;
        hide.AvatarType = -1;
        AddAct("show.bytes", ActFileWriter(0.75f, 0).Add(grow).Add(hide).Finish());
        StartWorld();
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->GetSceneObject()->KeepAcrossScenes();
        camera->GetTransform()->SetPosition({0, 0, -10});
        camera->orthographic = true;
        // Half the height of the view: the camera sees -2 to 2 both ways, so on a screen of 4 x 4
        // a pixel is one unit.
        camera->orthographicSize = 2;
        quad = std::static_pointer_cast<Entity>(scene->AddEntity("quad.prefab"));
        // With a size of 2 round (1, 1) the quad covers 0 to 2 both ways, the top right quarter of
        // the picture.
        quad->SetPosition({1, 1, 0});
        quad->SetScale({2, 2, 1});
        quad->SetCastShadows(CastShadows::No);
        // The prefab brings only a bare renderer. Mesh and material are set when the object
        // arrives, so the callback must be in place before Load.
        quad->SetOnLoadResource([this] {
            const auto renderer = quad->GameObject()->GetComponent<MeshRenderer>();
            renderer->mesh = Mesh::Quad();
            renderer->SetMaterial(MakeRef<Material>(Shader::Find("Unlit")));
            renderer->SharedMaterial()->SetColor("_Color", RED);
            // Lets the quad be drawn whichever way it faces.
            renderer->SharedMaterial()->state.cullBack = false;
        });
        quad->Load();
        ASSERT_TRUE(frames.RunUntil([&] { return quad->GetResStatus() == ResStatus::OK; }, test::FrameDriver::FRAME));
    }

    /// The frame just drawn, as the colour letter of each pixel, top row first.
    static std::string Picture() {
        const Bitmap picture = GraphicsDevice::Current().ReadScreen();
        std::string sketch;
        // Row 0 of the bitmap is the bottom one, so the rows are taken backwards. A space parts
        // them and none follows the last.
        for (int y = picture.height - 1; y >= 0; --y) {
            for (int x = 0; x < picture.width; ++x)
                sketch += picture.PixelAt(x, y).r > 127 ? 'r' : '.';
            sketch += y > 0 ? " " : "";
        }
        return sketch;
    }

    // Exists for its side effect: members are initialised in the order they are declared, so the
    // screen has its size before the display below opens.
    int side = (Screen::Width = Screen::Height = 4);
    std::unique_ptr<Display> display = Display::OpenOffscreen();
    Ref<Camera> camera;
    std::shared_ptr<Entity> quad;
};

TEST_F(ActPixels, ScaleAndVisibilityChangeWhatIsDrawnUntilTheActEnds) {
    frames.Step();
    EXPECT_EQ(Picture(), "..rr ..rr .... ....");
    const auto act = ZoEEntityAct::PlayOn(*quad, "show.bytes", std::nullopt, false, 0, 1, 1);
    // The file loads on a worker, in real time; its arrival starts the act again from 0.
    ASSERT_TRUE(frames.RunUntil([&] { return act->GetComponentCount() == 2; }, test::FrameDriver::FRAME));
    ASSERT_TRUE(frames.RunUntil([&] { return act->LocalTime >= 0.25f; }, test::FrameDriver::FRAME));
    // The act has changed the entity by now; one more frame is needed for the change to be in the
    // picture.
    frames.Step();
    // Scaled to 4, the quad spans -1 to 3 both ways. The view ends at 2, which leaves three
    // columns and three rows.
    EXPECT_EQ(Picture(), ".rrr .rrr .rrr ....") << "four times as large round (1, 1)";
    ASSERT_TRUE(frames.RunUntil([&] { return act->LocalTime >= 0.5f; }, test::FrameDriver::FRAME));
    frames.Step();
    EXPECT_EQ(Picture(), ".... .... .... ....");
    ASSERT_TRUE(frames.RunUntil([&] { return quad->GetComponents<ZoEEntityAct>().empty(); }, test::FrameDriver::FRAME));
    frames.Step();
    EXPECT_EQ(Picture(), "..rr ..rr .... ....");
}

/// The hooks filled as the audio module fills them: sound numbers are events of a loaded bank.
class ActSound : public ActWorld {
protected:
    // Leaves StartWorld to the tests, which add their act files first. The bank holds one event
    // that plays its sound 0, a tone of 660 Hz.
    void SetUp() override {
        ASSERT_EQ(test::StartLoopbackAudio(), AudioResult::OK);
        BankContents bank{"Acts"};
        bank.sounds.push_back({"tone.wav", test::ToneWav(660, 0.5f, 3)});
        bank.events.push_back({.path = "event:/Hit", .sounds = {{0}}});
        Bank loaded;
        ASSERT_EQ(audio.LoadBankMemory(BankFile::Encode(bank), LoadBankFlags::NORMAL, &loaded), AudioResult::OK);
        loaded.LoadSampleData();
        // The samples are loaded before a test plays anything, so silence means that no sound was
        // started and not that one was still loading.
        audio.FlushLoads();
        EngineDelegateCore::AudioPlay3DAttackSound = [this](int sound, const Ref<Transform>& at, bool notHero) {
            played.emplace_back(sound, notHero);
            EXPECT_TRUE(at);
            // The same tone plays whatever the sound number is; the number is only recorded.
            EventInstance instance = audio.CreateInstance("event:/Hit");
            instance.Start();
            // Ids start at 1, so 0 never belongs to a sound played here.
            instances[++lastId] = instance;
            return lastId;
        };
        EngineDelegateCore::AudioStopSound = [this](std::int64_t id) {
            stopped.push_back(id);
            // An id that was never given out is recorded but stops nothing.
            if (const auto found = instances.find(id); found != instances.end())
                found->second.Stop(StopMode::IMMEDIATE);
        };
    }

    // Listening itself runs the frames, so each call also moves the acts on by that many seconds.
    double Heard(double seconds) { return test::Strength(test::Listen(frames, seconds).left, 660); }

    AudioSystem& audio = AudioSystem::Instance();
    std::vector<std::pair<int, bool>> played;
    std::map<std::int64_t, EventInstance> instances;
    std::int64_t lastId = 0;
    std::vector<std::int64_t> stopped;
};

TEST_F(ActSound, IsHeardWhileItsComponentLivesAndStopsWithIt) {
    ZoEActSound sound;
    sound.TriggerTime = 0.25f;
    sound.SoundSN = 12;
    sound.MaxTime = 1;
    AddAct("cry.bytes", ActFileWriter(2, 0).Add(sound).Finish());
    StartWorld();
    const auto act = Play("cry.bytes");
    // The file has not fired its sound yet, so this still counts: the hook gets false for "not
    // hero" here, and true in the test below that leaves it unset.
    act->IsHeroSource = true;
    // Silence until 0.25, when the sound is due.
    EXPECT_LT(Heard(0.2), 1e-3);
    ASSERT_TRUE(frames.RunUntil([&] { return !played.empty(); }, test::FrameDriver::FRAME));
    EXPECT_THAT(played, ElementsAre(std::pair(12, false)));
    EXPECT_GT(Heard(0.5), 1);
    // Its own time is over after a second: the sound stops.
    test::Listen(frames, 0.7);
    EXPECT_LT(Heard(0.3), 1e-3);
}

TEST_F(ActSound, StopSoundBeforeItsTimeSilencesThisPlayOnly) {
    ZoEActSound sound;
    sound.TriggerTime = 0.25f;
    sound.SoundSN = 3;
    AddAct("cry.bytes", ActFileWriter(0.75f, 0).Add(sound).Finish());
    StartWorld();
    const auto act = Play("cry.bytes");
    // StopSound must find the sound component, so the file has to be there first.
    ASSERT_TRUE(frames.RunUntil([&] { return act->GetComponentCount() == 1; }, test::FrameDriver::FRAME));
    act->StopSound();
    EXPECT_LT(Heard(0.5), 1e-3);
    // The sound was due within the half second just heard. The hook was not called at all, so the
    // sound was dropped and not started and then stopped.
    EXPECT_TRUE(played.empty());
    ASSERT_TRUE(frames.RunUntil([&] { return Acts().empty(); }, test::FrameDriver::FRAME));
    Play("cry.bytes");
    // The pooled act sounds again, so the stop did not outlast the play it was meant for.
    EXPECT_GT(Heard(0.5), 1);
    EXPECT_THAT(played, ElementsAre(std::pair(3, true)));
}

TEST_F(ActSound, APooledPlayNeverStopsTheSoundOfAnEarlierPlay) {
    ZoEActSound sound;
    sound.TriggerTime = 0.25f;
    sound.SoundSN = 3;
    // Lets the sound outlive its act, so it is still playing when the second play takes over the
    // pooled component.
    sound.StopOnDestroy = false;
    AddAct("voice.bytes", ActFileWriter(0.5f, 0).Add(sound).Finish());
    StartWorld();
    Play("voice.bytes");
    ASSERT_TRUE(frames.RunUntil([&] { return Acts().empty(); }, test::FrameDriver::FRAME));
    ASSERT_EQ(played.size(), 1U);
    EXPECT_TRUE(stopped.empty()) << "it plays on after its act";

    // The next play stops its sounds before one has started: the first play's voice line is not its own.
    Play("voice.bytes")->StopSound();
    // The first sound has id 1, so a stop for it would fail here. No call at all passes, and so
    // does one with 0, which matches no sound.
    EXPECT_THAT(stopped, testing::Each(0));
    // The tone from the first play is still heard.
    EXPECT_GT(Heard(0.3), 1);
}

}  // namespace
}  // namespace velk::ZoEngine::Implement
