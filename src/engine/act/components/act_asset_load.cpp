/*
 * Runs one load at a time and gives its loader back, even when the result arrives while the
 * request is still being made.
 */
#include "engine/act/components/act_asset_load.h"

#include "engine/core/zoe_root.h"

namespace velk::ZoEngine::Implement {

void ActAssetLoad::Load(const std::string& name, const Type& type, Action<const Ref<Object>&> arrived,
                        LoadPriority priority) {
    Release();
    // On a fresh object Release makes the counter 1 and this makes it 2; a callback that releases
    // inside the request makes it 3, so the loader just returned is given back, not kept.
    const unsigned generation = ++m_generation;
    IResLoader* const loader = ZoERoot::ResMgr().LoadAssetAsync(
        name, type,
        m_token.Guard([arrived = std::move(arrived)](const std::string&, const Ref<Object>& asset) { arrived(asset); }),
        priority);
    // A callback that came at once may have released this load, or started another.
    if (generation != m_generation) {
        if (loader)
            loader->Release(-1);
        return;
    }
    m_loader = loader;
}

void ActAssetLoad::Release() {
    ++m_generation;
    m_token.Renew();
    // Emptied before the call, so a nested release finds no loader and cannot give it back twice.
    if (IResLoader* const loader = std::exchange(m_loader, nullptr))
        loader->Release(-1);
}

}  // namespace velk::ZoEngine::Implement
