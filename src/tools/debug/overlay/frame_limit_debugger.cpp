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
    for (const int rate : {30, 60})
        if (Row(r, Format("FrameRate {0} 帧", rate)))
            Application::TargetFrameRate = rate;
    for (const int count : {0, 1, 2})
        if (Row(r, Format("vSyncCount {0}", count)))
            QualitySettings::vSyncCount = count;
    m_DetailsGuiHeight = (r.height + 10) * 7;
}

}  // namespace velk::Orsk::Debugger
