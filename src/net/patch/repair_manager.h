#pragma once

#include <optional>

#include "net/patch/lists/download_file.h"
#include "runtime/scene/component.h"

namespace velk {

/// Checks the patched files, deletes the wrong ones and takes them and the missing ones off the lists. It fetches
/// nothing: it puts the stored version back to the package's, so that the next start's update does.
class RepairManager final : public Component {
public:
    enum class ERepairType { None, RepairCheck, Finish };

    /// Begins once no resource is loading. `callback` runs half a second after the last file.
    void Init(Action<> callback);

    void ReadLocalFileList();
    static void ParseFileList(std::string_view text, DownloadFileMap& map);
    /// Rewrites all three local lists, once the first has been read.
    void SaveLocalFileList() const;
    void OnRepairDownloadTemp() const;
    void OnRepairBackDownloadTemp() const;

private:
    static constexpr float END_TEXT_SECONDS = 0.5f;

    void OnUpdate() override;
    void RepairCheck();
    Routine ThreadRepair();
    void RepairFinish();

    ERepairType repairStatus = ERepairType::None;
    Action<> finishCallback;
    std::optional<DownloadFileMap> localFileList;
    float repairTime = END_TEXT_SECONDS;
};

}  // namespace velk
