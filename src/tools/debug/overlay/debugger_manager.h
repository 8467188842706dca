#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/math/vector.h"
#include "runtime/debug_gui/debug_gui.h"
#include "runtime/scene/component.h"

namespace velk {

class RenderPipelineAsset;
class Scene;
enum class SceneLoadMode;

namespace Quarv {
class PipelineSetting;
}

}  // namespace velk

namespace velk::Orsk::Debugger {

class Debugger;

/// The in-game rendering debug overlay: a bar at the top of the screen with the scene's name, the frame rate and
/// the screen size, which opens a scrolling menu of pages (frame-rate limit, resolution, overdraw, UI camera,
/// renderer visibility, pipeline settings, engine quality, grass level of detail); a button beside it saves a
/// screenshot without the overlay, and so does the A key. Nothing in the client creates it: a scene or the game's
/// code adds it to an object, with the two pipeline assets set. Nothing it changes is saved. Main thread only.
class DebuggerManager final : public Component {
public:
    DebuggerManager();
    ~DebuggerManager() override;

    /// Seconds of one frame-rate measuring window.
    float m_UpdateInterval = 0.5f;
    /// The layer of the UI camera, for the UI page.
    int m_UICameraLayer = 5;
    /// The layer of the player characters, for the renderer page.
    int m_PlayerLayer = 26;
    /// The pipeline for normal drawing, and one that draws overdraw: the overdraw page switches between them.
    Ref<RenderPipelineAsset> m_NormalPipelineAsset;
    Ref<RenderPipelineAsset> m_OverDrawPipelineAsset;
    /// The resolution page's presets, as (width, height).
    std::array<Vector2Int, 4> m_ScreenResolutionArray{{{3072, 1620}, {2048, 1080}, {1440, 810}, {1120, 640}}};
    /// The pipeline-settings accessor, taken when the object is created; the pipeline page works through it.
    Quarv::PipelineSetting* m_PipelineSetting = nullptr;

    /// Makes the pages, one of each kind, in menu order.
    void RegisterDebugger();
    /// Resets every page for the scene `sceneName`, closes the menu and ends a hidden state.
    void InitDebuggerOnEnter(const std::string& sceneName);
    /// A single-mode load enters the scene; an additive one changes nothing.
    void sceneLoaded(const Ref<Scene>& scene, SceneLoadMode mode);
    /// Saves the screen as "profiler_{time}.png" at the end of this frame, then shows the overlay again. On Android
    /// the file goes into "ProfilerPhoto" in the data folder; elsewhere into the working folder. A file that can't
    /// be written is logged as one error.
    Routine getTexture2d();

    /// The pages, in menu order.
    const std::vector<std::unique_ptr<Debugger>>& Debuggers() const { return m_DebuggerArray; }
    /// The frame rate of the last closed window.
    int CurrentFPS() const { return _curFPS; }
    const std::string& SceneName() const { return mSceneName; }
    bool IsShowingMenus() const { return m_ShowAllMenus; }
    bool IsHidden() const { return m_HideUIFlag; }

    static void Describe(TypeBuilder<DebuggerManager>& type);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateFrameRate();
    void UpdateScreenshot();
    void TakeScreenshot();
    void UILayout();

    double _lastInterval = 0;
    int _frameCounter = 0;
    int _curFPS = 0;
    std::string mSceneName;
    std::vector<std::unique_ptr<Debugger>> m_DebuggerArray;
    /// The page whose details view is open in this pass.
    Debugger* m_DetialsDebugger = nullptr;
    bool m_ShowAllMenus = false;
    Vector2 m_ScrollBar;
    /// The overlay is hidden while a screenshot is prepared.
    bool m_HideUIFlag = false;
    /// Frames left before the screenshot is taken.
    int m_TakePhoteStateTick = 0;
    std::optional<GuiStyle> m_HStyle, m_VStyle;
};

}  // namespace velk::Orsk::Debugger
