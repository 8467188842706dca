#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/events/common.h"
#include "app/events/ui.h"
#include "app/hot_update/hotvane_helper.h"
#include "app/main/main.h"
#include "app/modules/game_state.h"
#include "app/modules/module_mgr.h"
#include "app/support/d.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/strings.h"
#include "camera/zoe_camera.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_build_entity.h"
#include "features/home/grid/grid_xz.h"
#include "features/home/grid_build_mgr.h"
#include "features/home/pieces/build_base.h"
#include "logic/lobby.h"
#include "logic/valley.h"
#include "render/environment/weather_mask/environment_renderer_feature.h"
#include "render/lighting/projection/projector_renderer_pass.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/assets/built_in.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "runtime/http/http.h"
#include "runtime/input/input.h"
#include "runtime/package/package_container.h"
#include "runtime/system/application.h"
#include "runtime/system/heap.h"
#include "runtime/system/preferences.h"
#include "runtime/system/settings.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/text/text.h"
#include "runtime/video/video_player.h"
#include "server/servers.h"
#include "tests/support/kept_globals.h"
#include "tests/support/loopback_audio.h"
#include "tests/support/recording_java.h"
#include "tests/support/runtime_test.h"
#include "tools/debug/overlay/debugger_manager.h"
#include "ui/root/zogui_tools.h"
#include "ui/screens/loading_screen.h"

namespace velk {
namespace {

using test::FrameDriver;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The whole client in this process, against the sample's real servers.
class StartUp : public test::RuntimeTest {
protected:
    StartUp() {
        std::filesystem::copy(SAMPLE_GAME "/package", package.Path(), std::filesystem::copy_options::recursive);
        servers.WriteAddresses(package.Path());
        Settings::Load();
    }

    [[nodiscard]] bool RunUntil(FunctionRef<bool()> done) { return frames.RunUntil(done, FrameDriver::FRAME / 8); }
    bool IsLobbyOpen() const { return std::ranges::count(log.infos, "The lobby is open.") > 0; }

    [[nodiscard]] bool Play() {
        BuiltIn::LoadScene("Main");
        return RunUntil([&] { return IsLobbyOpen(); });
    }

    static std::string TextAt(std::string_view path) {
        return Scene::FindObject(path)->GetComponent<Text>()->GetText();
    }

    /// Down in one frame, up in the next.
    void Press(Key key) {
        Input::Push(Input::KeyChange{key, true});
        frames.Step();
        Input::Push(Input::KeyChange{key, false});
        frames.Step();
    }

    void Tap(const Ref<SceneObject>& target) {
        frames.Step();
        const Vector2 at =
            UiRect::WorldToScreenPoint(target->GetTransform()->Position(), Canvas::Of(target)->EventCamera());
        Input::Push(Touch{0, TouchPhase::Began, at});
        Input::Push(Touch{0, TouchPhase::Ended, at});
        frames.StepFrames(2);
    }

    sample::Servers servers{SAMPLE_GAME "/cdn"};
    // The start hooks the client's log files onto the log.
    const test::KeptGlobals kept{Log::MessageLogged, D::logPath};
};

TEST_F(StartUp, AColdStartPatchesLoadsThePackageAndOpensItsLobby) {
    BuiltIn::LoadScene(BuiltIn::FIRST_SCENE);
    frames.RunFor(3.9);
    EXPECT_TRUE(Scene::FindObject("Canvas/Root/Alarm"));
    ASSERT_TRUE(RunUntil([&] { return IsLobbyOpen(); }));

    std::vector<std::string> modules;
    for (const IModule* module : ModuleMgr::Inst().AllMods())
        modules.push_back(Split(DottedName(typeid(*module)), ".").back());
    EXPECT_THAT(modules,
                ElementsAre("InputMod", "NetMod", "SoundMod", "ServerTimeMod", "TimerMod", "MainHeroMod",
                            "WaterReflectionProbeMod", "AnimationCurveMod", "DownloadMod", "AssetMod", "GridBuildMgr"));
    EXPECT_EQ(TextAt("Greeting"), "Welcome to S1  Pine Ridge 松岭, Wanderer");
    EXPECT_THAT(TextAt("Chat/Lines"), HasSubstr("Some ********* has"));
    // The quality settings have a pipeline to write, and the environment's and the projectors' features are in it.
    EXPECT_TRUE(RenderPipelineAsset::current);
    ASSERT_EQ(RenderPipeline::Features().size(), 2u);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Quarv::Rendering::EnvironmentRendererFeature>(RenderPipeline::Features().front()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Projection::Pipeline::ProjectorRendererFeature>(RenderPipeline::Features().back()));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(StartUp, TheSettingsScreenSetsTheQualityLevelThatTheNextStartBeginsWith) {
    using Quarv::Quality::MirvQualityMgr;
    using Quarv::Quality::MirvQualityType;
    ASSERT_TRUE(Play());
    Press(Key::Escape);
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Scene::FindObject("Panel/Levels/UltraLow")); }));
    const float scaleBefore = RenderPipelineAsset::current->m_RenderScale;
    Tap(Scene::FindObject("Panel/Levels/UltraLow"));
    EXPECT_EQ(MirvQualityMgr::Instance().QualityType(), MirvQualityType::UltraLow);
    EXPECT_LT(RenderPipelineAsset::current->m_RenderScale, scaleBefore) << "the client's pipeline draws by the level";
    Press(Key::Escape);
    ASSERT_TRUE(RunUntil([] { return !Scene::FindObject("Panel/Levels"); }));

    // The next start reads the level from the file, with the shipped quality assets.
    Preferences stored(Path::Combine(Application::DataFolder, "preferences.bin"));
    EXPECT_EQ(stored.GetInt(MirvQualityMgr::QUALITY_TYPE), static_cast<int>(MirvQualityType::UltraLow));
    MirvQualityMgr::ResetInstance();
    Quarv::Quality::QualityMgr::preferences = &stored;
    MirvQualityMgr::Instance().InitQualityByDeviceInfo();
    ASSERT_TRUE(RunUntil([] { return MirvQualityMgr::Instance().IsLoadFinished(); }));
    EXPECT_EQ(MirvQualityMgr::Instance().QualityType(), MirvQualityType::UltraLow);
    Quarv::Quality::QualityMgr::preferences = nullptr;
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(StartUp, TabOpensTheDebugOverlayAndClosingItPutsTheNormalPipelineBack) {
    using Orsk::Debugger::DebuggerManager;
    ASSERT_TRUE(Play());
    const Ref<RenderPipelineAsset> normal = RenderPipelineAsset::current;
    Press(Key::Tab);
    const Ref<SceneObject> overlay = Scene::FindObject("DebugOverlay");
    ASSERT_TRUE(overlay);
    const auto manager = overlay->GetComponent<DebuggerManager>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->m_NormalPipelineAsset, normal);
    ASSERT_TRUE(manager->m_OverDrawPipelineAsset);
    EXPECT_TRUE(manager->m_OverDrawPipelineAsset->drawsOverdraw);
    frames.StepFrames(3);

    // As its overdraw page leaves it.
    RenderPipelineAsset::current = manager->m_OverDrawPipelineAsset;
    Press(Key::Tab);
    frames.Step();
    EXPECT_FALSE(Scene::FindObject("DebugOverlay"));
    EXPECT_EQ(RenderPipelineAsset::current, normal);
    EXPECT_THAT(log.errors, IsEmpty());
}

/// The sample played into its valley through the lobby's button.
class InTheValley : public StartUp {
protected:
    [[nodiscard]] bool Enter() {
        Tap(Scene::FindObject("Enter"));
        return RunUntil([&] { return Heard("The valley is entered.") > entries; }) && (++entries, true);
    }

    std::ptrdiff_t Heard(std::string_view line) const { return std::ranges::count(log.infos, line); }

    static Vector3 CameraPosition() { return Camera::Main()->GetTransform()->Position(); }

    int entries = 0;
};

TEST_F(InTheValley, TheFirstEntryPlaysTheCutSceneWhoseCameraComesDownToTheHero) {
    ASSERT_TRUE(Play());
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Scene::FindObject("ValleyIntro(Clone)/Rig/Camera")); }));
    frames.RunFor(0.5);
    const Vector3 early = CameraPosition();
    EXPECT_GT(early.y, 8) << "high over the valley";
    frames.RunFor(2.5);
    EXPECT_LT(CameraPosition().x, early.x - 20) << "flown across from the east to the house's side";
    // Seconds of cut-scene: in whole frames, which a loaded machine draws slowly enough.
    ASSERT_TRUE(frames.RunUntil([&] { return Heard("The valley's cut-scene has ended.") == 1; }, FrameDriver::FRAME));
    frames.RunFor(2);
    EXPECT_LT(CameraPosition().y, 6) << "behind the hero again";
    EXPECT_FALSE(Scene::FindObject("ValleyIntro(Clone)"));
    EXPECT_EQ(Preferences::Global().GetInt("sample.valley_intro_seen"), 1);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(InTheValley, AfterAStartThatSawItTheCutSceneStaysAway) {
    Preferences::Global().SetInt("sample.valley_intro_seen", 1);
    ASSERT_TRUE(Play());
    ASSERT_TRUE(Enter());
    // The hero's model is asked for as the valley is entered, as the cut-scene would be.
    const auto scene = std::dynamic_pointer_cast<ZoEngine::Implement::ZoEGameScene>(ZoEngine::ZoERoot::Scene());
    ASSERT_TRUE(RunUntil([&] { return scene->Hero() && scene->Hero()->GameObject(); }));
    frames.RunFor(1);
    EXPECT_FALSE(Scene::FindObject("ValleyIntro(Clone)"));
    EXPECT_LT(CameraPosition().y, 6) << "behind the hero from the start";
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(InTheValley, TheHomeKeyPlacesATableOnTheHomeGridWhereItFits) {
    using ZoEGame::GridBuildMgr;
    ASSERT_TRUE(Play());
    ASSERT_TRUE(Enter());
    const auto scene = std::dynamic_pointer_cast<ZoEngine::Implement::ZoEGameScene>(ZoEngine::ZoERoot::Scene());
    ASSERT_TRUE(RunUntil([&] { return scene->Hero() != nullptr; }));
    ASSERT_TRUE(GridBuildMgr::Inst().SceneGridXZ());
    // Where he stands the grid is behind him; then before the house, facing it, twice on the same spot.
    const auto placeFrom = [&](Vector3 standing) {
        scene->Hero()->SetPosition(standing);
        scene->Hero()->SetRotation(Quaternion::Identity());
        Press(Key::Home);
        return GridBuildMgr::Inst().BuildingCount();
    };
    EXPECT_EQ(placeFrom(sample::ValleyContent::HERO_SPAWN), 0);
    const Vector3 beforeTheHouse{-16, 0, 4};
    EXPECT_EQ(placeFrom(beforeTheHouse), 1);
    EXPECT_EQ(placeFrom(beforeTheHouse), 1) << "the cells are taken";
    EXPECT_EQ(Heard("The table does not fit there."), 2);
    std::shared_ptr<ZoEGame::BuildBase> table;
    ASSERT_TRUE(GridBuildMgr::Inst().GetBuildByID(1, table));
    ASSERT_TRUE(RunUntil([&] { return table->Entity && table->Entity->GameObject(); }));
    EXPECT_LT(Vector3::Distance(table->Entity->Position(), beforeTheHouse + Vector3{0, 0, 2}), 1);
    frames.StepFrames(2);
    EXPECT_EQ(table->AllowViewState(), ZoEGame::EBuildAllowState::NONE) << "placed, it shows its own look";
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(StartUp, TheLobbysServerRowsClickAudibly) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Settings::Set("audio.output", "loopback");
    ASSERT_TRUE(Play());
    const Ref<SceneObject> content = Scene::FindObject("Servers/View/Content");
    ASSERT_TRUE(content && content->GetTransform()->ChildCount() > 0);
    // The board's video sings its own tone; it is paused, so that the click is heard alone.
    const Ref<SceneObject> board = Scene::FindObject("Sentry/Board");
    ASSERT_TRUE(board);
    board->GetComponent<VideoPlayer>()->Pause();
    Tap(content->GetTransform()->GetChild(0)->GetSceneObject());
    const test::Heard heard = test::Listen(frames, 0.15);
    EXPECT_NEAR(test::PeakFrequency(heard.left), 1200, 10) << "the sample's click";
    EXPECT_GT(test::Rms(heard.left), 0.02);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(StartUp, EachStepReportsItsLogPointInOrder) {
    test::RecordingJava java;
    BuiltIn::LoadScene("Main");
    java.results["QM_GetAndroidRemainMemory"] = 1e12f;
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(ZoEngine::ZoERoot::root); }));

    const std::string calls = Join(java.Take(), "\n");
    std::size_t at = 0;
    for (const std::string point :
         {"OnSDKInitCallBack", "GameStartCG", "GameEndCG", "OnSDKCDNResultOK", "GetUpdateCDNPath", "LoadConfig",
          "LoadConfigOK", "LoadGetVersionUrl", "CheckAndUpdateStart", "CheckAndUpdateEnd", "InitEngine"})
        ASSERT_NE(at = calls.find("\"actId\":\"" + point + '"', at), calls.npos) << point;
}

TEST_F(StartUp, AVersionEndpointThatIsDownIsTriedFourTimesAndAgainOnConfirm) {
    servers.versionIsUp = false;
    BuiltIn::LoadScene("Main");
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Scene::FindObject("NewVersion")); }));
    EXPECT_EQ(servers.versionRequests, 4);
    EXPECT_FALSE(Scene::FindObject("BtnQuXiao"));

    servers.versionIsUp = true;
    Tap(Scene::FindObject("BtnQueDing"));
    EXPECT_TRUE(RunUntil([&] { return IsLobbyOpen(); }));
}

TEST_F(StartUp, APackageSignedByAnotherIsDownloadedButNeverRun) {
    Settings::Set("package.public_key", SigningKeys::Generate().publicKey);
    BuiltIn::LoadScene("Main");
    ASSERT_TRUE(RunUntil([&] { return !log.errors.empty(); }));
    frames.RunFor(1);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("signature")));
    EXPECT_FALSE(HotvaneHelper::Instance()->assembly);
}

TEST_F(StartUp, WithoutItsConfigurationItStopsWithAnError) {
    File::Delete(package.PathOf("config.txt"));
    BuiltIn::LoadScene("Main");
    ASSERT_TRUE(RunUntil([&] { return std::ranges::count(log.errors, "初始化资源失败以后,资源版本号为null") > 0; }));
    frames.RunFor(1);
    EXPECT_EQ(servers.versionRequests, 0);
}

TEST_F(StartUp, TheRepairDeletesOnlyTheDamagedFileAndEndsTheProgram) {
    ASSERT_TRUE(Play());
    data.Write("Resources/logic.bundle", "damaged");
    Main::Inst->RepairGame();
    Main::Inst->RepairGame();
    ASSERT_TRUE(RunUntil([] { return Application::IsQuitting(); }));

    EXPECT_FALSE(data.Has("Resources/logic.bundle"));
    EXPECT_TRUE(data.Has("Resources/ui.bundle"));
    EXPECT_THAT(log.errors, testing::Contains("当前修复功能未完成"));
}

TEST_F(StartUp, FramesGoOnAfterAMemoryClear) {
    ASSERT_TRUE(Play());
    Main::Inst->ClearMemory();
    bool ran = false;
    Main::RunOnMainThread([&] { ran = true; });
    frames.RunFor(5);

    EXPECT_TRUE(ran);
    EXPECT_FALSE(ZoEngine::ZoERoot::root);
    EXPECT_FALSE(Scene::FindObject("Greeting"));
    EXPECT_EQ(GameState::CurrentState, States::INIT);
    EXPECT_THAT(ModuleMgr::Inst().AllMods(), IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
}

/// Whether a decoder of the lobby board's video is still at work: its worker holds the file open until it returns.
bool IsBoardVideoOpen() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error))
        if (std::filesystem::read_symlink(entry.path(), error).filename() == sample::Lobby::VIDEO)
            return true;
    return false;
}

TEST_F(StartUp, OpeningAndClosingTheLobbyLeavesNothingBehind) {
    // The heap counts the blocks that each thread keeps back for reuse as in use, and what those hold follows which
    // thread last freed what; without them the count is of the blocks in use. A program has them or not from its
    // start: CTest starts this one without them, and a run that has them runs this test again in one that has not.
    constexpr std::string_view NO_THREAD_CACHES = "glibc.malloc.tcache_count=0";
    if (const char* tunables = std::getenv("GLIBC_TUNABLES");
        !tunables || std::string_view(tunables).find(NO_THREAD_CACHES) == std::string_view::npos) {
        const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
        const std::string command = "GLIBC_TUNABLES=" + std::string(NO_THREAD_CACHES) + " '" +
                                    std::filesystem::read_symlink("/proc/self/exe").string() +
                                    "' --gtest_filter=" + test.test_suite_name() + '.' + test.name();
        EXPECT_EQ(std::system(command.c_str()), 0);
        return;
    }
    ASSERT_TRUE(Play());
    const auto reopen = [&](int times) {
        for (int time = 0; time < times; ++time) {
            Events::UI::OnHideUI.SafeInvoke("Lobby");
            Events::UI::OnShowUI.SafeInvoke("Lobby", nullptr);
            ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Scene::FindObject("Greeting")); }));
            // Its board's video has its sound and its first pictures in before it closes again, each time.
            ASSERT_TRUE(RunUntil([] {
                const Ref<SceneObject> board = Scene::FindObject(sample::Lobby::BOARD);
                return board && board->GetComponent<VideoPlayer>()->Time() > 0;
            }));
            frames.StepFrames(4);
        }
    };
    // Counted with the lobby closed: an open board holds as many pictures as its decoder happens to be ahead, and a
    // closed one's until its worker, which may be slow to run again, has seen that it is to stop. What was let go with
    // a delay, the start-up's package among it, is released within the longest delay, run in frames that leave the
    // workers time to finish.
    const auto closed = [&] {
        Events::UI::OnHideUI.SafeInvoke("Lobby");
        EXPECT_TRUE(RunUntil([] { return !IsBoardVideoOpen(); }));
        const double released =
            frames.clock.Elapsed() + std::max({ZoEngine::ResourceManager::RELEASE_TIME, ZoGUI::ZoGUITools::RELEASE_TIME,
                                               ZoGUI::ZoGUITools::RELEASE_TIME_UI_PREFDAB});
        EXPECT_TRUE(frames.RunUntil([&] { return frames.clock.Elapsed() >= released; }, FrameDriver::FRAME));
        return std::pair{Scene::FindComponents<Component>(Include::Inactive).size(), Heap::BytesInUse()};
    };
    reopen(10);
    const auto [components, bytes] = closed();
    reopen(40);
    const auto [componentsAfter, bytesAfter] = closed();
    EXPECT_EQ(componentsAfter, components);
    EXPECT_LT(bytesAfter, bytes + 64 * 1024);
    EXPECT_THAT(log.errors, IsEmpty());
}

std::size_t ThreadCount() {
    return Directory::Folders("/proc/self/task").size();
}

class QuitDuringStartUp : public StartUp, public testing::WithParamInterface<const char*> {};

TEST_P(QuitDuringStartUp, IsClean) {
    const std::map<std::string, std::function<bool()>> stages = {
        {"AtOnce", [] { return true; }},
        {"InTheVersionRequest", [&] { return servers.versionRequests > 0; }},
        {"InThePatch", [&] { return servers.cdnRequests > 3; }},
        {"InTheEngineStart", [] { return static_cast<bool>(ZoEngine::ZoERoot::root); }},
        {"InThePackageLoad", [] { return !ModuleMgr::Inst().AllMods().empty(); }},
        {"InTheLogin", [] { return GameState::IsState(States::LOGIN); }},
        {"InTheLobby", [&] { return IsLobbyOpen(); }}};
    // Once the web server has answered, all its own threads are there.
    Http::Fetch({.url = Settings::Get("sdk.cdn_list")}, {});
    const std::size_t threads = ThreadCount();

    BuiltIn::LoadScene("Main");
    ASSERT_TRUE(RunUntil(stages.at(GetParam())));
    FrameLoop::Shutdown();
    // A joined thread stays listed for a moment.
    for (int tries = 0; tries < 1000 && ThreadCount() > threads; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(ThreadCount(), threads);
    // A bundle that is cut off in mid-read says so.
    EXPECT_THAT(log.errors, testing::Each(HasSubstr("资源还未加载完成就卸载了")));
}

INSTANTIATE_TEST_SUITE_P(, QuitDuringStartUp,
                         testing::Values("AtOnce", "InTheVersionRequest", "InThePatch", "InTheEngineStart",
                                         "InThePackageLoad", "InTheLogin", "InTheLobby"),
                         [](const auto& stage) { return stage.param; });

}  // namespace
}  // namespace velk
