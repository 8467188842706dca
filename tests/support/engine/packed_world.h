#pragma once

#include "base/io/file.h"
#include "engine/core/bundle_map/packed_bundle_map.h"
#include "engine/core/engine_delegate.h"
#include "engine/core/sys_conf.h"
#include "engine/core/zoe_root.h"
#include "runtime/scene/scene_object.h"
#include "runtime/system/application.h"
#include "tests/support/temp_folder.h"

namespace velk::test {

/// Real bundles under a real engine root: write sources to `content`, then `Pack` and `Start`.
class PackedWorld {
public:
    /// Packs `content` into the package folder, and puts the map where it is read at once.
    void Pack() const {
        const std::vector<PackedBundle> bundles = PackContent(content.Path());
        for (const PackedBundle& bundle : bundles)
            File::Replace(Application::PackageFolder + "/" + bundle.name, bundle.file);
        local.Write(ZoEngine::SysConf::BUNDLEMAP_FILE, ZoEngine::Implement::BundleMapOf(bundles));
    }

    void Start(const Action<>& onReady = {}, ZoEngine::ResourceMode mode = ZoEngine::ResourceMode::AssetBundle) {
        ZoEngine::EngineDelegate::GetFolder = [this](int) { return local.Path() + "/"; };
        ZoEngine::EngineDelegate::IsDownloaded = [this](const std::string& bundle) { return !remote.contains(bundle); };
        ZoEngine::ZoERoot::Start(SceneObject::Create("Root"), onReady, mode);
    }

    TempFolder content;
    /// The device's `Resources` folder.
    TempFolder local;
    /// The bundles that still have to be downloaded.
    std::set<std::string> remote;
};

}  // namespace velk::test
