/*
 * Runs the debug overlay: a title button with scene name, frame rate and screen size, a menu of
 * pages, and a screenshot function. OnCreate builds the pages and resets them for the active
 * scene, and later single scene loads reset them again. OnUpdate measures the frame rate and
 * counts down to a screenshot, while UILayout draws from the debug GUI's callback. The two sides
 * share m_HideUIFlag, which keeps the overlay out of the picture until the screenshot routine
 * clears it.
 */
#include "tools/debug/overlay/debugger_manager.h"

#include "app/support/d.h"
#include "base/io/file.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "render/quality/quality/pipeline_setting.h"
#include "runtime/graphics/resources/bitmap.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/input/input.h"
#include "runtime/scene/scene.h"
#include "runtime/system/application.h"
#include "runtime/system/clock.h"
#include "runtime/system/screen.h"
#include "runtime/system/system_info.h"
#include "tools/debug/overlay/frame_limit_debugger.h"
#include "tools/debug/overlay/grass_debugger.h"
#include "tools/debug/overlay/over_draw_debugger.h"
#include "tools/debug/overlay/pipeline_debugger.h"
#include "tools/debug/overlay/quality_debugger.h"
#include "tools/debug/overlay/renderer_debugger.h"
#include "tools/debug/overlay/resolution_debugger.h"
#include "tools/debug/overlay/ui_debugger.h"

namespace velk::Orsk::Debugger {

VELK_REGISTER_TYPE(DebuggerManager, "Orsk.Debugger.DebuggerManager");

namespace {

constexpr Color YELLOW{1, 0.92f, 0.016f, 1};

double RealTimeSinceStartUp() {
    return Clock::Current().Elapsed();
}

}  // namespace

DebuggerManager::DebuggerManager() = default;
// Defined where the page class is complete, as deleting the pages through their unique_ptr needs.
DebuggerManager::~DebuggerManager() = default;

void DebuggerManager::Describe(TypeBuilder<DebuggerManager>& type) {
    type.Base<Component>()
        .Field("m_UpdateInterval", &DebuggerManager::m_UpdateInterval)
        .Field("m_UICameraLayer", &DebuggerManager::m_UICameraLayer)
        .Field("m_PlayerLayer", &DebuggerManager::m_PlayerLayer);
}

void DebuggerManager::OnCreate() {
    m_PipelineSetting = &Quarv::PipelineSetting::Instance();
    // The pages must exist before InitDebuggerOnEnter goes through them. The active scene may have
    // loaded before the subscription below, so it is entered by hand.
    RegisterDebugger();
    Scene::Loaded += {this, &DebuggerManager::sceneLoaded};
    if (const std::string& name = Scene::Active()->Name(); !name.empty())
        InitDebuggerOnEnter(name);
}

void DebuggerManager::OnEnable() {
    DebugGui::Subscribe({this, &DebuggerManager::UILayout});
}

void DebuggerManager::OnDisable() {
    // Disabling stops the drawing alone; the scene subscription lasts until OnDestroy, so a
    // disabled manager still resets its pages on a load.
    DebugGui::Unsubscribe({this, &DebuggerManager::UILayout});
}

// A load later in the frame of the destruction would still reach the manager.
void DebuggerManager::OnDestroy() {
    Scene::Loaded -= {this, &DebuggerManager::sceneLoaded};
}

void DebuggerManager::OnStart() {
    _lastInterval = RealTimeSinceStartUp();
    _frameCounter = 0;
}

void DebuggerManager::OnUpdate() {
    UpdateFrameRate();
    UpdateScreenshot();
}

void DebuggerManager::RegisterDebugger() {
    // The order of insertion is the order of the menu, and it also decides which page wins when
    // several have their details open. Each page keeps a reference to this manager.
    m_DebuggerArray.clear();
    m_DebuggerArray.push_back(std::make_unique<FrameLimitDebugger>(*this));
    m_DebuggerArray.push_back(std::make_unique<ResolutionDebugger>(*this));
    m_DebuggerArray.push_back(std::make_unique<OverDrawDebugger>(*this));
    m_DebuggerArray.push_back(std::make_unique<UIDebugger>(*this));
    m_DebuggerArray.push_back(std::make_unique<RendererDebugger>(*this));
    m_DebuggerArray.push_back(std::make_unique<PipelineDebugger>(*this));
    m_DebuggerArray.push_back(std::make_unique<QualityDebugger>(*this));
    m_DebuggerArray.push_back(std::make_unique<GrassDebugger>(*this));
}

void DebuggerManager::InitDebuggerOnEnter(const std::string& sceneName) {
    mSceneName = sceneName;
    for (const auto& page : m_DebuggerArray)
        page->InitDebuggerPerScene();
    m_ShowAllMenus = false;
    // This also cancels a screenshot that is still counting down, because UpdateScreenshot counts
    // only while the flag is set. The leftover count does no harm, as TakeScreenshot starts again
    // from 2.
    m_HideUIFlag = false;
}

void DebuggerManager::sceneLoaded(const Ref<Scene>& scene, SceneLoadMode mode) {
    // An additive load keeps the current scene, so the pages keep their state and the title its
    // name.
    if (mode == SceneLoadMode::Single)
        InitDebuggerOnEnter(scene->Name());
}

void DebuggerManager::UpdateFrameRate() {
    ++_frameCounter;
    const double now = RealTimeSinceStartUp();
    // Averages over the whole interval: 36 frames in 0.6 s give 60. The strict comparison also
    // keeps the divisor above zero as long as the interval is not negative.
    if (_lastInterval + m_UpdateInterval < now) {
        _curFPS = Math::ToInt(_frameCounter / (now - _lastInterval));
        _frameCounter = 0;
        _lastInterval = now;
    }
}

void DebuggerManager::UpdateScreenshot() {
    // Counts before the key is tested, so a request made below is first counted in the next
    // update. A press in frame 10 brings the count to 1 in frame 11 and to 0 in frame 12, and the
    // overlay is hidden by the time the routine reads the screen.
    if (m_HideUIFlag && m_TakePhoteStateTick > 0 && --m_TakePhoteStateTick == 0)
        StartRoutine(getTexture2d());
    if (Input::Of(Key::A).wentDown)
        TakeScreenshot();
}

void DebuggerManager::TakeScreenshot() {
    m_HideUIFlag = true;
    m_TakePhoteStateTick = 2;
}

Routine DebuggerManager::getTexture2d() {
    // The pixels are read once the frame has been drawn; earlier, the picture would be incomplete.
    co_await Wait::EndOfFrame();
    const int width = Screen::Width, height = Screen::Height;
    const auto image = MakeRef<Texture2D>(width, height, TextureFormat::RGB24, false);
    image->ReadPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
    const Bytes png = image->ToBitmap().EncodePng();

    const std::string name = Format("profiler_{0}.png", Clock::Current().LocalNow().ToString("yyyy_MM_dd_hh_mm_ss"));
    // Declared outside the try block so that the error message can name it. Away from Android it
    // stays a bare file name, relative to the working directory.
    std::string path = name;
    try {
        if (SystemInfo::platform == RuntimePlatform::Android) {
            const std::string folder = Application::DataFolder + "/ProfilerPhoto";
            if (!Directory::Exists(folder))
                Directory::Create(folder);
            path = folder + "/" + name;
        }
        File::Replace(path, png);
    } catch (const Exception& error) {
        // Shown again all the same: while hidden, the screenshot button that could bring it back is not drawn.
        D::error("The screenshot '{0}' could not be written: {1}", path, error.Message());
    }
    m_HideUIFlag = false;
}

void DebuggerManager::UILayout() {
    if (m_HideUIFlag)
        return;
    // The colour is shared by whatever draws with DebugGui, so it is set to white again at the
    // end. The early return above comes before this change and has nothing to restore.
    DebugGui::color = YELLOW;
    // On a screen 1920 wide the title button spans x 710 to 1210, and the screenshot button the
    // next 500 pixels.
    Rect r{static_cast<float>(Screen::Width / 2 - 250), 5, 500, 40};
    if (DebugGui::Button(r, Format("{0}#{1}#{2}x{3}", mSceneName, _curFPS, Screen::Width, Screen::Height)))
        m_ShowAllMenus = !m_ShowAllMenus;
    if (DebugGui::Button({r.x + 500, r.y, 500, 40}, "截图"))
        TakeScreenshot();

    if (m_ShowAllMenus) {
        // Chosen once, before drawing, so a page whose back row is clicked during this call still
        // finishes its details; the menu returns with the next call.
        m_DetialsDebugger = nullptr;
        for (const auto& page : m_DebuggerArray)
            if (page->IsShowDetails()) {
                m_DetialsDebugger = page.get();
                break;
            }
        // Both styles are made together on the first menu drawing, so testing one is enough.
        if (!m_HStyle) {
            m_HStyle = DebugGui::ScrollViewStyle();
            m_VStyle = DebugGui::ScrollViewStyle();
            m_VStyle->fixedWidth = 120;
        }
        // The menu's height allows a row of 50 for each page and one spare: 450 for eight pages. A
        // details view uses the height stored by its previous pass, which is 0 the first time.
        const float height = m_DetialsDebugger ? m_DetialsDebugger->GetDetailsGuiHeight()
                                               : (r.height + 10) * static_cast<float>(m_DebuggerArray.size() + 1);
        const float top = r.y + r.height + 10;
        const Rect area{r.x - 10, top, r.width + 20, static_cast<float>(Screen::Height) - top - 10};
        // The content rectangle starts at the area's own corner, so rows keep using screen
        // coordinates: r is still at y 5, and the first row drawn lands at 55, the top of the
        // area.
        m_ScrollBar =
            DebugGui::BeginScrollView(area, m_ScrollBar, {area.x, area.y, r.width, height}, *m_HStyle, *m_VStyle);
        if (m_DetialsDebugger)
            m_DetialsDebugger->DoDetailsGUI(r);
        else
            for (const auto& page : m_DebuggerArray)
                page->DoMenuGUI(r);
        DebugGui::EndScrollView();
    }
    DebugGui::color = Color::White();
}

}  // namespace velk::Orsk::Debugger
