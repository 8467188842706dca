/*
 * Works from a single menu row: the first press looks for the UI camera and keeps it, and later
 * presses switch it on or off.
 */
#include "tools/debug/overlay/ui_debugger.h"

#include "base/text/format.h"
#include "runtime/scene/scene_object.h"
#include "tools/debug/overlay/debugger_manager.h"

namespace velk::Orsk::Debugger {

void UIDebugger::InitDebuggerPerScene() {
    m_InDetailsFlag = false;
}

void UIDebugger::DoMenuGUI(Rect& r) {
    if (!m_UICamera) {
        if (!Row(r, "UI 相机：NULL"))
            return;
        // Only enabled cameras are searched, so the found one must be kept: once switched off,
        // this search would not find it again.
        for (const Ref<Camera>& camera : Camera::AllEnabled())
            if (camera->GetSceneObject()->Layer() == m_DebugManager.m_UICameraLayer) {
                m_UICamera = camera;
                break;
            }
    } else if (Row(r, Format("UI 相机：{0}【{1}】", m_UICamera->Name(), OnOff(m_UICamera->Enabled())))) {
        m_UICamera->SetEnabled(!m_UICamera->Enabled());
    } else {
        return;
    }
    m_InDetailsFlag = false;
}

void UIDebugger::DoDetailsGUI(Rect& /*r*/) {}

}  // namespace velk::Orsk::Debugger
