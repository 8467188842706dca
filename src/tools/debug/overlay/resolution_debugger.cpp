/*
 * Offers four screen-size presets and passes the picked one to ApplyResolution with the size
 * stored when the page was made. The menu row shows the current size and the back row the stored
 * one.
 */
#include "tools/debug/overlay/resolution_debugger.h"

#include "base/text/format.h"
#include "runtime/system/screen.h"
#include "tools/debug/apply_resolution.h"
#include "tools/debug/overlay/debugger_manager.h"

namespace velk::Orsk::Debugger {

ResolutionDebugger::ResolutionDebugger(DebuggerManager& manager)
    : Debugger(manager), m_OriginalResolutionWidth(Screen::Width), m_OriginalResolutionHeight(Screen::Height) {}

void ResolutionDebugger::InitDebuggerPerScene() {
    m_InDetailsFlag = false;
}

void ResolutionDebugger::DoMenuGUI(Rect& r) {
    if (Row(r, Format("分辨率：{0}X{1}", Screen::Width, Screen::Height)))
        m_InDetailsFlag = true;
}

void ResolutionDebugger::DoDetailsGUI(Rect& r) {
    if (!m_InDetailsFlag)
        return;
    BackRow(r, Format("返回上一级:{0}x{1}", m_OriginalResolutionWidth, m_OriginalResolutionHeight));
    // Label and preset are paired by index: with the manager's defaults, "1080 P" picks entry 1,
    // (2048, 1080). Reordering either array alone would mislabel the rows.
    constexpr std::string_view LABELS[] = {"1620 P", "1080 P", "810 P", "640 P"};
    for (std::size_t preset = 0; preset < std::size(LABELS); ++preset)
        if (Row(r, LABELS[preset]))
            ApplyResolution({m_OriginalResolutionWidth, m_OriginalResolutionHeight},
                            m_DebugManager.m_ScreenResolutionArray[preset]);
}

}  // namespace velk::Orsk::Debugger
