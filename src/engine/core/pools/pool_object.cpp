/*
 * Turns requests for one template into instances and counts who still needs the template.
 * AddCallback queues a request, ExecuteCallback makes a first spare copy and then answers one
 * request a call, and Release takes an instance back into the free queue or destroys it. When
 * requests, instances and preloads are all gone, releaseAsset gives up the pool's own reference;
 * RetainAsset takes it again at the next use.
 */
#include "engine/core/pools/pool_object.h"

#include "app/support/d.h"
#include "base/reflection/type_of.h"
#include "engine/core/resources/asset_manager.h"
#include "engine/core/resources/resource_manager.h"
#include "runtime/scene/instantiate.h"

namespace velk::ZoEngine::Implement {

void PoolObject::Init(const std::string& name, const Ref<Transform>& parent, int priority, int max) {
    m_assetName = name;
    m_parent = parent;
    CACHE_MAX = max;
    Priority = priority;
    m_delayTime = static_cast<float>(ResourceManager::RELEASE_TIME);
    // Comes before the lookup below, which requires the template's entry to exist.
    ResourceManager::LoadAsset(name, priority, AssetType::Prefab, TypeOf<SceneObject>(), {});
    m_assetObject = &Require(AssetManager::LoadAsset(name), "The template's entry");
}

void PoolObject::SetPrefab(const Ref<SceneObject>& prefab) {
    IsLoaded = true;
    m_prefab = prefab;
    LoadCallback::InvokeAll(m_preloadCallbackQueue, m_assetName, {});
}

void PoolObject::AddCallback(LoadCallback* request) {
    m_callbackQueue.push_back(request);
    // Counted when the request is queued, not when it is served, so the template stays held while
    // the request waits. Release takes the count back.
    ++m_referenceCount;
    RetainAsset();
}

void PoolObject::Release(const Ref<SceneObject>& instance) {
    const ResourceEpoch epoch;
    // With a limit of 2, a copy that comes back while two are free is destroyed; a negative limit
    // keeps every living one.
    if (instance && (CACHE_MAX < 0 || GetFreeCount() < CACHE_MAX))
        Store(instance);
    else
        Destroy(instance);
    // Storing or destroying runs the instance's callbacks. If they ended the epoch, this pool may
    // have been cleared and m_assetObject be null.
    if (epoch.IsOver())
        return;
    --m_referenceCount;
    m_assetObject->SubReference(m_delayTime);
    releaseAsset();
}

void PoolObject::AddPreload(LoadCallback* callback) {
    ++m_preloadTimes;
    RetainAsset();
    if (IsLoaded)
        callback->Invoke(m_assetName, {});
    else
        m_preloadCallbackQueue.push_back(callback);
}

void PoolObject::RemovePreload() {
    m_assetObject->SubReference(m_delayTime);
    if (--m_preloadTimes < 0)
        D::error("<PoolObject> {0} 预加载次数 {1}", m_assetName, m_preloadTimes);
    releaseAsset();
}

bool PoolObject::ExecuteCallback() {
    if (!IsLoaded) {
        D::error("<PoolObject> 资源对象未加载完成 {0}", m_assetName);
        return true;
    }
    if (!m_isInitPool) {
        InitPool();
        // The first copy takes a step of its own, so the requests wait for the next call.
        return false;
    }
    if (!m_callbackQueue.empty()) {
        LoadCallback* request = m_callbackQueue.front();
        // Taken off before the call, since the callback may add requests or clear the pool.
        m_callbackQueue.pop_front();
        request->Invoke(m_assetName, Instantiate());
    }
    return m_callbackQueue.empty();
}

void PoolObject::InitPool() {
    m_isInitPool = true;
    if (m_prefab)
        Store(::velk::Instantiate(m_prefab));
}

Ref<SceneObject> PoolObject::Instantiate() {
    if (!m_prefab)
        return {};
    Ref<SceneObject> instance = TakeFree();
    if (instance)
        instance->GetTransform()->SetParent({});
    else
        instance = ::velk::Instantiate(m_prefab);
    if (instance)
        instance->SetActive(true);
    return instance;
}

void PoolObject::Clear() {
    for (const Ref<SceneObject>& copy : m_freeQueue)
        Destroy(copy);
    LoadCallback::DropAll(m_callbackQueue);
    LoadCallback::DropAll(m_preloadCallbackQueue);
    *this = {};
}

void PoolObject::RetainAsset() {
    m_assetObject->AddReference();
    // After a full release the pool's own reference is gone too, so the next request adds two: its
    // own and the pool's.
    if (std::exchange(m_isRelease, false))
        m_assetObject->AddReference();
}

void PoolObject::releaseAsset() {
    // The flag is exchanged last, so it is set only when both counts are down, and UnloadAsset is
    // not called again until RetainAsset resets it.
    if (m_preloadTimes <= 0 && m_referenceCount <= 0 && !std::exchange(m_isRelease, true))
        ResourceManager::UnloadAsset(m_assetName, m_delayTime);
}

Ref<SceneObject> PoolObject::TakeFree() {
    while (!m_freeQueue.empty()) {
        Ref<SceneObject> copy = std::move(m_freeQueue.front());
        m_freeQueue.pop_front();
        // A free copy may have been destroyed while it waited; such entries are dropped here,
        // though GetFreeCount includes them until then.
        if (copy && !copy->IsDestroyPending())
            return copy;
    }
    return {};
}

void PoolObject::Store(const Ref<SceneObject>& instance) {
    // Its own callbacks may destroy it at any point.
    if (instance)
        instance->SetActive(false);
    if (!instance || instance->IsDestroyPending())
        return;
    m_freeQueue.push_back(instance);
    instance->GetTransform()->SetParent(m_parent, false);
}

}  // namespace velk::ZoEngine::Implement
