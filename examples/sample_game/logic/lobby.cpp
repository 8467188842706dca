/*
 * Loads the lobby window as soon as the object is made, then fills it from the model that its
 * owner keeps. OnLoaded does the one-time work: it places the window, writes the greeting, hands
 * the server list its row filler, hooks the button and starts the video. Refresh rewrites just the
 * chat and the sentry's line, so later changes to the model need a call to it.
 */
#include "logic/lobby.h"

#include "app/config/server_data_mgr.h"
#include "base/io/path.h"
#include "base/reflection/type_of.h"
#include "base/text/strings.h"
#include "config/local_utils.h"
#include "engine/core/zoe_root.h"
#include "runtime/system/application.h"
#include "runtime/ui/canvas/canvas.h"
#include "runtime/ui/text/text.h"
#include "runtime/video/video_player.h"
#include "ui/controls/lazy_load_image.h"
#include "ui/events/event_trigger_listener.h"
#include "ui/lists/ui_wrap_content.h"
#include "ui/root/zoe_gui_extensions.h"
#include "ui/root/zogui_tools.h"

namespace sample {
namespace {

using namespace velk;
using ZoEGame::LocalUtils;

/// Rows of the localised texts.
enum TextRow { GREETING = 4, SERVER_OPEN = 5, SERVER_CLOSED = 6 };

// The window must hold a T at `path`, as the result is dereferenced at once. Without a named T it
// is a text.
template <class T = Text>
T& Widget(const Ref<Transform>& root, std::string_view path) {
    return *ZoEGame::ZoEGuiExtensions::GetComponent<T>(root, path);
}

}  // namespace

Lobby::Lobby(const LobbyModel& model, Action<> onShown, Action<> onEnter)
    : m_model(model),
      m_onShown(std::move(onShown)),
      m_onEnter(std::move(onEnter)),
      m_loader(ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(
          "Lobby.prefab", TypeOf<SceneObject>(), {this, &Lobby::OnLoaded}, ZoEngine::LoadPriority::UIPrefab)) {}

Lobby::~Lobby() {
    // With no delay the window is destroyed, not pooled with this object's handlers still on it.
    m_loader->Release(0);
}

void Lobby::OnLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    // Set before anything else, since Refresh, called further down, returns early while there is
    // no window.
    m_window = asset.As<SceneObject>();
    // It arrives as a root, so its canvas has fitted it to the screen; from now on the layer does.
    const Ref<UiRect> root = UiRect::Of(m_window);
    root->SetParent(ZoGUI::ZoGUITools::BaseLayer, false);
    root->Stretch();
    m_window->SetActive(true);

    const std::string server = ServerDataMgr::Instance()->GetSelectServerData()->name;
    Widget(root, "Greeting").SetText(LocalUtils::GetString(GREETING, {server, m_model.hero}));
    auto& list = Widget<ZoGUI::UIWrapContent>(root, "Servers/View/Content");
    // The filler is in place before the count is given, so that rows can be filled from then on.
    list.UpdateItemAction = {this, &Lobby::FillServer};
    list.SetDataNum(static_cast<int>(m_model.serverIds.size()), 0, true);
    // The window goes with this object, and its listener with it.
    ZoGUI::EventTriggerListener::Get(root->GetTransform()->Find("Enter"))->onClick += {this, &Lobby::OnEnterClicked};
    VideoPlayer& board = Widget<VideoPlayer>(root, Lobby::BOARD);
    board.url = Path::JoinSafely(Application::PackageFolder, Lobby::VIDEO);
    board.Play();
    Refresh();
    // Comes last, so that whoever is told finds the window filled and IsShown true.
    m_onShown();
}

void Lobby::FillServer(int index, const Ref<Transform>& item) const {
    // `index` is a place in the model's list, not a server's id: with ids {7, 9}, index 1 shows
    // server 9.
    const auto server = ServerDataMgr::Instance()->GetServerData(At(m_model.serverIds, index));
    const bool open = server->status > 0;
    Widget(item, "Name").SetText(server->name);
    Widget(item, "Status").SetText(LocalUtils::GetString(open ? SERVER_OPEN : SERVER_CLOSED));
    Widget<ZoGUI::LazyLoadImage>(item, "Lamp").Load(open ? "LampOn.png" : "LampOff.png");
}

void Lobby::OnEnterClicked(const Ref<SceneObject>& /*button*/) {
    m_onEnter();
}

// A call before the window has loaded loses nothing, because OnLoaded calls this again and the
// model is read then.
void Lobby::Refresh() const {
    if (!m_window)
        return;
    Widget(m_window->GetTransform(), "Chat/Lines").SetText(Join(m_model.chat, "\n"));
    Widget(m_window->GetTransform(), "Sentry/Activity").SetText(m_model.sentryActivity);
}

}  // namespace sample
