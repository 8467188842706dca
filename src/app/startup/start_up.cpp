#include "app/startup/start_up.h"

#include "app/config/game_config.h"
#include "app/events/common.h"
#include "app/hot_update/hotvane_helper.h"
#include "app/modules/game_state.h"
#include "app/modules/main_hero_mod.h"
#include "app/modules/module_mgr.h"
#include "app/startup/render_set_up.h"
#include "app/storage/db_name.h"
#include "app/storage/db_utils.h"
#include "app/storage/folder_mod.h"
#include "app/support/d.h"
#include "app/time/server_time_mod.h"
#include "app/time/timer_mod.h"
#include "app/util/asset_utils.h"
#include "base/reflection/describe.h"
#include "config/sqlite_load.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/json/json_util.h"
#include "engine/core/modules/animation_curve_mod.h"
#include "engine/core/modules/asset_mod.h"
#include "engine/core/modules/download_mod.h"
#include "engine/core/zoe_root.h"
#include "features/home/grid_build_mgr.h"
#include "features/moderation/bad_word_manager.h"
#include "input/input_mod.h"
#include "net/patch/update/update_manager.h"
#include "net/protocol/msg_handler.h"
#include "net/tcp/net_mod.h"
#include "platform/analytics/game_sdk_logger.h"
#include "platform/game_sdk.h"
#include "platform/listener/game_sdk_listener.h"
#include "platform/platform_sdk.h"
#include "platform/sdk_events.h"
#include "render/quality/scene/water_reflection_probe_mod.h"
#include "runtime/assets/built_in.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/scene/instantiate.h"
#include "runtime/system/application.h"
#include "sound/bank_runtime.h"
#include "sound/sound_mod.h"
#include "ui/root/zogui_tools.h"
#include "ui/screens/loading_screen.h"

namespace velk {
namespace {

using ZoEGame::LoadingScreen;
using ZoEGame::TextId;

constexpr std::size_t WARM_UP_BYTES = 8 << 20;

void LogPoint(const char* actId, const char* actName, const std::string& detail = "") {
    GameSDKLogger::LogPoint_ActInfo_BeforeEnterGame(actId, actName, detail);
}

void AlertNetworkError(const std::string& detail, Action<> retry) {
    LoadingScreen::ShowWarn(LoadingScreen::GetString(TextId::TIP),
                            LoadingScreen::GetString(TextId::NetworkError) + detail,
                            LoadingScreen::GetString(TextId::Confirm), std::move(retry));
}

/// After one large block has come and gone, the allocator serves the first big loads from its heap instead of mapping
/// each anew.
void initAllocMemory() {
    void* volatile block = std::malloc(WARM_UP_BYTES);
    std::free(block);
}

}  // namespace

VELK_REGISTER_TYPE(StartUp, "StartUp").Base<Component>();

Main& StartUp::GetMain() const {
    return *GetSceneObject()->GetComponent<Main>();
}

void StartUp::OnStart() {
    RenderSetUp::Start();
    ZoGUI::ZoGUITools::CalculateScreen();
    SDKEvents::OnSDKInitResult += {this, &StartUp::OnSDKInitCallBack};
    SDKEvents::OnSDKCDNResult += {this, &StartUp::OnSDKCDNResult};
    Main::LimitHintTipCallBack += {this, &StartUp::GameStart};

    const Ref<SceneObject> uiRoot = GetTransform()->GetChild(0)->GetSceneObject();
    uiRoot->SetActive(true);
    uiRoot->GetTransform()->SetParent({});
    ZoGUI::ZoGUITools::ResetUIRootForScreen(uiRoot);
    ShowUILoading();

    // Making the listener initialises the SDK, which answers inside this call.
    GameSDKListener::GetInstance();
}

void StartUp::ShowUILoading() {
    if (!LoadingScreen::Inst) {
        const Ref<SceneObject> source = BuiltIn::Load<SceneObject>("Loading/UI-Loading");
        if (!source)
            return D::error("<Main> Loading/UI-Loading 资源不存在");
        const Ref<SceneObject> screen = Instantiate(source);
        // `Inst` outlives the scene, and would otherwise be left pointing at destroyed widgets.
        screen->KeepAcrossScenes();
        std::make_shared<LoadingScreen>()->Init(screen);
    }
    LoadingScreen::Inst->OnShow();
}

void StartUp::OnSDKInitCallBack(bool ok) {
    GetMain().initSDK = true;
    GetMain().NetworkType = GameSDK::QM_GetNetWorkType();
    LogPoint("OnSDKInitCallBack", "SDK初始化回调结果", "SDK初始化回调接收结果：" + ToText(ok));
    GameStart();
}

void StartUp::GameStart() {
    FolderMod::Init();
    D::InitLogCallback();
    Main::resourcesPath = FolderMod::GetFolder(FolderType::Resources);
    GameSDK::QM_JPushInit();

    Main& main = GetMain();
    Application::NeverSleep = true;
    QualitySettings::vSyncCount = 0;
    Application::TargetFrameRate = main.LimitFrameRate;
    initAllocMemory();
    ZoEngine::Implement::JsonUtil::InitJson();

    Main::Inst = &main;
    main.SetEnabled(false);
    Utils::MsgHandler::Init();
    main.StartRoutine(PlayGameCG());
}

Routine StartUp::PlayGameCG() {
    LogPoint("GameStartCG", "开场动画开始", "协程加载CG");
    co_await Wait::EndOfFrame();
    LogPoint("GameEndCG", "开场动画结束");
    SendGetUpdateCDNPath();
}

void StartUp::SendGetUpdateCDNPath() {
    GameConfig::isFirstRun = DBUtils::GetGlobalDataBool(DBName::IS_FIRST_RUN, true);
    if (GameConfig::isFirstRun)
        DBUtils::SetGlobalDataBool(DBName::IS_FIRST_RUN, false);
    GetMain().SetEnabled(true);
    GameSDK::GetUpdateCDNPath();
    LogPoint("GetUpdateCDNPath", "向SDK请求CDN地址", "向SDK请求CDN地址");
}

void StartUp::OnSDKCDNResult(bool ok, const OptionalText& domainList) {
    const std::string list = ToText(domainList);
    if (!ok) {
        AlertNetworkError(" CDN Get Error ", [] { GameSDK::GetUpdateCDNPath(); });
        return LogPoint("OnSDKCDNResultError", "获取CDN地址失败", "获取CDN地址失败:" + list);
    }
    ZoEGame::PlatformSDK::Instance()->CDNList = list;
    LogPoint("OnSDKCDNResultOK", "获取CDN地址成功", "获取CDN地址成功:" + list);
    Main::RunOnMainThread({this, &StartUp::startInit});
}

void StartUp::startInit() {
    LogPoint("LoadConfig", "加载本地config", "拿到本地config.txt信息 确认平台和初始资源版本号");
    AssetUtils::LoadText(GameConfig::CONFIG_FILE(), {this, &StartUp::OnConfigLoaded});
}

void StartUp::OnConfigLoaded(const OptionalText& text) {
    if (!text || text->empty()) {
        D::error("初始化资源失败以后,资源版本号为null");
        return LogPoint("LoadConfigError", "加载本地config失败");
    }
    LogPoint("LoadConfigOK", "加载本地config成功");
    GameConfig::ParseConfig(*text);
    GameState::EnterState(States::INIT);
    LoadRemoteVersion(false);
}

void StartUp::LoadRemoteVersion(bool reSend) {
    if (reSend)
        LogPoint("ReloadGetVersionUrl", "重新请求服务器版本信息");
    else
        LogPoint("LoadGetVersionUrl", "开始请求服务器版本信息");
    GetMain().LoadWebFile(GameConfig::GetVersionUrl(), {this, &StartUp::OnLoadVersionCallback},
                          {this, &StartUp::OnLoadVersionFailedCallback});
}

void StartUp::OnLoadVersionCallback(const std::string& text) {
    if (!GameConfig::ParseVersionConfig(text))
        return OnLoadVersionFailedCallback();
    LogPoint("CheckAndUpdateStart", "检查更新开始");
    const Ref<UpdateManager> updater = GetSceneObject()->AddComponent<UpdateManager>();
    LoadingScreen::RegisterEvent(updater);
    updater->StartUpdate({this, &StartUp::OnUpdateFinished});
}

void StartUp::OnLoadVersionFailedCallback() {
    LogPoint("LoadGetVersionUrlFailed", "请求服务器版本信息失败");
    AlertNetworkError("", [self = Ref(this)] { self->LoadRemoteVersion(true); });
}

void StartUp::OnUpdateFinished() {
    DestroyNow(std::exchange(UpdateManager::instance, {}));
    LogPoint("CheckAndUpdateEnd", "检查更新结束");
    initEngine();
}

void StartUp::initEngine() {
    using Defaults = ZoEngine::EngineDelegateCore;
    Defaults::DefaultMoveSpeed = 5;
    Defaults::DefaultReverbZoneMix = 1.1f;
    Defaults::DefaultEffectSpatialBlend = 0;
    Defaults::Default3DAudioMinDistance = 3;
    Defaults::Default3DAudioMaxDistance = 12;
    LogPoint("InitEngine", "默认设置初始化完成");
    BankRuntime::Instance().Initialize(BankRuntime::StartUpSettings());
    ZoEngine::ZoERoot::Start(GetSceneObject(), {this, &StartUp::OnEngineReady}, ZoEngine::ResourceMode::AssetBundle);
}

void StartUp::OnEngineReady() {
    createModules();
    LoadingScreen::ShowDesc("启动资源加载");
    HotvaneHelper::Instance()->LoadHotvaneDll({this, &StartUp::OnILAssemblyLoadFinish});
}

void StartUp::createModules() {
    ModuleMgr& modules = ModuleMgr::Inst();
    GetMain().modMgr = &modules;
    for (IModule* module : std::initializer_list<IModule*>{
             &ZoEGame::InputMod::Inst(), &ZoEGame::NetMod::Inst(), &ZoEGame::SoundMod::Inst(), &ServerTimeMod::Inst(),
             &TimerMod::Inst(), &MainHeroMod::Inst(), &ZoEGame::WaterReflectionProbeMod::Inst(),
             &ZoEGame::AnimationCurveMod::Inst(), &ZoEGame::DownloadMod::Inst(), &ZoEGame::AssetMod::Inst(),
             &ZoEGame::GridBuildMgr::Inst()})
        modules.AddModule(*module);
}

void StartUp::OnILAssemblyLoadFinish() {
    try {
        HotvaneHelper::Instance()->Start();
    } catch (...) {
        D::error("Init Hotvane error " + CurrentException()->ToString());
    }
    ModuleMgr::Inst().Start();
    GetSceneObject()->GetOrAddComponent<ZoEGame::BadWordManager>()->Init();
}

void StartUp::OnAppQuit() {
    Events::Common::OnMainDisable.SafeInvoke();
    FolderMod::Close();
    HotvaneHelper::Instance()->Stop();
    if (ModuleMgr* modules = GetMain().modMgr) {
        modules->Clear();
        modules->Dispose();
    }
    SQLiteLoad::CloseSQLite();
    D::DestroyConsolette();
    HotvaneHelper::Instance()->CloseHotvaneStream();
    RenderSetUp::Stop();
}

}  // namespace velk
