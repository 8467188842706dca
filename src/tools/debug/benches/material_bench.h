#pragma once

#include <vector>

#include "base/function_ref.h"
#include "runtime/scene/component.h"

namespace velk {

class Material;
class Renderer;

/// What the material test benches share: the renderers they write to each frame.
class MaterialBench : public Component {
public:
    /// Renderers that are gone are skipped.
    std::vector<Ref<Renderer>> m_Renderers;

protected:
    bool HasRenderers() const { return !m_Renderers.empty(); }
    /// Calls `write` with each slot of each listed renderer that has a material with a shader, giving the
    /// renderer's own instance of the slot and the slot's number.
    void ForEachSlot(FunctionRef<void(const Ref<Material>&, std::size_t)> write);
};

}  // namespace velk
