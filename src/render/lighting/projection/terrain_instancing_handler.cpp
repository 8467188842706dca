/*
 * Keeps the enabled projectors and the terrains whose instancing was switched off here. OnRender
 * brings the second list in line with the active terrains, and Restore gives instancing back to
 * those still alive on it.
 */
#include "render/lighting/projection/terrain_instancing_handler.h"

#include <algorithm>

#include "runtime/graphics/terrain/terrain.h"

namespace velk::Projection {

void TerrainInstancingHandler::OnAddProjector(ProjectorBase* projector) {
    if (std::ranges::find(m_projectors, projector) == m_projectors.end())
        m_projectors.push_back(projector);
}

void TerrainInstancingHandler::OnRemoveProjector(ProjectorBase* projector) {
    if (m_projectors.empty())
        return;
    std::erase(m_projectors, projector);
    if (m_projectors.empty())
        Restore();
}

void TerrainInstancingHandler::OnRender() {
    const std::span<Terrain* const> active = Terrain::ActiveTerrains();
    if (m_projectors.empty() || active.empty()) {
        Restore();
        return;
    }
    // Runs backwards because an erase shifts only the later entries, which have been visited
    // already.
    for (std::size_t i = m_terrains.size(); i-- > 0;) {
        const Ref<Terrain>& terrain = m_terrains[i];
        if (!terrain) {
            m_terrains.erase(m_terrains.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (std::ranges::find(active, terrain.Get()) == active.end()) {
            terrain->drawInstanced = true;
            m_terrains.erase(m_terrains.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Only a terrain that had instancing on is taken and remembered, so one that was drawn without
    // it is not switched on by Restore.
    for (Terrain* terrain : active)
        if (terrain->drawInstanced && std::ranges::find(m_terrains, Ref<Terrain>(terrain)) == m_terrains.end()) {
            terrain->drawInstanced = false;
            m_terrains.emplace_back(terrain);
        }
}

void TerrainInstancingHandler::Restore() {
    for (const Ref<Terrain>& terrain : m_terrains)
        if (terrain)
            terrain->drawInstanced = true;
    m_terrains.clear();
}

}  // namespace velk::Projection
