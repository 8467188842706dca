/*
 * Keeps copies of templates in two maps: a copy in use is a key of `_object2prefab`, and an idle
 * one sits in its template's queue in `_prefab2objects`. Spawning takes the front of the queue or
 * instantiates the template, and then writes the record that `Recycle` later needs to find the
 * right queue. The whole program shares both maps through `Inst`, and no lock guards them.
 */
#include "app/util/prefab_pool.h"

#include <algorithm>

#include "base/immortal.h"
#include "runtime/scene/instantiate.h"

namespace velk::Utils {
namespace {

bool IsUsable(const Ref<Component>& copy) {
    return copy && !copy->IsDestroyPending();
}

/// Copies the component's object, and gives the component's counterpart.
Ref<Component> CopyOf(const Ref<Component>& prefab, Vector3 position, Quaternion rotation) {
    // The counterpart is found by position, so this relies on a copy listing its components in the
    // template's order.
    const std::vector<Ref<Component>>& components = prefab->GetSceneObject()->Components();
    const auto index = std::find(components.begin(), components.end(), prefab) - components.begin();
    return At(Instantiate(prefab->GetSceneObject(), position, rotation)->Components(), index);
}

}  // namespace

PrefabPool& PrefabPool::Inst() {
    static Immortal<PrefabPool> _inst;
    return *_inst;
}

Ref<Component> PrefabPool::SpawnComponent(const Ref<Component>& prefab, Vector3 position, Quaternion rotation) {
    Ref<Component> copy = TakeWaiting(prefab);
    if (copy) {
        copy->GetTransform()->SetParent({});
        copy->GetTransform()->SetLocalPosition(position);
        copy->GetTransform()->SetLocalRotation(rotation);
    } else {
        copy = CopyOf(prefab, position, rotation);
    }
    _object2prefab[copy] = prefab;
    copy->GetSceneObject()->SetActive(true);
    return copy;
}

Ref<Component> PrefabPool::TakeWaiting(const Ref<Component>& prefab) {
    std::deque<Ref<Component>>& waiting = _prefab2objects[prefab];
    while (!waiting.empty()) {
        Ref<Component> oldest = std::move(waiting.front());
        waiting.pop_front();
        // A copy may have been destroyed while it waited. Such an entry is dropped here for good,
        // whereas `Count` only leaves it out.
        if (IsUsable(oldest))
            return oldest;
    }
    return {};
}

void PrefabPool::Recycle(const Ref<Component>& obj) {
    const Ref<SceneObject> object = obj->GetSceneObject();
    const auto record = _object2prefab.extract(obj);
    // There is no record for a foreign object, for a copy already recycled, or for one handed out
    // before `Clear`.
    if (!record) {
        Destroy(object);
        return;
    }
    _prefab2objects[record.mapped()].push_back(obj);
    object->GetTransform()->SetParent({});
    object->SetActive(false);
}

int PrefabPool::Count(const Ref<Component>& prefab) const {
    const auto waiting = _prefab2objects.find(prefab);
    return waiting == _prefab2objects.end() ? 0 : static_cast<int>(std::ranges::count_if(waiting->second, IsUsable));
}

void PrefabPool::Clear() {
    _prefab2objects.clear();
    _object2prefab.clear();
}

}  // namespace velk::Utils
