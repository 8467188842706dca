/*
 * Fetches a text through `AssetUtils::Get` and hands it on once it looks like JSON. `Init` and
 * `resetDownload` start a round; the answers arrive in `loadCallback`, which ends the task,
 * schedules another try or reports the failure. `webUrl` doubles as the sign of life: once
 * `OnConnectFailed` has emptied it, late answers and repeated cancels return at once.
 */
#include "net/web/web_task.h"

#include "app/events/net.h"
#include "app/util/asset_utils.h"
#include "app/util/string_util.h"
#include "base/reflection/describe.h"
#include "ui/screens/loading_screen.h"

namespace velk::ZoEGame {
namespace {

constexpr float RETRY_SECONDS = 1;

}  // namespace

VELK_REGISTER_TYPE(WebTask, "ZoEGame.WebTask").Base<Component>();

void WebTask::Init(std::string url, Action<const std::string&> callback, Action<> errorCallback) {
    curTimes = 0;
    webUrl = std::move(url);
    okCallback = std::move(callback);
    failedCallback = std::move(errorCallback);
    nextRequest();
}

void WebTask::resetDownload() {
    curTimes = 0;
    // A retry answered after a cancel has no address left to fetch, so it only takes the indicator
    // away.
    if (webUrl.empty())
        Events::Net::HideLoading.SafeInvoke();
    else
        nextRequest();
}

void WebTask::OnConnectFailed() {
    if (webUrl.empty())
        return;
    webUrl.clear();
    // Drops a retry that `loadCallback` may have scheduled.
    CancelDelayedCalls();
    Destroy(this);
}

void WebTask::OnEnable() {
    Events::Net::OnConnectFailed += {this, &WebTask::OnConnectFailed};
    Events::Net::OnStopHttp += {this, &WebTask::OnConnectFailed};
}

void WebTask::OnDisable() {
    Events::Net::OnConnectFailed -= {this, &WebTask::OnConnectFailed};
    Events::Net::OnStopHttp -= {this, &WebTask::OnConnectFailed};
}

void WebTask::nextRequest() {
    AssetUtils::Get(webUrl, {this, &WebTask::loadCallback});
}

void WebTask::loadCallback(bool success, const std::optional<std::string>& data) {
    if (webUrl.empty())
        return;
    if (success && data && StringUtil::IsJson(*data)) {
        // The task is already ended when the callback runs, so a callback that cancels all tasks
        // changes nothing here.
        OnConnectFailed();
        if (okCallback)
            okCallback(*data);
    } else if (curTimes < maxTimes) {
        // Counts retries, not tries: failures at 0, 1 and 2 each schedule another, and the fourth,
        // at 3, is reported.
        ++curTimes;
        CallAfter(RETRY_SECONDS, {this, &WebTask::nextRequest});
    } else {
        ReportFailure();
    }
}

void WebTask::ReportFailure() {
    if (failedCallback) {
        failedCallback();
        OnConnectFailed();
    } else if (LoadingScreen::Inst) {
        // Both dialogs leave `webUrl` set, because the retry they offer needs it.
        showLoadingDialog();
    } else {
        showDialog();
    }
}

void WebTask::showLoadingDialog() {
    LoadingScreen::ShowWarn(LoadingScreen::GetString(TextId::TIP), LoadingScreen::GetString(TextId::NetworkError),
                            LoadingScreen::GetString(TextId::Confirm), RetryAction());
}

void WebTask::showDialog() {
    Events::Net::OnConnectWebFailed.SafeInvoke(RetryAction());
}

/// The player may answer long after the task was cancelled and freed, and the loading indicator must still go.
Action<> WebTask::RetryAction() {
    return [task = Ref<WebTask>(this)] {
        if (task)
            task->resetDownload();
        else
            Events::Net::HideLoading.SafeInvoke();
    };
}

}  // namespace velk::ZoEGame
