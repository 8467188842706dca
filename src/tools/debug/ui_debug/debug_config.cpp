/*
 * Stores the host before calling OnInit, so that hook can already use uiDebug.
 */
#include "tools/debug/ui_debug/debug_config.h"

#include "tools/debug/ui_debug/ui_debug.h"

namespace velk::UIDebug {

void DebugConfig::Init(const Ref<UIDebug>& g) {
    uiDebug = g;
    OnInit();
}

}  // namespace velk::UIDebug
