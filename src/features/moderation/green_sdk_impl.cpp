/*
 * Sends a text to the moderation service and reports the outcome as an event. `SDKPost` builds the
 * signed request and waits for `HttpPost`, which calls one of two callbacks; both end in
 * `SDKPostCB`, where a null reply stands for a failed request.
 */
#include "features/moderation/green_sdk_impl.h"

#include "app/events/moderation.h"
#include "base/text/format.h"
#include "features/moderation/jd.h"
#include "runtime/http/web_request.h"
#include "runtime/system/settings.h"

namespace velk {
namespace {

constexpr int TIMEOUT_MS = 1000;

}  // namespace

// The setting is read once, when the instance is first asked for; a later change of address has to
// go into `s_AskUrl`.
GreenSDKImpl::GreenSDKImpl()
    : s_AskUrl(Format("http://{0}:8080/v2/text", Settings::Get("moderation.host", "moderation.example.com"))) {}

GreenSDKImpl& GreenSDKImpl::Instance() {
    static GreenSDKImpl instance;
    return instance;
}

Routine GreenSDKImpl::SDKPost(InputAskArgs request, int result) {
    // Making the record also stamps the time and computes the signature, so each request gets its
    // own.
    const JD<GreenTextAskArgs> ask;
    ask.Data->SetData(request);

    const Action<const std::string&> onSuccess = [&](const std::string& reply) {
        // The pointer leads into a temporary that lives until the end of this statement, so the
        // verdict must copy what it needs during the call. A reply that can't be parsed still
        // arrives as a record of defaults, not as null.
        SDKPostCB(request, result, &JD<GreenReplyArgs>(reply).Data->result);
    };
    const Action<const std::string&> onFailure = [&](const std::string&) { SDKPostCB(request, result, nullptr); };
    Routine post = HttpPost(s_AskUrl, ask.GetJson(), onSuccess, onFailure);
    // The callbacks refer to `request` and `result` in this routine's frame, so it has to wait
    // until the post is over.
    co_await post;
}

// The strings and callbacks are taken by value, so the routine owns them while it is suspended.
Routine GreenSDKImpl::HttpPost(std::string url, std::string json, Action<const std::string&> success,
                               Action<const std::string&> failure) {
    const auto request = WebRequest::Send({.url = std::move(url),
                                           .method = HttpRequest::Method::Post,
                                           .headers = {{"Content-Type", "application/json"}},
                                           .body = std::move(json),
                                           .timeoutMs = TIMEOUT_MS});
    co_await request->Finished();
    if (request->GetResult() != WebRequest::Result::Success)
        failure(request->Error());
    else if (request->Status() == 200)
        success(request->Text());
}

bool GreenSDKImpl::SDKPostCB(const InputAskArgs& request, int result, const GreenTextReplyArgs* reply) {
    InputReplyArgs verdict;
    verdict.SetData(request, result, reply);
    Events::BadWord::CheckResult.SafeInvoke(verdict);
    return true;
}

}  // namespace velk
