#pragma once

#include <deque>

#include "engine/core/resources/asset_object.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {

/// The pool of one template: its free copies and the requests that wait for one.
///
/// The template's entry has a reference for each request or instance, one for each preload, and the pool's own, which
/// is given back whenever there are none of the others.
class PoolObject final : public IReference {
public:
    /// Also when the template arrived as none.
    bool IsLoaded = false;
    /// Of the latest request.
    int Priority = 0;

    /// Starts the template's load.
    void Init(const std::string& name, const Ref<Transform>& parent, int priority, int max);
    void SetPrefab(const Ref<SceneObject>& prefab);

    void AddCallback(LoadCallback* request);
    /// Takes back an instance, which may be gone.
    void Release(const Ref<SceneObject>& instance);
    /// Calls back at once when the template is there.
    void AddPreload(LoadCallback* callback);
    void RemovePreload();

    /// One step: makes the first copy, or serves one request. True when nothing more is waiting.
    bool ExecuteCallback();
    void InitPool();
    /// A free copy or a new one, active and without a parent; none without a template.
    Ref<SceneObject> Instantiate();

    int GetFreeCount() const { return static_cast<int>(m_freeQueue.size()); }
    /// Negative for no limit.
    void SetCache(int max) { CACHE_MAX = max; }
    void SetDelayTime(float delay) { m_delayTime = delay; }
    void SetPriority(int priority) { Priority = priority; }

    void Clear() override;

private:
    void RetainAsset();
    void releaseAsset();
    Ref<SceneObject> TakeFree();
    void Store(const Ref<SceneObject>& instance);

    std::string m_assetName;
    Ref<SceneObject> m_prefab;
    Ref<Transform> m_parent;
    AssetObject* m_assetObject = nullptr;

    std::deque<Ref<SceneObject>> m_freeQueue;
    std::deque<LoadCallback*> m_callbackQueue;
    std::vector<LoadCallback*> m_preloadCallbackQueue;

    int m_referenceCount = 0;
    int m_preloadTimes = 0;
    int CACHE_MAX = 10;
    float m_delayTime = 0;
    bool m_isRelease = false;
    bool m_isInitPool = false;
};

}  // namespace velk::ZoEngine::Implement
