#pragma once

#include "features/moderation/moderation_records.h"
#include "runtime/scene/routine.h"

namespace velk {

/// The client of the remote moderation service. Only the hot-update code starts its routines. Main thread only.
class GreenSDKImpl {
public:
    static GreenSDKImpl& Instance();

    void SDKInit() {}

    /// Asks the service and raises `Events::BadWord::CheckResult` with its verdict, or with action 1 when it can't be
    /// reached within a second. `result` comes back in the verdict.
    Routine SDKPost(InputAskArgs request, int result);
    /// Calls `success` with the reply's text or `failure` with an error text. A status that is neither 200 nor an
    /// error calls neither.
    Routine HttpPost(std::string url, std::string json, Action<const std::string&> success,
                     Action<const std::string&> failure);
    /// Raises the verdict. Always true.
    bool SDKPostCB(const InputAskArgs& request, int result, const GreenTextReplyArgs* reply);

    /// At first on the host of the setting "moderation.host". The service speaks only plain HTTP.
    std::string s_AskUrl;

private:
    GreenSDKImpl();
};

}  // namespace velk
