#pragma once

#include <string>
#include <unordered_map>

#include "app/modules/module.h"
#include "base/delegate.h"

namespace velk::ZoEGame {

/// Preloads that their users share and count, by asset name. They outlast changes of the game state.
class AssetMod final : public ZoEModule {
public:
    static AssetMod& Inst();

    /// `callback`, which may be empty, runs once the asset is there: inside this call if it is already.
    void AddPreload(const std::string& assetName, const Action<>& callback, bool isUI);
    /// Undoes one `AddPreload`; the last gives the asset back.
    void RemovePreload(const std::string& assetName, const Action<>& callback);

    /// The same for the asset of a `ConfModel` row, and those of its parts. Missing rows are passed over.
    void PreloadModel(int modelSn, bool isPreloadPart);
    void RemovePreloadModel(int modelSn, bool isPreloadPart);

private:
    class PreloadInfo;

    std::unordered_map<std::string, PreloadInfo*> preloadMap;
};

}  // namespace velk::ZoEGame
