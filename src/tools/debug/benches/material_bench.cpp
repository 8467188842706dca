/*
 * Walks the slots of the listed renderers for the benches that write to materials.
 */
#include "tools/debug/benches/material_bench.h"

#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"

namespace velk {

void MaterialBench::ForEachSlot(FunctionRef<void(const Ref<Material>&, std::size_t)> write) {
    for (const Ref<Renderer>& renderer : m_Renderers) {
        if (!renderer)
            continue;
        // The shared material decides whether a slot counts, while `write` gets the own instance;
        // the shorter list ends the walk.
        const std::vector<Ref<Material>> shared = renderer->SharedMaterials();
        const std::vector<Ref<Material>>& own = renderer->OwnMaterials();
        for (std::size_t slot = 0; slot < shared.size() && slot < own.size(); ++slot)
            if (shared[slot] && shared[slot]->GetShader())
                write(own[slot], slot);
    }
}

}  // namespace velk
