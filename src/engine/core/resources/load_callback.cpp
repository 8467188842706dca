/*
 * Runs a queued callback once and returns it to the pool, keeping its asset name as a
 * `StringCache` id.
 */
#include "engine/core/resources/load_callback.h"

#include "app/support/d.h"
#include "app/support/string_cache.h"

namespace velk::ZoEngine::Implement {

void LoadCallback::InvokeAll(std::vector<LoadCallback*>& callbacks, const std::string& name,
                             const Ref<Object>& object) {
    // The list is moved out before the loop, so a callback may add to it without disturbing the
    // iteration.
    for (LoadCallback* callback : std::exchange(callbacks, {}))
        callback->Invoke(name, object);
}

void LoadCallback::Init(const std::string& name, LoadedCallback callback) {
    m_ResId = StringCache::GetOrAddId(name);
    m_callback1 = std::move(callback);
}

// Used for callbacks that want no result; `Invoke` tries `m_callback1` first, so just one of the
// two is set.
void LoadCallback::Init(const std::string& name, Action<> action) {
    m_ResId = StringCache::GetOrAddId(name);
    m_callback3 = std::move(action);
}

void LoadCallback::Invoke(const std::string& name, const Ref<Object>& object) {
    try {
        if (m_callback1)
            m_callback1(name, object);
        else if (m_callback3)
            m_callback3();
    } catch (...) {
        // The exception stops here, so the callbacks after this one still run and the release
        // below is reached.
        D::exception(*CurrentException());
    }
    ReferencePool::Release(this);
}

const std::string& LoadCallback::GetAssetName() const {
    return StringCache::GetString(m_ResId);
}

}  // namespace velk::ZoEngine::Implement
