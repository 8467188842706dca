/*
 * Hides and shows four groups of renderers from a details page. Pressing a row flips that group's
 * flag and calls its show method, which gives Show the group's list and a way to fill it. Hiding
 * gathers the renderers drawn at that moment and disables them; showing enables the same ones and
 * empties the list. The list is the page's only record of what it switched off, so it must stay in
 * step with the flag.
 */
#include "tools/debug/overlay/renderer_debugger.h"

#include "base/text/format.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/scene/scene.h"
#include "tools/debug/overlay/debugger_manager.h"

namespace velk::Orsk::Debugger {
namespace {

/// The scene's renderers of kind `T` that are drawn now and that `keep` takes.
template <class T>
void Collect(std::vector<Ref<Renderer>>& list, FunctionRef<bool(const T&)> keep) {
    // Renderers already disabled are left out, so showing the group later does not switch on
    // something that was off before the page hid it.
    for (const Ref<T>& renderer : Scene::FindComponents<T>())
        if (renderer->IsActiveAndEnabled() && keep(*renderer))
            list.emplace_back(renderer);
}

/// Hides the group, collecting it first when empty, or shows what it hid and forgets it. Renderers destroyed in
/// between are skipped.
void Show(std::vector<Ref<Renderer>>& list, bool show, FunctionRef<void()> collect) {
    // Hidden renderers no longer pass Collect, so the list is kept while they are hidden rather
    // than gathered again.
    if (list.empty())
        collect();
    for (const Ref<Renderer>& renderer : list)
        if (renderer)
            renderer->SetEnabled(show);
    // Emptied so that the next hide gathers afresh and takes in renderers that appeared since.
    if (show)
        list.clear();
}

}  // namespace

void RendererDebugger::InitDebuggerPerScene() {
    m_InDetailsFlag = false;
    // Lists and flags are reset together: a flag left at hidden with an empty list would make the
    // next press a show with nothing recorded to bring back.
    m_PlayerSkins.clear();
    m_OtherSkins.clear();
    m_MeshRenders.clear();
    m_ParticlesArray.clear();
    m_PlayerSkinsShowFlag = m_OtherSkinsShowFlag = m_MeshRenderShowFlag = m_PsShowFlag = true;
}

void RendererDebugger::DoMenuGUI(Rect& r) {
    if (Row(r, "Rener 显隐调试"))
        m_InDetailsFlag = true;
}

void RendererDebugger::DoDetailsGUI(Rect& r) {
    if (!m_InDetailsFlag)
        return;
    BackRow(r, "返回上一级");
    const auto row = [&](std::string_view label, const std::vector<Ref<Renderer>>& list, bool& shown,
                         void (RendererDebugger::*show)(bool)) {
        // The count is the list's size: 0 while the group is shown, and after 12 renderers are
        // hidden, 12 from the next pass on.
        if (Row(r, VisibilityText(label, list.size(), shown))) {
            shown = !shown;
            (this->*show)(shown);
        }
    };
    row("Player Skins ", m_PlayerSkins, m_PlayerSkinsShowFlag, &RendererDebugger::ShowPlayerSkins);
    row("Otehr Skins ", m_OtherSkins, m_OtherSkinsShowFlag, &RendererDebugger::ShowOhterSkins);
    row("Mesh Renders ", m_MeshRenders, m_MeshRenderShowFlag, &RendererDebugger::ShowMeshRender);
    row("Particles  ", m_ParticlesArray, m_PsShowFlag, &RendererDebugger::ShowParticles);
    m_DetailsGuiHeight = (r.height + 10) * 6;
}

void RendererDebugger::ShowPlayerSkins(bool show) {
    const int layer = m_DebugManager.m_PlayerLayer;
    Show(m_PlayerSkins, show, [&] {
        Collect<SkinnedMeshRenderer>(
            m_PlayerSkins, [&](const SkinnedMeshRenderer& skin) { return skin.GetSceneObject()->Layer() == layer; });
    });
}

void RendererDebugger::ShowOhterSkins(bool show) {
    const int layer = m_DebugManager.m_PlayerLayer;
    Show(m_OtherSkins, show, [&] {
        Collect<SkinnedMeshRenderer>(
            m_OtherSkins, [&](const SkinnedMeshRenderer& skin) { return skin.GetSceneObject()->Layer() != layer; });
    });
}

void RendererDebugger::ShowMeshRender(bool show) {
    // Skinned meshes are mesh renderers here too, but have rows of their own.
    Show(m_MeshRenders, show, [&] {
        Collect<MeshRenderer>(
            m_MeshRenders, [](const MeshRenderer& mesh) { return !dynamic_cast<const SkinnedMeshRenderer*>(&mesh); });
    });
}

void RendererDebugger::ShowParticles(bool show) {
    Show(m_ParticlesArray, show,
         [&] { Collect<ParticleRenderer>(m_ParticlesArray, [](const ParticleRenderer&) { return true; }); });
}

}  // namespace velk::Orsk::Debugger
