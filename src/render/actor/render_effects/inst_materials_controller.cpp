/*
 * Keeps a renderer's own material instances apart from extra materials, and shows a combined list
 * built from both. Adding and removing extras rebuild that list from the own instances, so extras
 * never pile up, and ShowTotal then hands it to the renderer.
 */
#include "render/actor/render_effects/inst_materials_controller.h"

#include "base/reflection/describe.h"

namespace velk::ZoEngine {

VELK_REGISTER_TYPE(InstMaterialsController, "ZoEngine.InstMaterialsController").Base<Component>();

void InstMaterialsController::Init(std::span<const Value> param) {
    if (param.empty())
        return;
    m_Render = param[0].As<Ref<Renderer>>();
    // A filled optional marks that the instances were taken; m_Render has already been switched to
    // the new renderer by then.
    if (!m_Render || m_InstancedOriMaterials)
        return;
    const auto& shared = m_Render->SharedMaterials();
    // With no material in any slot the optional stays unset, so a later Init can try again.
    if (std::ranges::none_of(shared, [](const Ref<Material>& material) { return bool(material); }))
        return;
    m_InstancedOriMaterials.emplace();
    m_InstancedTotalMaterials.clear();
    for (const Ref<Material>& material : m_Render->OwnMaterials()) {
        if (material) {
            m_InstancedOriMaterials->insert(material);
            m_InstancedTotalMaterials.insert(material);
        }
    }
}

const OrderedSet<Ref<Material>>* InstMaterialsController::GetOriMaterials() const {
    return m_InstancedOriMaterials ? &*m_InstancedOriMaterials : nullptr;
}

void InstMaterialsController::AddSpecialMaterials(std::span<const Ref<Material>> list, bool replace) {
    if (!m_Render)
        return;
    // Starts a new set, which forgets the extras of the add before. With own instances A and B,
    // adding C twice shows A, B, C; with replace it shows C alone.
    m_SpecialMateials.emplace();
    m_InstancedTotalMaterials.clear();
    // After a replace the own instances come back with the next add without one, in their slots.
    if (!replace && m_InstancedOriMaterials)
        m_InstancedTotalMaterials = *m_InstancedOriMaterials;
    for (const Ref<Material>& material : list) {
        if (material) {
            m_SpecialMateials->insert(material);
            m_InstancedTotalMaterials.insert(material);
        }
    }
    ShowTotal();
}

void InstMaterialsController::RemoveSpecialMaterials() {
    // Release, disabling and destruction can all come here, so a repeat with no extras leaves the
    // renderer untouched.
    if (!m_SpecialMateials || m_SpecialMateials->empty())
        return;
    m_SpecialMateials->clear();
    m_InstancedTotalMaterials = m_InstancedOriMaterials ? *m_InstancedOriMaterials : OrderedSet<Ref<Material>>();
    if (m_Render)
        ShowTotal();
}

// Erasing yields the next position, so the loop steps forward just for entries that it keeps.
void InstMaterialsController::FreshMaterials() {
    for (auto material = m_InstancedTotalMaterials.begin(); material != m_InstancedTotalMaterials.end();)
        material = *material ? std::next(material) : m_InstancedTotalMaterials.erase(material);
}

// Needs m_Render to be set; both callers test it.
void InstMaterialsController::ShowTotal() {
    FreshMaterials();
    m_Render->SetMaterials({m_InstancedTotalMaterials.begin(), m_InstancedTotalMaterials.end()});
}

// The extras go first, while m_Render can still be given its own list.
void InstMaterialsController::OnDestroy() {
    RemoveSpecialMaterials();
    m_Render = {};
    if (m_InstancedOriMaterials)
        for (const Ref<Material>& material : *m_InstancedOriMaterials)
            Destroy(material);
}

}  // namespace velk::ZoEngine
