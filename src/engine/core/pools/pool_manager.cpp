/*
 * Maps each template name to its pool and serves the waiting requests on every Update.
 * LoadInstance queues a request in the pool, and the pool's name goes on the UI or the ordinary
 * waiting list once the template is there: at once, or later through SetPrefab. Update gives
 * ordinary pools with free copies one step each, then works through the UI list and, if time is
 * left, the ordinary one. Callbacks run inside these passes and may end the resource epoch, after
 * which a pass touches neither list nor pool again.
 */
#include "engine/core/pools/pool_manager.h"

#include "app/support/d.h"
#include "base/containers/ordered_map.h"
#include "base/containers/ordered_set.h"
#include "base/immortal.h"
#include "engine/core/pools/pool_object.h"
#include "engine/core/resources/resource_manager.h"
#include "runtime/system/clock.h"

namespace velk::ZoEngine::Implement {
namespace {

constexpr int ORDINARY_BUDGET_MS = 5;

/// The names of pools that have requests waiting.
using WaitingList = OrderedSet<std::string>;

struct Pools {
    Ref<Transform> m_root;
    OrderedMap<std::string, PoolObject*> m_poolMap;
    std::unordered_map<std::string, int> m_cacheMap;
    WaitingList m_instanceList;
    WaitingList m_uiInstanceList;
};

Pools& ThePools() {
    static Immortal<Pools> pools;
    return *pools;
}

PoolObject* FindPool(const std::string& name) {
    return ThePools().m_poolMap.GetOrDefault(name);
}

// The priority and the cache limit given here count for a new pool; one that exists is returned as
// it is. A limit set before the pool existed is picked up from m_cacheMap.
PoolObject& TakePool(const std::string& name, int priority) {
    if (PoolObject* pool = FindPool(name))
        return *pool;
    Pools& all = ThePools();
    const auto limit = all.m_cacheMap.find(name);
    auto* pool = ReferencePool::Acquire<PoolObject>();
    pool->Init(name, all.m_root, priority,
               limit == all.m_cacheMap.end() ? PoolManager::DEFAULT_CACHE_MAX : limit->second);
    all.m_poolMap.Add(name, pool);
    return *pool;
}

// A negative delay leaves the pool's own delay in force; 0 is a real value and replaces it.
PoolObject* FindPoolForRelease(const std::string& name, float delay) {
    PoolObject* pool = FindPool(name);
    if (pool && delay >= 0)
        pool->SetDelayTime(delay);
    return pool;
}

// The lists are sets, so a name listed twice waits once. If its priority changes between requests,
// a name can be on both lists; whichever comes second finds the queue empty and drops it.
void ListForService(const std::string& name, const PoolObject& pool) {
    const bool isUi = pool.Priority == static_cast<int>(LoadPriority::UIPrefab);
    (isUi ? ThePools().m_uiInstanceList : ThePools().m_instanceList).insert(name);
}

/// One request for each pool that has a copy at hand, outside the budget.
void ServeFromFreeCopies(WaitingList& list) {
    const ResourceEpoch epoch;
    for (auto next = list.begin(); next != list.end();) {
        PoolObject* pool = FindPool(*next);
        // A name whose pool is gone counts as served and is dropped. A pool with more requests
        // than this one step answers stays listed for the budgeted pass.
        const bool served = !pool || (pool->GetFreeCount() > 0 && pool->ExecuteCallback());
        // Checked before the iterator is used again, because Clear empties the list and would
        // leave it dangling.
        if (epoch.IsOver())
            return;
        if (served)
            next = list.erase(next);
        else
            ++next;
    }
}

/// Takes at least one step. False when the frame's service must end.
bool ServeWithin(WaitingList& list, int budgetMs) {
    const ResourceEpoch epoch;
    // The count is taken at the start, so names that callbacks add do not prolong the pass: with
    // two names listed, it ends after two are served. A pool that is not yet done stays at the
    // front and gets the next step too.
    for (std::size_t left = list.size(); left > 0 && !list.empty();) {
        PoolObject* pool = FindPool(*list.begin());
        const bool served = !pool || pool->ExecuteCallback();
        if (epoch.IsOver())
            return false;
        if (served) {
            list.erase(list.begin());
            --left;
        }
        // Tested after the step, so even a late frame makes some progress. Both lists count from
        // the same curTime: if 4 ms have passed when the ordinary list starts, 1 ms of its 5
        // remains. A missing pool costs no step and is not timed.
        if (pool && (Clock::Current().Elapsed() - PoolManager::curTime) * 1000 >= budgetMs)
            return false;
    }
    return true;
}

}  // namespace

void PoolManager::Init() {
    // A second call keeps the existing root, under which pools already hang their copies.
    if (ThePools().m_root)
        return;
    const Ref<SceneObject> root = SceneObject::Create("[POOL]");
    root->KeepAcrossScenes();
    ThePools().m_root = root->GetTransform();
}

void PoolManager::Update() {
    Pools& all = ThePools();
    ServeFromFreeCopies(all.m_instanceList);
    if (ServeWithin(all.m_uiInstanceList, ResourceManager::TIMEOUT))
        ServeWithin(all.m_instanceList, ORDINARY_BUDGET_MS);
}

void PoolManager::Clear() {
    Pools& all = ThePools();
    // The map is emptied first, so a lookup made while the pools are being released finds none of
    // them.
    for (const auto& [name, pool] : std::exchange(all.m_poolMap, {}))
        ReferencePool::Release(pool);
    all.m_instanceList.clear();
    all.m_uiInstanceList.clear();
}

void PoolManager::LoadInstance(const std::string& name, int priority, LoadedCallback callback) {
    LoadCallback* request = LoadCallback::Create(name, std::move(callback));
    // An empty name has no template to load; the request is answered at once with no object.
    if (name.empty())
        return request->Invoke(name, {});
    PoolObject& pool = TakePool(name, priority);
    pool.SetPriority(priority);
    pool.AddCallback(request);
    // Before the template arrives the name must stay off the lists: ExecuteCallback would log an
    // error and report the pool as served. SetPrefab lists it then.
    if (pool.IsLoaded)
        ListForService(name, pool);
}

void PoolManager::PreloadInstance(const std::string& name, int priority, Action<> action) {
    LoadCallback* callback = LoadCallback::Create(name, std::move(action));
    if (name.empty())
        callback->Invoke(name, {});
    else
        TakePool(name, priority).AddPreload(callback);
}

void PoolManager::UnloadInstance(const std::string& name, const Ref<SceneObject>& instance, float delay) {
    if (PoolObject* pool = FindPoolForRelease(name, delay))
        pool->Release(instance);
}

void PoolManager::RemovePreload(const std::string& name, float delay) {
    if (PoolObject* pool = FindPoolForRelease(name, delay))
        pool->RemovePreload();
}

// A null template is taken as well. The pool then counts as loaded, and its waiting requests are
// answered with no object instead of staying queued.
void PoolManager::SetPrefab(const std::string& name, const Ref<SceneObject>& prefab) {
    PoolObject* pool = FindPool(name);
    if (!pool)
        return D::error("<PoolManager> 无效的池对象 {0}", name);
    pool->SetPrefab(prefab);
    // A preload's callback may have ended the pool.
    if (FindPool(name) == pool)
        ListForService(name, *pool);
}

void PoolManager::Remove(const std::string& name) {
    if (PoolObject* pool = FindPool(name)) {
        // The name may still be on a waiting list; the next service finds no pool for it and drops
        // it.
        ThePools().m_poolMap.erase(name);
        ReferencePool::Release(pool);
    }
}

void PoolManager::SetCachePoolSize(const std::string& name, int size) {
    // Kept apart from the pool, so the limit outlives Remove and Clear and applies to the next
    // pool of that name. SetDelayTime, by contrast, reaches an existing pool alone.
    ThePools().m_cacheMap[name] = size;
    if (PoolObject* pool = FindPool(name))
        pool->SetCache(size);
}

void PoolManager::SetDelayTime(const std::string& name, float delay) {
    if (PoolObject* pool = FindPool(name))
        pool->SetDelayTime(delay);
}

}  // namespace velk::ZoEngine::Implement
