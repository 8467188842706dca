#pragma once

#include "tools/debug/overlay/debugger.h"

#include <vector>

#include "runtime/graphics/components/renderer.h"

namespace velk::Orsk::Debugger {

/// Hides and shows the player's and the other skinned meshes, the plain meshes and the particles of the scene.
class RendererDebugger final : public Debugger {
public:
    using Debugger::Debugger;
    void InitDebuggerPerScene() override;
    void DoMenuGUI(Rect& r) override;
    void DoDetailsGUI(Rect& r) override;

    void ShowPlayerSkins(bool show);
    void ShowOhterSkins(bool show);
    void ShowMeshRender(bool show);
    void ShowParticles(bool show);

    /// The renderers that the page has hidden; each group is collected when it is first hidden.
    std::vector<Ref<Renderer>> m_PlayerSkins;
    std::vector<Ref<Renderer>> m_OtherSkins;
    std::vector<Ref<Renderer>> m_MeshRenders;
    std::vector<Ref<Renderer>> m_ParticlesArray;
    bool m_PlayerSkinsShowFlag = true;
    bool m_OtherSkinsShowFlag = true;
    bool m_MeshRenderShowFlag = true;
    bool m_PsShowFlag = true;
};

}  // namespace velk::Orsk::Debugger
