/*
 * Flips the active pipeline from a single menu row, whose label shows the state before the press.
 */
#include "tools/debug/overlay/over_draw_debugger.h"

#include "base/text/format.h"
#include "runtime/graphics/pipeline/render_pipeline_asset.h"
#include "tools/debug/overlay/debugger_manager.h"

namespace velk::Orsk::Debugger {

void OverDrawDebugger::InitDebuggerPerScene() {
    m_InDetailsFlag = false;
}

void OverDrawDebugger::DoMenuGUI(Rect& r) {
    if (!Row(r, Format("OverDraw模式：【{0}】", OnOff(m_Enabled))))
        return;
    // Flipped before the asset is picked, so the choice follows the new state: off becomes on and
    // picks the overdraw asset.
    m_Enabled = !m_Enabled;
    RenderPipelineAsset::current =
        m_Enabled ? m_DebugManager.m_OverDrawPipelineAsset : m_DebugManager.m_NormalPipelineAsset;
}

void OverDrawDebugger::DoDetailsGUI(Rect& /*r*/) {}

}  // namespace velk::Orsk::Debugger
