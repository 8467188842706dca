#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/act/components/act_alive_token.h"
#include "engine/core/resources/project_resource_interface.h"

namespace velk::ZoEngine::Implement {

/// One asset load of an act component, at the component's usual priority: asks the resource manager and gives the
/// loader back once. The result reaches `arrived` only while the load is held, so an ended or freed component
/// hears nothing. A copy holds no load. Main thread only.
class ActAssetLoad {
public:
    ActAssetLoad() = default;
    ActAssetLoad(const ActAssetLoad&) : ActAssetLoad() {}
    ActAssetLoad& operator=(const ActAssetLoad&) = delete;
    ~ActAssetLoad() { Release(); }

    /// Gives back a load held before. `arrived` gets the asset or nothing; for an empty name it runs inside the call.
    void Load(const std::string& name, const Type& type, Action<const Ref<Object>&> arrived,
              LoadPriority priority = LoadPriority::HighPrior);
    /// Gives the loader back with the manager's default delay; nothing more arrives.
    void Release();
    bool IsHeld() const { return m_loader != nullptr; }

private:
    IResLoader* m_loader = nullptr;
    ActAliveToken m_token;
    /// Advanced by every load and release, so that a load can tell that its callback, coming at once, moved on.
    unsigned m_generation = 0;
};

}  // namespace velk::ZoEngine::Implement
