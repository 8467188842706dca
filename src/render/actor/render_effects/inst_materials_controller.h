#pragma once

#include <optional>
#include <vector>

#include "base/containers/ordered_set.h"
#include "render/actor/render_effects/i_zoe_controller.h"
#include "runtime/graphics/components/renderer.h"

namespace velk::ZoEngine {

/// Sits on the object of one renderer. Takes the renderer's own material instances once, and can show extra
/// materials after them, or in their place, and take the extras away again. It owns the instances (they are
/// destroyed with it) but not the extras. Main thread only.
class InstMaterialsController : public Component, public IZoEController {
public:
    /// {renderer}. Only the first successful call takes the instances; a later one only changes the renderer.
    void Init(std::span<const Value> param) override;
    /// Takes the extras away.
    void Release() override { RemoveSpecialMaterials(); }

    /// The renderer's own instances, in slot order; null before a successful `Init`.
    const OrderedSet<Ref<Material>>* GetOriMaterials() const;

    /// Replaces the extras of an earlier add. Shown after the own instances, or alone with `replace`; each once.
    /// Nothing without a renderer.
    void AddSpecialMaterials(std::span<const Ref<Material>> list, bool replace);
    /// The renderer shows its own instances again, in their slots.
    void RemoveSpecialMaterials();

    void OnDisable() override { RemoveSpecialMaterials(); }
    void OnDestroy() override;

private:
    /// Drops destroyed materials.
    void FreshMaterials();
    void ShowTotal();

    Ref<Renderer> m_Render;
    std::optional<OrderedSet<Ref<Material>>> m_InstancedOriMaterials;
    std::optional<OrderedSet<Ref<Material>>> m_SpecialMateials;
    OrderedSet<Ref<Material>> m_InstancedTotalMaterials;
};

}  // namespace velk::ZoEngine
