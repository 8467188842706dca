/*
 * Puts extra materials on a building's renderers and keeps its box colliders and layer in step
 * with its loaded object. Loading a resource runs the base handling first and then sets up a
 * collider on the root and one on its first child. The enabled state and the layer are kept in
 * members, so they can be given before an object exists; the collider state is applied again after
 * each load.
 */
#include "engine/entity/zoe_build_entity.h"

#include "base/value.h"
#include "engine/core/util/game_object_util.h"
#include "engine/core/zoe_layer_def.h"
#include "render/actor/render_effects/inst_materials_controller.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {

void ZoEBuildEntity::AddSpecialMaterials(std::span<const Ref<Material>> specialList, bool replace) {
    if (specialList.empty())
        return;
    const std::vector<Ref<Renderer>>* renderers = GetRenderers();
    if (!renderers)
        return;
    for (const Ref<Renderer>& renderer : std::vector(*renderers)) {
        if (!renderer)
            continue;
        // A controller is added and given its renderer just once per object; later calls find it
        // and add to it.
        Ref<InstMaterialsController> controller = renderer->GetSceneObject()->GetComponent<InstMaterialsController>();
        if (!controller) {
            controller = renderer->GetSceneObject()->AddComponent<InstMaterialsController>();
            controller->Init(std::array{Value(renderer)});
        }
        controller->AddSpecialMaterials(specialList, replace);
    }
}

void ZoEBuildEntity::RemoveSpecialMaterials() {
    const std::vector<Ref<Renderer>>* renderers = GetRenderers();
    if (!renderers)
        return;
    for (const Ref<Renderer>& renderer : std::vector(*renderers))
        if (renderer)
            if (const auto controller = renderer->GetSceneObject()->GetComponent<InstMaterialsController>())
                controller->RemoveSpecialMaterials();
}

void ZoEBuildEntity::SetBoxCollider() {
    if (!HasGameObject())
        return;
    boxCollider = mGameObject->GetOrAddComponent<BoxCollider>();
    boxCollider->SetIsTrigger(false);
    // Dropping the old child's collider first keeps a reload without children from leaving a stale
    // one to be switched later.
    childBoxCollider = nullptr;
    if (mTransform->ChildCount() > 0) {
        const Ref<SceneObject> child = mTransform->GetChild(0)->GetSceneObject();
        GameObjectUtil::SetLayer(child, ZoELayerDef::Collider, true, false);
        childBoxCollider = child->GetOrAddComponent<BoxCollider>();
        childBoxCollider->SetIsTrigger(false);
    }
    // Applies the stored state to the colliders just obtained, so a building disabled before
    // loading stays disabled.
    SetBuildColliderEnabled(colliderEnable);
}

void ZoEBuildEntity::SetBuildColliderEnabled(bool enabled) {
    colliderEnable = enabled;
    if (boxCollider)
        boxCollider->SetEnabled(enabled);
    if (childBoxCollider)
        childBoxCollider->SetEnabled(enabled);
}

void ZoEBuildEntity::OnLoadRes(const std::string& name) {
    Entity::OnLoadRes(name);
    SetBoxCollider();
}

void ZoEBuildEntity::SetLayer(int layer) {
    // Layers run from 0 to 31. A value such as 32 or -1 is ignored and the previous layer stays.
    if (layer < 0 || layer > 31)
        return;
    mLayer = layer;
    if (HasGameObject())
        GameObjectUtil::SetLayer(mGameObject, layer, false, true);
}

}  // namespace velk::ZoEngine::Implement
