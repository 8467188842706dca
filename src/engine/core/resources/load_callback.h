#pragma once

#include <vector>

#include "app/support/reference_pool.h"
#include "engine/core/resources/project_resource_interface.h"

namespace velk::ZoEngine::Implement {

/// A pooled callback that is invoked once, or dropped.
class LoadCallback final : public IReference {
public:
    /// From the pool; the callback may be empty.
    template <class Callback>
    static LoadCallback* Create(const std::string& name, Callback callback) {
        LoadCallback* created = ReferencePool::Acquire<LoadCallback>();
        created->Init(name, std::move(callback));
        return created;
    }

    /// Returns each to the pool uncalled, and empties the list.
    template <class List>
    static void DropAll(List& callbacks) {
        for (LoadCallback* callback : callbacks)
            ReferencePool::Release(callback);
        callbacks.clear();
    }

    /// Empties the list and invokes what it held; what those callbacks add to it stays.
    static void InvokeAll(std::vector<LoadCallback*>& callbacks, const std::string& name, const Ref<Object>& object);

    void Init(const std::string& name, LoadedCallback callback);
    void Init(const std::string& name, Action<> action);

    /// Logs what the callback throws, and then goes back to the pool.
    void Invoke(const std::string& name, const Ref<Object>& object);
    const std::string& GetAssetName() const;
    void Clear() override { *this = {}; }

private:
    int m_ResId = 0;
    LoadedCallback m_callback1;
    Action<> m_callback3;
};

}  // namespace velk::ZoEngine::Implement
