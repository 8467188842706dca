#pragma once

#include "engine/core/zoe_root.h"

namespace velk::test {

/// Stands in for the resource manager while it exists and passes every call on to the one it replaced. A test
/// overrides the calls it watches or answers itself.
class ForwardingResources : public ZoEngine::IProjectResource {
public:
    using IResLoader = ZoEngine::IResLoader;
    using LoadedCallback = ZoEngine::LoadedCallback;
    using LoadPriority = ZoEngine::LoadPriority;

    // The initializer reads the current manager before the body installs this object. In the other
    // order `m_inner` would refer to this object, and a forwarded call would call itself without
    // end.
    ForwardingResources() : m_inner(ZoEngine::ZoERoot::ResMgr()) { ZoEngine::ZoERoot::UseResMgr(this); }
    ~ForwardingResources() override { ZoEngine::ZoERoot::UseResMgr(&m_inner); }
    // A copy's destructor would put the old manager back while the first object still expects to
    // be installed.
    ForwardingResources(const ForwardingResources&) = delete;
    ForwardingResources& operator=(const ForwardingResources&) = delete;

    bool HasAsset(const std::string& name) override { return m_inner.HasAsset(name); }
    bool IsNeedDownload(const std::string& name) override { return m_inner.IsNeedDownload(name); }
    bool IsNeedDownloadBundle(const std::string& name) override { return m_inner.IsNeedDownloadBundle(name); }
    std::string GetAtlasName(const std::string& name) override { return m_inner.GetAtlasName(name); }
    std::string GetBundleName(const std::string& name) override { return m_inner.GetBundleName(name); }
    IResLoader* LoadAtlasAsync(const std::string& name, LoadedCallback callback, LoadPriority priority) override {
        return m_inner.LoadAtlasAsync(name, std::move(callback), priority);
    }
    IResLoader* LoadAssetAsync(const std::string& name, const Type& type, LoadedCallback callback,
                               LoadPriority priority) override {
        return m_inner.LoadAssetAsync(name, type, std::move(callback), priority);
    }
    IResLoader* LoadSceneAsync(const std::string& name, LoadedCallback callback, LoadPriority priority,
                               SceneLoadMode mode) override {
        return m_inner.LoadSceneAsync(name, std::move(callback), priority, mode);
    }
    IResLoader* PreloadAsync(const std::string& name, Action<> callback, bool isUI) override {
        return m_inner.PreloadAsync(name, std::move(callback), isUI);
    }
    void DebugLog() override { m_inner.DebugLog(); }

private:
    ZoEngine::IProjectResource& m_inner;
};

}  // namespace velk::test
