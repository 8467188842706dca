#pragma once

#include <string>
#include <vector>

#include "engine/core/resources/project_resource_interface.h"
#include "runtime/scene/scene_object.h"

namespace sample {

/// What the lobby shows. It outlives the window.
struct LobbyModel {
    std::string hero;
    std::vector<int> serverIds;
    std::vector<std::string> chat;
    std::string sentryActivity;
};

/// The sample's one window, from "Lobby.prefab". It loads when it is made and gives everything back when it goes.
/// Beside the sentry's activity its board plays the package's video, over and over, with its sound.
class Lobby {
public:
    /// The board's object under the window, and the video that it plays from the package folder.
    static constexpr const char* BOARD = "Sentry/Board";
    static constexpr const char* VIDEO = "Lobby.mp4";

    /// `onEnter` hears of a click on "Enter".
    Lobby(const LobbyModel& model, velk::Action<> onShown, velk::Action<> onEnter);
    ~Lobby();
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    bool IsShown() const { return static_cast<bool>(m_window); }
    /// After the chat or the sentry has changed.
    void Refresh() const;

private:
    void OnLoaded(const std::string& name, const velk::Ref<velk::Object>& asset);
    void FillServer(int index, const velk::Ref<velk::Transform>& item) const;
    void OnEnterClicked(const velk::Ref<velk::SceneObject>& button);

    const LobbyModel& m_model;
    velk::Action<> m_onShown;
    velk::Action<> m_onEnter;
    velk::ZoEngine::IResLoader* m_loader;
    velk::Ref<velk::SceneObject> m_window;
};

}  // namespace sample
