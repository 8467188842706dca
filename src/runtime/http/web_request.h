#pragma once

#include <memory>

#include "base/delegate.h"
#include "runtime/http/http.h"
#include "runtime/scene/routine.h"

namespace velk {

/// A request that the main thread starts and polls. It runs on a worker and becomes done at the start of a frame.
/// Dropping it aborts it.
///
///     const auto request = WebRequest::Get(url);
///     co_await request->Finished();
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    /// Only http and https, so safe for an address from outside.
    static std::shared_ptr<WebRequest> Send(HttpRequest request);
    /// A GET that follows redirects.
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// For an address of our own making, which may also be a "file://" address or a plain path. A relative path
    /// starts at the package folder.
    static std::shared_ptr<WebRequest> Load(std::string address);

    ~WebRequest() { m_abort.request_stop(); }

    bool IsDone() const { return m_outcome.result != Result::InProgress; }
    /// The request must outlive the wait.
    Wait Finished() const { return Wait::Until({this, &WebRequest::IsDone}); }

    /// A status from 400 up is a `ProtocolError`.
    Result GetResult() const { return m_outcome.result; }
    /// Empty unless it failed.
    const std::string& Error() const { return m_outcome.error; }
    /// 0 when nothing answered.
    int Status() const { return m_outcome.response.status; }
    /// Without a leading byte-order mark.
    std::string Text() const;
    ByteView Body() const { return AsBytes(m_outcome.response.body); }

private:
    struct Outcome {
        Result result = Result::InProgress;
        std::string error;
        HttpResponse response;
    };

    using Fetcher = Delegate<HttpResponse(const std::stop_token&)>;

    static std::shared_ptr<WebRequest> Start(Fetcher fetch);
    static Outcome Attempt(const Fetcher& fetch, const std::stop_token& stop);

    std::stop_source m_abort;
    Outcome m_outcome;
};

}  // namespace velk
