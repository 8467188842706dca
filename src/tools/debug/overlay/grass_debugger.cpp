#include "tools/debug/overlay/grass_debugger.h"

#include "base/text/format.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "runtime/scene/scene.h"

namespace velk::Orsk::Debugger {

void GrassDebugger::InitDebuggerPerScene() {
    m_InDetailsFlag = false;
    const std::vector<Ref<TerrainGrassRuntime>> found = Scene::FindComponents<TerrainGrassRuntime>();
    grassRuntime = found.empty() ? Ref<TerrainGrassRuntime>() : found.front();
}

void GrassDebugger::DoMenuGUI(Rect& r) {
    if (Row(r, "Grass Set Lod"))
        m_InDetailsFlag = true;
}

// Drawn without looking at the flag: the manager asks only the open page. The back row below the sliders is the
// way back to the menu.
void GrassDebugger::DoDetailsGUI(Rect& r) {
    if (grassRuntime) {
        std::vector<float> distances = grassRuntime->GetGrassLOD();
        for (float& distance : distances) {
            LabelRow(r, ToText(distance, "000"));
            distance = SliderRow(r, distance, 0, 500, 5);
        }
        if (!distances.empty())
            grassRuntime->SetGrassLOD(distances);
    }
    BackRow(r, "返回上一级");
}

}  // namespace velk::Orsk::Debugger
