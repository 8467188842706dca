/*
 * Finds objects by name, moves subtrees to another layer and measures the box round an object's
 * meshes. One search keeps its own queue and can leave out the children of filtered names; the
 * other hands a callback to the scene object's downward walk. The bind point lookup builds on the
 * first and returns a transform.
 */
#include "engine/core/util/game_object_util.h"

#include "engine/core/util/math_util.h"
#include "engine/core/zoe_layer_def.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine {
namespace {

bool KeepsItsLayer(const SceneObject& object) {
    return object.Layer() == ZoELayerDef::FakeShadow || object.Layer() == ZoELayerDef::Effect;
}

}  // namespace

Ref<SceneObject> GameObjectUtil::GetGameObjectByName(const Ref<SceneObject>& obj, std::string_view name,
                                                     const NameFilter& filter) {
    std::vector<const Transform*> queue{obj->GetTransform().Get()};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        // Refers to the transform, not to the queue's slot, so it stays good when `push_back`
        // below moves the vector's storage.
        const Transform& node = *queue[next];
        if (node.Name() == name)
            return node.GetSceneObject();
        // The filter is asked after the name comparison, so a filtered node can itself be the
        // result.
        if (!filter || !filter(node.Name()))
            for (const Ref<Transform>& child : node.Children())
                queue.push_back(child.Get());
    }
    return {};
}

Ref<SceneObject> GameObjectUtil::GetGameObjectByNameSub(const Ref<Transform>& t, std::string_view name) {
    Ref<SceneObject> found;
    t->GetSceneObject()->SearchDown(Include::Inactive, [&](SceneObject& object) {
        if (object.Name() == name)
            found = &object;
        return static_cast<bool>(found);
    });
    return found;
}

Ref<Transform> GameObjectUtil::GetBindPoint(const Ref<SceneObject>& obj, std::string_view name,
                                            const NameFilter& fileter) {
    // "self" is settled before the search, so a child really called that cannot be found here.
    const Ref<SceneObject> found = name == "self" ? obj : GetGameObjectByName(obj, name, fileter);
    return found ? found->GetTransform() : nullptr;
}

void GameObjectUtil::SetLayer(const Ref<SceneObject>& go, int layer, bool recusively, bool force) {
    // The object's present layer decides, not the new one: once a call has put it on 29, `Effect`,
    // later unforced calls leave it there.
    if (!go || (KeepsItsLayer(*go) && !force))
        return;
    go->SetLayer(layer);
    if (recusively)
        for (const Ref<Transform>& child : go->GetTransform()->Children())
            SetLayer(child->GetSceneObject(), layer, recusively, force);
}

Bounds GameObjectUtil::GetGameObjectBounds(const Ref<SceneObject>& obj) {
    Bounds box;
    for (const Ref<MeshRenderer>& renderer : obj->GetComponentsInChildren<MeshRenderer>(Include::Inactive)) {
        if (Implement::MathUtil::IsBoundsInvalide(box))
            box = renderer->GetBounds();
        else
            box.Encapsulate(renderer->GetBounds());
    }
    // Only the centre moves. Meshes from x 4 to 8 have their centre at 6, which becomes 1 for an
    // object at x 5.
    box.center -= obj->GetTransform()->Position();
    return box;
}

}  // namespace velk::ZoEngine
