#pragma once

#include <string>

#include "app/modules/module.h"
#include "base/containers/ordered_map.h"
#include "net/patch/download/mt_web_client.h"

namespace velk::ZoEGame {

/// Downloads single files. Main thread only.
class DownloadMod final : public ZoEModule {
public:
    static DownloadMod& Inst();

    /// `callback` runs whether or not the file came: look at `localPath`. Downloads are known by file name alone, so
    /// a request for a name that is under way only waits for it, and its own paths go unused. Without a remote path
    /// the callback runs inside this call.
    void Load(const std::string& remotePath, const std::string& localPath, const Action<>& callback);
    /// Drops every download, without its callbacks.
    void Clear() override;

private:
    struct DownloadInfo;

    void LoadAssetCallback(const std::string& fileName, NotifyConstState state, const std::string& error);

    MtWebClient webClient;
    OrderedMap<std::string, DownloadInfo*> downloadMap;
};

}  // namespace velk::ZoEGame
