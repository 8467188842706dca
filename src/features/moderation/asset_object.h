#pragma once

#include "runtime/assets/asset.h"

namespace velk {

/// A data asset that the game loads by name from the built-in resources.
class AssetObject : public Asset {
public:
    virtual void OnSave() = 0;
    virtual void OnLoad() = 0;
    virtual void OnRelease() = 0;

    /// Empties a list or a map, if there is one.
    template <class Container>
    static void Clear(Container* container) {
        if (container)
            container->clear();
    }
};

/// Loads its asset inside the constructor, and calls its `OnLoad`.
class AssetObjectLoader {
public:
    explicit AssetObjectLoader(std::string assetName);

    /// Empty when there is no such asset.
    const Ref<AssetObject>& GetData() const { return m_assetObject; }

    const std::string AssetName;

private:
    Ref<AssetObject> m_assetObject;
};

}  // namespace velk
