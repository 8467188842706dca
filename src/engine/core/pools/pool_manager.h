#pragma once

#include "engine/core/resources/project_resource_interface.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {

/// Hands out instances of templates from one pool for each, within a time budget and UI requests first. Free copies
/// hang, inactive, under the object "[POOL]". Main thread only.
struct PoolManager {
    /// The free copies that a new pool keeps, unless a limit was set for its name.
    static inline int DEFAULT_CACHE_MAX = 10;
    /// When this frame's resource update began, on the `Clock`; the budgets count from it.
    static inline double curTime = 0;

    static void Init();
    static void Update();
    /// Part of `ResourceManager::Close`, which is what a callback must call instead.
    static void Clear();

    static void LoadInstance(const std::string& name, int priority, LoadedCallback callback);
    static void PreloadInstance(const std::string& name, int priority, Action<> action);
    /// For these two, a `delay` of 0 or more stays with the pool for later releases too.
    static void UnloadInstance(const std::string& name, const Ref<SceneObject>& instance, float delay);
    static void RemovePreload(const std::string& name, float delay);

    /// The template has arrived, or its load has failed.
    static void SetPrefab(const std::string& name, const Ref<SceneObject>& prefab);
    /// The template has been released: the pool goes, with its free copies.
    static void Remove(const std::string& name);

    static void SetDefaultSie(int size) { DEFAULT_CACHE_MAX = size; }
    /// Negative for no limit.
    static void SetCachePoolSize(const std::string& name, int size);
    static void SetDelayTime(const std::string& name, float delay);
};

}  // namespace velk::ZoEngine::Implement
