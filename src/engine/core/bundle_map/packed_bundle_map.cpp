/*
 * Turns packed bundles into the map's text: each bundle becomes an item line and a record for the
 * binary block, and `ZoEBundleMap::ToString` writes both.
 */
#include "engine/core/bundle_map/packed_bundle_map.h"

#include "base/math/scalar.h"
#include "engine/core/bundle_map/zoe_bundle_map.h"

namespace velk::ZoEngine::Implement {

std::string BundleMapOf(std::span<const PackedBundle> bundles) {
    ZoEBundleMap map;
    std::vector<ZoEBundleInfo> infos;
    for (const PackedBundle& bundle : bundles) {
        ZoEBundleInfo info{.Name = bundle.name, .Size = Math::ToInt(static_cast<double>(bundle.file.size()))};
        for (const std::string& asset : bundle.assets)
            info.Assets.insert(asset);
        // An atlas bundle also lists its sprites as assets, which lets a lookup by sprite name
        // find the bundle.
        if (bundle.name.starts_with(ZoEBundleMap::ATLAS_BUNDLE_PREFIX))
            for (const std::string& sprite : bundle.sprites)
                info.Assets.insert(sprite + ".png");
        for (const std::string& dependency : bundle.dependencies)
            info.Dependencies.insert(dependency);
        // Filled from `info` before that is moved from below.
        map.BundleMap[bundle.name] = {
            .Name = bundle.name, .FinalName = bundle.name, .Size = info.Size, .DependOn = info.Dependencies};
        infos.push_back(std::move(info));
    }
    return map.ToString(infos);
}

}  // namespace velk::ZoEngine::Implement
