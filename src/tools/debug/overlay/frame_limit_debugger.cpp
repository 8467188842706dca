/*
 * Offers two target frame rates and three vertical-sync counts, written straight to the engine's
 * global settings; the labels read those globals again on each draw, so the page keeps no copy of
 * its own.
 */
#include "tools/debug/overlay/frame_limit_debugger.h"

#include "base/text/format.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/system/application.h"

namespace velk::Orsk::Debugger {

void FrameLimitDebugger::InitDebuggerPerScene() {
    m_InDetailsFlag = false;
}

void FrameLimitDebugger::DoMenuGUI(Rect& r) {
    if (Row(r, Format("游戏帧率限制：{0}", Application::TargetFrameRate)))
        m_InDetailsFlag = true;
}

void FrameLimitDebugger::DoDetailsGUI(Rect& r) {
    if (!m_InDetailsFlag)
        return;
    BackRow(r, Format("返回上一级：{0}|{1}", Application::TargetFrameRate, QualitySettings::vSyncCount));
    constexpr Choice RATES[] = {{"FrameRate 30 帧", 30}, {"FrameRate 60 帧", 60}};
    for (const Choice& rate : RATES)
        if (Row(r, rate.name))
            Application::TargetFrameRate = rate.value;
    constexpr Choice SYNCS[] = {{"vSyncCount 0", 0}, {"vSyncCount 1", 1}, {"vSyncCount 2", 2}};
    for (const Choice& sync : SYNCS)
        if (Row(r, sync.name))
            QualitySettings::vSyncCount = sync.value;
    // Six rows are drawn: the back row, two rates and three sync counts. The height allows for
    // seven.
    m_DetailsGuiHeight = (r.height + 10) * 7;
}

}  // namespace velk::Orsk::Debugger
