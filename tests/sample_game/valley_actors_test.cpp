#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>

#include "actor_record.h"
#include "app/support/reference_pool.h"
#include "base/io/file.h"
#include "base/math/finite.h"
#include "camera/i_zoe_camera.h"
#include "camera/zoe_camera.h"
#include "engine/core/resources/res_loader.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/scene/zoe_scene_entity_container.h"
#include "engine/entity/zoe_actor_entity.h"
#include "logic/valley.h"
#include "message_id.h"
#include "net/protocol/msg_handler.h"
#include "runtime/assets/built_in.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/input/input.h"
#include "runtime/physics/physics.h"
#include "runtime/system/application.h"
#include "runtime/system/settings.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/events/event_system.h"
#include "server/servers.h"
#include "tests/support/runtime_test.h"

namespace sample {
namespace {

using namespace velk;
using ZoEngine::ZoERoot;
using ZoEngine::Implement::ZoEActorEntity;

using Actor = std::shared_ptr<ZoEActorEntity>;

/// Long frames, for walks of tens of metres.
constexpr double WALKING_FRAME = test::FrameDriver::FRAME * 8;

Vector3 Flat(Vector3 at) {
    return {at.x, 0, at.z};
}

std::shared_ptr<ZoEngine::Implement::ZoEGameScene> GameScene() {
    return std::dynamic_pointer_cast<ZoEngine::Implement::ZoEGameScene>(ZoERoot::Scene());
}

/// The valley's other actors as the scene holds them.
std::vector<Actor> Actors() {
    std::vector<Actor> actors;
    const auto scene = GameScene();
    if (!scene)
        return actors;
    for (const auto& entity : scene->GetEntityContainer()->Entities())
        if (auto actor = std::dynamic_pointer_cast<ZoEActorEntity>(entity);
            actor && actor != scene->Hero() && actor->ActorType() == ZoEngine::Implement::EActorType::NPC)
            actors.push_back(std::move(actor));
    return actors;
}

Actor ActorOf(std::int64_t id) {
    for (Actor& actor : Actors())
        if (actor->Id() == id)
            return actor;
    return nullptr;
}

/// 0 for "NAME.prefab", N for "NAME_lod0N.prefab"; one beyond the coarsest for an actor that is not drawn.
int LevelOf(const ZoEActorEntity& actor) {
    if (!actor.Visible())
        return 3;
    const std::size_t suffix = actor.Name().find("_lod");
    return suffix == std::string::npos ? 0 : std::stoi(actor.Name().substr(suffix + 4, 2));
}

/// The whole client with the sample's package, against the sample's real servers.
class ValleyActors : public test::RuntimeTest {
protected:
    ValleyActors() {
        std::filesystem::copy(SAMPLE_GAME "/package", package.Path(), std::filesystem::copy_options::recursive);
        servers.WriteAddresses(package.Path());
        // As the headless client is run, the walk listens on the loopback output for his footsteps.
        setenv("ALSOFT_DRIVERS", "null", 0);
        File::Append(package.PathOf("settings.txt"), AsBytes("\naudio.output = loopback\n"));
        Settings::Load();
    }
    ~ValleyActors() override { Application::Headless = false; }

    /// The whole client under a sanitizer, beside other tests, can take longer than one of the driver's waits: the
    /// headless walk alone took 136 s under the thread sanitizer.
    [[nodiscard]] bool RunUntil(FunctionRef<bool()> done, double seconds = test::FrameDriver::FRAME / 8) {
        for (int wait = 0; wait < 10; ++wait)
            if (frames.RunUntil(done, seconds))
                return true;
        return false;
    }
    bool Logged(std::string_view line) const { return std::ranges::count(log.infos, line) > 0; }
    /// What the walk said of each of its checks that failed.
    std::vector<std::string> WalkFailures() const {
        std::vector<std::string> failures;
        std::ranges::copy_if(log.infos, std::back_inserter(failures),
                             [](const std::string& line) { return line.starts_with("The walk failed: "); });
        return failures;
    }

    /// Into the valley, by its button in the lobby, or, without a window, on the walk that the package takes by itself
    /// and that ends in the lobby again. Once the server's crowd is all there; until then the driven clock stands
    /// still.
    [[nodiscard]] bool EnterWithTheCrowd(bool headless) {
        Application::Headless = headless;
        BuiltIn::LoadScene("Main");
        if (!RunUntil([&] { return Logged("The lobby is open."); }))
            return false;
        if (!headless)
            Tap(Scene::FindObject("Enter"));
        return RunUntil([&] { return Logged("The valley is entered."); }) &&
               RunUntil([] { return Actors().size() == std::size_t{MOST_ACTORS}; }, 0);
    }

    void Tap(const Ref<SceneObject>& target) {
        ASSERT_TRUE(target);
        frames.Step();
        const Vector2 at =
            UiRect::WorldToScreenPoint(target->GetTransform()->Position(), Canvas::Of(target)->EventCamera());
        Input::Push(Touch{0, TouchPhase::Began, at});
        Input::Push(Touch{0, TouchPhase::Ended, at});
        frames.StepFrames(2);
    }

    /// The server's crowd makes way for actors of the test's own, which the server knows nothing of: it sends a
    /// newcomer only seconds after one of its own has left.
    static void MakeRoom() {
        for (const Actor& actor : Actors())
            Hear(ACTOR_LEAVE, {.actor = actor->Id()});
    }

    /// As the connection hands a frame from the server to the package.
    static void Hear(MessageId id, const ActorRecord& record) {
        Bytes body(static_cast<std::size_t>(record.Size()));
        CodedOutputStream output(body);
        record.WriteTo(output);
        Utils::MsgHandler::CallIL(id, Utils::MsgHandler::ParseILMesage(id, body));
    }

    Servers servers{SAMPLE_GAME "/cdn"};
};

TEST_F(ValleyActors, WalkWhereTheServerSendsThemAndShowCoarserModelsFurtherOff) {
    ASSERT_TRUE(EnterWithTheCrowd(false));
    MakeRoom();
    const Vector3 floor{3, 0, -2}, hills{0, 0, ACTOR_REACH - 16};
    Hear(ACTOR_APPEAR, {.actor = 2000, .model = "Pilgrim.prefab", .x = floor.x, .z = floor.z});
    const Actor walker = ActorOf(2000);
    ASSERT_TRUE(walker);
    frames.StepFrames(2);
    const int nearLevel = LevelOf(*walker);

    // Over the floor, where it stands ten metres or so from the viewer, and up into the hills, some sixty off.
    Hear(ACTOR_MOVE, {.actor = 2000, .x = hills.x, .z = hills.z});
    ASSERT_TRUE(RunUntil([&] { return LevelOf(*walker) > nearLevel; }, WALKING_FRAME)) << walker->Name();
    EXPECT_GT(walker->Position().z, floor.z + 20);
    Hear(ACTOR_MOVE, {.actor = 2000, .x = floor.x, .z = floor.z});
    ASSERT_TRUE(RunUntil([&] { return Vector3::Distance(Flat(walker->Position()), floor) < 0.3f; }, WALKING_FRAME));
    EXPECT_EQ(LevelOf(*walker), nearLevel) << walker->Name();
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(ValleyActors, AreAllGivenBackWhenTheValleyIsLeft) {
    ASSERT_TRUE(EnterWithTheCrowd(true));
    ASSERT_TRUE(RunUntil([&] { return Logged("The valley is left, and nothing that it held is left behind."); },
                         test::FrameDriver::FRAME));
    EXPECT_THAT(Actors(), testing::IsEmpty());
    EXPECT_THAT(log.errors, testing::IsEmpty());
    // Drawing nothing, the walk still listened for his footsteps: every check that it made held.
    EXPECT_THAT(WalkFailures(), testing::IsEmpty());
}

TEST_F(ValleyActors, TheValleyNamesWhatIsLeftBehindWhenItIsLeft) {
    ASSERT_TRUE(EnterWithTheCrowd(true));
    // A loader taken in the valley and never given back: the lobby's own loaders, given back while the valley was
    // shown, must not hide it.
    ZoEngine::Implement::ResLoader* const kept = ReferencePool::Acquire<ZoEngine::Implement::ResLoader>();
    const auto named = [&] {
        return std::ranges::any_of(log.errors, [](const std::string& line) {
            return line.starts_with("The valley is left, but these are left behind: 1 of ") &&
                   line.find("ResLoader") != std::string::npos;
        });
    };
    EXPECT_TRUE(RunUntil(named, test::FrameDriver::FRAME));
    EXPECT_FALSE(Logged("The valley is left, and nothing that it held is left behind."));
    ReferencePool::Release(kept);
}

TEST_F(ValleyActors, AClickOnTheGroundWhereAFingerWouldStartTheStickWalksTheHeroThere) {
    ASSERT_TRUE(EnterWithTheCrowd(false));
    ASSERT_TRUE(RunUntil([&] { return Logged("The valley's cut-scene has ended."); }, test::FrameDriver::FRAME));
    ASSERT_TRUE(RunUntil([] { return GameScene()->Hero() && Scene::FindObject("JoystickArea"); }));
    frames.RunFor(1);
    // The middle of the stick's area, which the window's events see as its own.
    const Ref<SceneObject> area = Scene::FindObject("JoystickArea");
    const std::array<Vector3, 4> corners = UiRect::Of(area)->WorldCorners();
    const Vector2 click = UiRect::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f, Canvas::Of(area)->EventCamera());
    ASSERT_FALSE(EventSystem::RaycastAll(click).empty());
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast(ZoERoot::ZoECameraImp()->GetCamera()->ScreenPointToRay(click), ground, 500,
                                 1 << ValleyContent::GROUND_LAYER));
    Input::Push(Input::MouseMove{click});
    Input::Push(Input::MouseChange{MouseButton::Left, true});
    Input::Push(Input::MouseChange{MouseButton::Left, false});
    const auto hero = GameScene()->Hero();
    EXPECT_TRUE(
        RunUntil([&] { return Vector3::Distance(Flat(hero->Position()), Flat(ground.point)) < 0.8f; }, WALKING_FRAME))
        << "he stands at " << hero->Position().ToString() << ", clicked at " << ground.point.ToString();
}

TEST_F(ValleyActors, TakeNoMoreThanTenNoStrangeModelAndNoPlaceOffTheGround) {
    ASSERT_TRUE(EnterWithTheCrowd(false));
    MakeRoom();
    for (std::int64_t actor = 1000; actor < 1030; ++actor)
        Hear(ACTOR_APPEAR, {.actor = actor, .model = "Villager.prefab", .x = 3, .z = static_cast<float>(actor % 8)});
    EXPECT_EQ(Actors().size(), std::size_t{MOST_ACTORS});
    EXPECT_TRUE(ActorOf(1000 + MOST_ACTORS - 1));
    EXPECT_FALSE(ActorOf(1000 + MOST_ACTORS));

    // With room for one more, none of these comes.
    Hear(ACTOR_LEAVE, {.actor = 1000});
    for (const std::string& model :
         std::vector<std::string>{"", "Nobody.prefab", "Valley.scene", std::string(3000, 'a')})
        Hear(ACTOR_APPEAR, {.actor = 1000, .model = model, .x = 1, .z = 1});
    EXPECT_FALSE(ActorOf(1000));
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    constexpr float INFINITE = std::numeric_limits<float>::infinity();
    const std::pair<float, float> nowhere[] = {{ACTOR_REACH + 1, 0}, {0, -ACTOR_REACH - 1}, {NOT_A_NUMBER, 0},
                                               {0, INFINITE},        {-INFINITE, 0},        {1e30f, 0},
                                               {0, -3e38f}};
    for (const auto& [x, z] : nowhere)
        Hear(ACTOR_APPEAR, {.actor = 1000, .model = "Villager.prefab", .x = x, .z = z});
    EXPECT_FALSE(ActorOf(1000));

    // Nor does one that is there walk to those places: once it has walked where it was sent, it stays there, and
    // still walks where it is sent next.
    const Actor stayer = ActorOf(1001);
    ASSERT_TRUE(stayer);
    const Vector3 at = stayer->Position() + Vector3{2, 0, 0};
    Hear(ACTOR_MOVE, {.actor = stayer->Id(), .x = at.x, .z = at.z});
    ASSERT_TRUE(RunUntil([&] { return Vector3::Distance(stayer->Position(), at) < 0.3f; }, test::FrameDriver::FRAME));
    frames.RunFor(0.5);
    for (const auto& [x, z] : nowhere) {
        const Vector3 before = stayer->Position();
        Hear(ACTOR_MOVE, {.actor = stayer->Id(), .x = x, .z = z});
        const double until = frames.clock.Elapsed() + 3;
        const auto moved = [&] { return Vector3::Distance(stayer->Position(), before) > 0.01f; };
        ASSERT_TRUE(RunUntil([&] { return moved() || frames.clock.Elapsed() >= until; }, test::FrameDriver::FRAME));
        EXPECT_LT(Vector3::Distance(stayer->Position(), before), 0.01f) << x << ", " << z;
    }
    const Vector3 next = at + Vector3{0, 0, 2};
    Hear(ACTOR_MOVE, {.actor = stayer->Id(), .x = next.x, .z = next.z});
    EXPECT_TRUE(RunUntil([&] { return Vector3::Distance(stayer->Position(), next) < 0.3f; }, test::FrameDriver::FRAME));
}

}  // namespace
}  // namespace sample
