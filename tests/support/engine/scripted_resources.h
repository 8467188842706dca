/*
 * Records each load in a list instead of performing it, and calls back only when a test calls
 * `Deliver`. All kinds of load end up in `LoadAtlasAsync`, so one list and one delivery path serve
 * assets, scenes, atlases and preloads. The list owns the loads; the returned pointers stay valid
 * as it grows, because list elements do not move, and end with this object.
 */
#pragma once

#include <list>
#include <optional>
#include <set>

#include "app/support/safe_slots.h"
#include "app/support/string_cache.h"
#include "engine/core/zoe_root.h"

namespace velk::test {

/// Stands in for the resource manager while it exists. A load finishes when the test says so.
class ScriptedResources final : public ZoEngine::IProjectResource {
public:
    struct Load final : ZoEngine::IResLoader {
        int GetResId() const override { return StringCache::GetOrAddId(name); }
        // Only counts, so that a test can see a missing or repeated release. The load stays in the
        // list, but `Deliver` passes over it from now on.
        void Release(float) override { ++releases; }

        std::string name;
        ZoEngine::LoadedCallback callback;
        ZoEngine::LoadPriority priority;
        int releases = 0;
    };

    ScriptedResources() { ZoEngine::ZoERoot::UseResMgr(this); }
    // Passes null rather than the manager that was installed before, which is not remembered.
    ~ScriptedResources() override { ZoEngine::ZoERoot::UseResMgr(nullptr); }

    /// Answers the loads of that name that are waiting and were not released.
    void Deliver(const std::string& name, const Ref<Object>& asset) {
        for (Load& load : loads)
            if (load.name == name && load.releases == 0)
                if (const auto callback = std::exchange(load.callback, {}))
                    callback(name, asset);
    }

    bool HasAsset(const std::string& name) override { return !known || known->contains(name); }
    bool IsNeedDownload(const std::string&) override { return false; }
    bool IsNeedDownloadBundle(const std::string&) override { return false; }
    std::string GetAtlasName(const std::string&) override { return ""; }
    std::string GetBundleName(const std::string&) override { return ""; }
    void DebugLog() override {}

    Load* LoadAtlasAsync(const std::string& name, ZoEngine::LoadedCallback callback,
                         ZoEngine::LoadPriority priority) override {
        Load& load = loads.emplace_back();
        load.name = name;
        load.callback = std::move(callback);
        load.priority = priority;
        return &load;
    }

    Load* LoadAssetAsync(const std::string& name, const Type&, ZoEngine::LoadedCallback callback,
                         ZoEngine::LoadPriority priority) override {
        return LoadAtlasAsync(name, std::move(callback), priority);
    }

    Load* LoadSceneAsync(const std::string& name, ZoEngine::LoadedCallback callback, ZoEngine::LoadPriority priority,
                         SceneLoadMode) override {
        return LoadAtlasAsync(name, std::move(callback), priority);
    }

    Load* PreloadAsync(const std::string& name, Action<> callback, bool) override {
        // Wraps the callback so that `Deliver` can finish a preload too; the name and asset it
        // hands over are dropped.
        return LoadAtlasAsync(
            name, [callback](const std::string&, const Ref<Object>&) { EventExtension::SafeInvoke(callback); },
            ZoEngine::LoadPriority::PostLoad);
    }

    /// Every load so far, oldest first.
    std::list<Load> loads;
    /// When set, the only assets that `HasAsset` knows; otherwise it knows every name.
    std::optional<std::set<std::string>> known;
};

}  // namespace velk::test
