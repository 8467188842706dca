/*
 * Runs a fetch on a worker and brings its outcome back to the frame loop. `Send`, `Get` and `Load`
 * each wrap their work in a fetcher for `Start`, which gives it to the worker pool. There
 * `Attempt` turns the answer or the exception into an `Outcome`, and a posted function stores it
 * in the request if that still exists.
 */
#include "runtime/http/web_request.h"

#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "base/text/url.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/application.h"
#include "runtime/system/worker_pool.h"

namespace velk {

std::shared_ptr<WebRequest> WebRequest::Send(HttpRequest request) {
    return Start([request = std::move(request)](const std::stop_token& stop) { return Http::Fetch(request, stop); });
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Send({.url = std::move(url), .acceptCompressed = true, .followRedirects = true});
}

std::shared_ptr<WebRequest> WebRequest::Load(std::string address) {
    if (Url::IsWeb(address))
        return Get(std::move(address));

    constexpr std::string_view FILE_SCHEME = "file://";
    if (address.starts_with(FILE_SCHEME))
        address.erase(0, FILE_SCHEME.size());
    // The made-up status 200 lets `Attempt` count a file that was read as a success.
    return Start([path = Path::Combine(Application::PackageFolder, address)](const std::stop_token&) {
        return HttpResponse{{.status = 200}, std::string(AsText(File::ReadBytes(path)))};
    });
}

std::string WebRequest::Text() const {
    return std::string(WithoutByteOrderMark(m_outcome.response.body));
}

std::shared_ptr<WebRequest> WebRequest::Start(Fetcher fetch) {
    const auto request = std::make_shared<WebRequest>();
    // The job holds the request only weakly, so dropping the last owner runs the destructor, which
    // stops the fetch through the shared stop state.
    WorkerPool::Run([fetch = std::move(fetch), abort = request->m_abort,
                     weak = std::weak_ptr(request)](const std::stop_token& shutdown) mutable {
        // Lets a shutdown of the pool end the fetch as well.
        const std::stop_callback link(shutdown, [&abort] { abort.request_stop(); });
        // `Attempt` runs here on the worker, while the capture is made; only the finished outcome
        // is posted.
        FrameLoop::Post([weak, outcome = Attempt(fetch, abort.get_token())]() mutable {
            if (const auto waiting = weak.lock())
                waiting->m_outcome = std::move(outcome);
        });
    });
    return request;
}

WebRequest::Outcome WebRequest::Attempt(const Fetcher& fetch, const std::stop_token& stop) {
    try {
        HttpResponse response = fetch(stop);
        // A redirect that was not followed, such as 302, is a success too. From 400 up the
        // response is kept, so its body stays readable.
        if (response.status < 400)
            return {Result::Success, "", std::move(response)};
        return {Result::ProtocolError, Format("HTTP status {0}", response.status), std::move(response)};
    } catch (const HttpException& error) {
        // Timeouts and aborts count as connection errors.
        const bool badData = error.reason == HttpException::Reason::BadData;
        return {badData ? Result::DataProcessingError : Result::ConnectionError, error.Message()};
    } catch (...) {
        return {Result::ConnectionError, CurrentException()->Message()};
    }
}

}  // namespace velk
