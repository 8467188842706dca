#pragma once

#include <vector>

#include "runtime/scene/ref.h"

namespace velk {
class Terrain;
}

namespace velk::Projection {

class ProjectorBase;

/// Switches instanced drawing off on the active terrains while projectors are enabled, since a projector draws its
/// receivers again one by one, and gives it back when the last projector goes or a terrain leaves. Main thread only.
struct TerrainInstancingHandler {
    static void OnAddProjector(ProjectorBase* projector);
    static void OnRemoveProjector(ProjectorBase* projector);
    /// Before each projector's cull.
    static void OnRender();

    static const std::vector<Ref<Terrain>>& Terrains() { return m_terrains; }

private:
    static void Restore();

    /// Enabled projectors; each removes itself when disabled.
    static inline std::vector<ProjectorBase*> m_projectors;
    static inline std::vector<Ref<Terrain>> m_terrains;
};

}  // namespace velk::Projection
