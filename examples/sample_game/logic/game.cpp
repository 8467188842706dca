// The package's entry: from the database to the lobby, one step from the callback of the last.

#include "app/config/game_config.h"
#include "app/config/server_data_mgr.h"
#include "app/events/net.h"
#include "app/events/ui.h"
#include "app/main/main.h"
#include "app/modules/game_state.h"
#include "app/modules/module_mgr.h"
#include "app/support/d.h"
#include "app/time/timer_mod.h"
#include "base/json/json.h"
#include "config/param_utils.h"
#include "config/sqlite_load.h"
#include "engine/core/zoe_root.h"
#include "features/moderation/bad_word_searcher.h"
#include "logic/actor_message.h"
#include "logic/cutscene.h"
#include "logic/debug_overlay.h"
#include "logic/hero.h"
#include "logic/home.h"
#include "logic/lobby.h"
#include "logic/long_run.h"
#include "logic/npcs.h"
#include "logic/sentry.h"
#include "logic/settings_screen.h"
#include "logic/text_message.h"
#include "logic/valley.h"
#include "logic/valley_weather.h"
#include "logic/walk.h"
#include "net/protocol/msg_handler.h"
#include "runtime/package/entry.h"
#include "runtime/system/application.h"
#include "ui/root/zogui_tools.h"
#include "ui/screens/loading_screen.h"

namespace sample {
namespace {

using namespace velk;
using ZoEGame::LoadingScreen;
using ZoEngine::ZoERoot;

// Passed with page 0 in the request for the server list; OnServerList reads page 0 back and
// selects its first server.
constexpr int SERVERS_A_PAGE = 100;
/// Time for the lobby's pictures to load.
constexpr float SECONDS_TO_SETTLE = 1;

/// Slots hold it weakly, so nothing that arrives late reaches a game that has been disposed.
class Game : public std::enable_shared_from_this<Game> {
public:
    // The shared pointer has to own the game before Start runs, because weak_from_this is empty
    // for an object without an owner. For the same reason the slots can't be registered in a
    // constructor.
    static void StartGame() { (s_running = std::make_shared<Game>())->Start(); }

    /// The package's one parser, for every id.
    static Value Parse(int messageId, CodedInputStream* input) {
        // Static, and it reads nothing of the running game, since it is called on the socket's
        // thread. Every id that is not an actor's order is read as text.
        return IsActorMessage(messageId) ? ActorMessage::Parse(messageId, input) : TextMessage::Parse(messageId, input);
    }

    // Hero and the cut-scene give back what they hold and drop their valley slots in their own
    // Stop, before the valley itself stops. The game is released last, which leaves the weak slots
    // registered in Start with nothing to call.
    static void Dispose() {
        Walk::Stop();
        Hero::Stop();
        Cutscene::Stop();
        Home::Stop();
        Npcs::Stop();
        Sentry::Stop();
        ValleyWeather::StopCycle();
        Valley::Stop();
        SettingsScreen::Stop();
        DebugOverlay::Stop();
        s_running.reset();
    }

private:
    // Registers the handlers first, then sets off a chain in which each step begins the next:
    // LoadSQLite, LoadWords, OnWordsLoaded, OnServerList, Connect. SendLogin and OnWelcome carry
    // it on from the network's side, up to the lobby. A handler added after LoadSQLite could miss
    // an early callback.
    void Start() {
        ZoGUI::ZoGUITools::LoadAtlasAction = {&ZoERoot::ResMgr(), &ZoEngine::IProjectResource::LoadAtlasAsync};
        ZoGUI::ZoGUITools::LoadAssetAction = {&ZoERoot::ResMgr(), &ZoEngine::IProjectResource::LoadAssetAsync};
        Events::Net::CSLogin += {weak_from_this(), &Game::SendLogin};
        Events::UI::OnShowUI += {weak_from_this(), &Game::OnShowUI};
        Events::UI::OnHideUI += {weak_from_this(), &Game::OnHideUI};
        Utils::MsgHandler::RegIL(WELCOME, {weak_from_this(), &Game::OnWelcome});
        Utils::MsgHandler::RegIL(CHAT, {weak_from_this(), &Game::OnChat});
        ValleyWeather::Attach();
        Npcs::Start();

        Hero::Start();
        Cutscene::Start();
        Home::Start();
        GameState::EnterState(States::PRELOAD);
        SQLiteLoad::LoadSQLite({weak_from_this(), &Game::LoadWords});
    }

    void LoadWords() {
        ZoGUI::ZoGUITools::InitParamConf();
        // The modules read their parameters, and the sound module starts its sweep, once the database is in.
        ModuleMgr::Inst().Init();
        SettingsScreen::Start();
        DebugOverlay::Start();
        // Never released: the words are wanted for as long as there are resources.
        ZoERoot::ResMgr().LoadAssetAsync("Words.asset", TypeOf<BadWordAssetObject>(),
                                         {weak_from_this(), &Game::OnWordsLoaded}, ZoEngine::LoadPriority::Default);
    }

    void OnWordsLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
        // The filter gets its words before the server list is even asked for, so it is ready
        // before the first chat message can come over the connection.
        m_filter.Attach(asset.As<BadWordAssetObject>());
        GameState::EnterState(States::LOGIN);
        Main::Inst->LoadWebFile(GameConfig::GetServerListUrl(0, SERVERS_A_PAGE, Account(), "1"),
                                {weak_from_this(), &Game::OnServerList}, nullptr);
    }

    void OnServerList(const std::string& reply) {
        const auto servers = ServerDataMgr::Instance();
        servers->ParseServerConfig(Json::Parse(reply));
        m_model.serverIds = servers->GetIdListByPage(0);
        servers->SetSelectServerData(servers->GetServerData(At(m_model.serverIds, 0)));
        Functions::Net::Connect.SafeInvoke(servers->GetSelectServerData()->ip, servers->GetSelectServerData()->port);
    }

    static std::string Account() { return ZoEGame::ParamUtils::GetString("SAMPLE_ACCOUNT").value_or(""); }

    void SendLogin() { Functions::Net::Send(std::make_shared<TextMessage>(LOGIN, Account())); }

    void OnWelcome(const Value& message) {
        // The hero's text is in the model before the lobby is built from it. The sentry starts
        // before the lobby too; activity that comes in meanwhile stays in the model until
        // OnLobbyShown refreshes.
        m_model.hero = TextMessage::TextOf(message);
        GameState::EnterState(States::NORMAL);
        Sentry::Start({weak_from_this(), &Game::OnSentryActivity});
        Events::UI::OnShowUI.SafeInvoke("Lobby", nullptr);
    }

    void OnChat(const Value& message) {
        // Masked before it is stored, so the model holds only filtered chat.
        m_model.chat.push_back(m_filter.Replace(TextMessage::TextOf(message), u'*'));
        OnChanged();
    }

    void OnSentryActivity(const std::string& activity) {
        m_model.sentryActivity = activity;
        OnChanged();
    }

    void OnShowUI(const std::string& /*name*/, const std::shared_ptr<ZoGUI::IUIFindFace>& /*face*/) {
        // The name is not looked at, so any window shown through this event builds a new lobby in
        // place of the one before. The last argument is what the lobby calls to go into the
        // valley.
        m_lobby.emplace(m_model, Action<>(this, &Game::OnLobbyShown), &Valley::Enter);
    }

    void OnLobbyShown() { OnChanged(); }

    void OnHideUI(const std::string& /*name*/) { m_lobby.reset(); }

    // Called after each change to the model and once the lobby is shown, because these come in no
    // fixed order. The loading screen goes only when the lobby is shown and both a chat line and a
    // sentry activity are in. For example, if chat arrives first, the activity is still empty and
    // the lobby is only refreshed; the activity then passes every check, the screen is disposed
    // and OnLobbyOpen is due 1 second later.
    void OnChanged() {
        if (!m_lobby || !m_lobby->IsShown())
            return;
        m_lobby->Refresh();
        if (!LoadingScreen::Inst || m_model.chat.empty() || m_model.sentryActivity.empty())
            return;
        LoadingScreen::Inst->OnHide();
        LoadingScreen::Inst->Dispose();
        TimerMod::SetTimeout(OnLobbyOpen, SECONDS_TO_SETTLE, false, false);
    }

    /// Without a window nobody plays: the walk does, from the lobby into the valley and back.
    static void OnLobbyOpen() {
        D::log("The lobby is open.");
        if (!Application::Headless)
            return;
        LongRun::Start();
        Walk::Start();
    }

    static inline std::shared_ptr<Game> s_running;

    ZoEGame::BadWordSearcher m_filter;
    LobbyModel m_model;
    // Declared after the model, so it is destroyed before the model that it was built with. Empty
    // while no lobby is up, which OnChanged checks before it refreshes.
    std::optional<Lobby> m_lobby;
};

}  // namespace
}  // namespace sample

// The strings are the names that the package registers these types and methods under, apart from
// their C++ names, so renaming Game leaves them as they are. The network type's Parse is bound to
// Game::Parse, not to TextMessage's own, or the actors' orders would be read as text.
VELK_PACKAGE(package) {
    using namespace sample;
    package.Add<Game>("ZoEGame.ILMain").Method("StartGame", &Game::StartGame).Method("Dispose", &Game::Dispose);
    package.Add<TextMessage>("ZoEGame.ILNetworkMod").Method("Parse", &Game::Parse);
    Sentry::AddTypes(package);
    Npcs::AddTypes(package);
}
