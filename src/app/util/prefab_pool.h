#pragma once

#include <deque>
#include <unordered_map>

#include "runtime/scene/scene_object.h"

namespace velk::Utils {

/// Reuses copies of templates, each named by one of its components. It is the game logic's own pool, apart from the
/// resource manager's. Main thread only.
class PrefabPool {
public:
    static PrefabPool& Inst();
    static PrefabPool& inst() { return Inst(); }

    /// An active copy without a parent: the one that has waited longest, or a new one.
    template <class T>
    Ref<T> Spawn(const Ref<T>& prefab, Vector3 position = {}, Quaternion rotation = {}) {
        return SpawnComponent(prefab, position, rotation).template As<T>();
    }

    /// Deactivates and keeps a copy that `Spawn` handed out. Anything else is destroyed.
    void Recycle(const Ref<Component>& obj);
    /// The copies that wait.
    int Count(const Ref<Component>& prefab) const;
    /// Forgets every copy, and leaves them in the scene as they are.
    void Clear();

private:
    Ref<Component> SpawnComponent(const Ref<Component>& prefab, Vector3 position, Quaternion rotation);
    Ref<Component> TakeWaiting(const Ref<Component>& prefab);

    std::unordered_map<Ref<Component>, std::deque<Ref<Component>>> _prefab2objects;
    std::unordered_map<Ref<Component>, Ref<Component>> _object2prefab;
};

/// `PrefabPool::Inst()` for short.
struct PrefabPoolHelper {
    template <class T>
    static Ref<T> Spawn(const Ref<T>& prefab, Vector3 position = {}, Quaternion rotation = {}) {
        return PrefabPool::Inst().Spawn(prefab, position, rotation);
    }

    static void Recycle(const Ref<Component>& obj) { PrefabPool::Inst().Recycle(obj); }
    static int Count(const Ref<Component>& prefab) { return PrefabPool::Inst().Count(prefab); }
};

}  // namespace velk::Utils
