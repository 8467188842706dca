/*
 * Shows the graphics quality window and turns clicks on its buttons into quality changes. `Open`
 * only starts a load; `OnLoaded` later puts the window on the screen, hooks its buttons and lights
 * the level in force. `state.loader` marks the screen as open from the request on, while
 * `state.window` stays empty until the load is done. The level itself is not kept here but asked
 * of the quality manager each time.
 */
#include "logic/settings_screen.h"

#include <utility>

#include "app/support/d.h"
#include "base/reflection/type_of.h"
#include "engine/core/zoe_root.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/input/input.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/preferences.h"
#include "runtime/ui/graphics/image.h"
#include "ui/events/event_trigger_listener.h"
#include "ui/root/zoe_gui_extensions.h"
#include "ui/root/zogui_tools.h"

namespace sample {
namespace {

using namespace velk;
using Quarv::Quality::MirvQualityMgr;
using Quarv::Quality::MirvQualityType;

struct LevelButton {
    const char* name;
    MirvQualityType level;
};

/// The buttons under "Panel/Levels", best first.
constexpr LevelButton LEVELS[] = {{"UltraHigh", MirvQualityType::UltraHigh},
                                  {"High", MirvQualityType::High},
                                  {"Mid", MirvQualityType::Mid},
                                  {"Low", MirvQualityType::Low},
                                  {"UltraLow", MirvQualityType::UltraLow}};
constexpr const char* LEVELS_PATH = "Panel/Levels/";
constexpr Color LIT{0.89f, 0.76f, 0.49f, 0.85f};
constexpr Color UNLIT{1, 1, 1, 0.07f};

struct State {
    bool listening = false;
    ZoEngine::IResLoader* loader = nullptr;
    Ref<SceneObject> window;
};

State state;

// Does nothing without a window, so a level may be set while the screen is closed or still
// loading. With `Mid` in force, the third button gets `LIT` and the other four `UNLIT`; a button
// that the window lacks is skipped.
void Light() {
    if (!state.window)
        return;
    for (const LevelButton& button : LEVELS)
        if (const auto image = ZoEGame::ZoEGuiExtensions::GetComponent<Image>(state.window->GetTransform(),
                                                                              std::string(LEVELS_PATH) + button.name))
            image->SetColor(button.level == SettingsScreen::Level() ? LIT : UNLIT);
}

// Finds the level by the clicked object's name, so the names in `LEVELS` must be those of the
// prefab's objects; another name changes nothing.
void OnLevelClicked(const Ref<SceneObject>& button) {
    for (const LevelButton& known : LEVELS)
        if (button->Name() == known.name)
            SettingsScreen::SetLevel(known.level);
}

void OnLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    state.window = asset.As<SceneObject>();
    if (!state.window)
        return D::error("The settings screen did not load.");
    const Ref<UiRect> root = UiRect::Of(state.window);
    root->SetParent(ZoGUI::ZoGUITools::BaseLayer, false);
    root->Stretch();
    state.window->SetActive(true);
    for (const LevelButton& button : LEVELS)
        if (const auto object =
                ZoEGame::ZoEGuiExtensions::GetGameObject(state.window, std::string(LEVELS_PATH) + button.name))
            ZoGUI::EventTriggerListener::Get(object)->onClick += &OnLevelClicked;
    if (const auto back = ZoEGame::ZoEGuiExtensions::GetGameObject(state.window, "Panel/Back"))
        ZoGUI::EventTriggerListener::Get(back)->onClick += [](const Ref<SceneObject>&) { SettingsScreen::Close(); };
    Light();
}

// A press while the window is still loading closes it, since `IsOpen` already holds then.
void Poll() {
    if (Input::Of(Key::Escape).wentDown)
        SettingsScreen::IsOpen() ? SettingsScreen::Close() : SettingsScreen::Open();
}

}  // namespace

void SettingsScreen::Start() {
    MirvQualityMgr::Instance().InitQualityByDeviceInfo();
    // The old flag is tested as it is set, so a repeated `Start` does not subscribe `Poll` twice.
    if (!std::exchange(state.listening, true))
        FrameLoop::Subscribe(FrameStage::UiEvents, &Poll);
}

void SettingsScreen::Stop() {
    Close();
    if (std::exchange(state.listening, false))
        FrameLoop::Unsubscribe(FrameStage::UiEvents, &Poll);
    MirvQualityMgr::ResetInstance();
}

void SettingsScreen::Open() {
    // A second load would overwrite the loader, and the first could no longer be released.
    if (state.loader)
        return;
    state.loader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync("Settings.prefab", TypeOf<SceneObject>(), &OnLoaded,
                                                              ZoEngine::LoadPriority::UIPrefab);
}

void SettingsScreen::Close() {
    // With no delay the window is destroyed, not pooled with the handlers still on its buttons.
    if (ZoEngine::IResLoader* loader = std::exchange(state.loader, nullptr))
        loader->Release(0);
    state.window = nullptr;
}

bool SettingsScreen::IsOpen() {
    return state.loader != nullptr;
}

void SettingsScreen::SetLevel(MirvQualityType level) {
    MirvQualityMgr::Instance().SetQualityType(level);
    Preferences::SaveGlobal();
    D::log("The graphics quality is now {0}.", static_cast<int>(level));
    // Reads the level back from the manager, so it must follow `SetQualityType`.
    Light();
}

MirvQualityType SettingsScreen::Level() {
    return MirvQualityMgr::Instance().QualityType();
}

// `Mid` gives "Panel/Levels/Mid"; `None` is not in the table and gives an empty string.
std::string SettingsScreen::ButtonOf(MirvQualityType level) {
    for (const LevelButton& button : LEVELS)
        if (button.level == level)
            return std::string(LEVELS_PATH) + button.name;
    return {};
}

}  // namespace sample
