#pragma once

#include <optional>
#include <string>

#include "runtime/scene/component.h"

namespace velk::ZoEGame {

/// One GET whose answer must look like JSON, tried up to four times a second apart. `Main::LoadWebFile` makes it, and
/// it destroys itself when it ends. `Events::Net::OnConnectFailed` and `OnStopHttp` cancel every task, silently.
class WebTask final : public Component {
public:
    static constexpr int maxTimes = 3;

    /// Without an `errorCallback`, the player is asked whether to try again and the task waits for `resetDownload`.
    void Init(std::string url, Action<const std::string&> callback, Action<> errorCallback);
    /// Begins a fresh round of tries.
    void resetDownload();
    /// Cancels the task.
    void OnConnectFailed();

private:
    void OnEnable() override;
    void OnDisable() override;

    void nextRequest();
    void loadCallback(bool success, const std::optional<std::string>& data);
    void ReportFailure();
    void showLoadingDialog();
    void showDialog();
    Action<> RetryAction();

    int curTimes = 0;
    /// Empty once the task has ended.
    std::string webUrl;
    Action<const std::string&> okCallback;
    Action<> failedCallback;
};

}  // namespace velk::ZoEGame
