/*
 * Empties the three maps by act type and the four single hooks, dropping their handlers.
 */
#include "engine/act/zoe_act_debug_tool.h"

namespace velk::ZoEngine {

void ZoEActDebugTool::Clear() {
    _actPreLoadDic.clear();
    _actTriggerDic.clear();
    _actDestroyDic.clear();
    PlayActFunc = {};
    StopActFunc = {};
    ActDazhaoCameraStartFunc = {};
    ActDazhaoCameraEndFunc = {};
}

}  // namespace velk::ZoEngine
