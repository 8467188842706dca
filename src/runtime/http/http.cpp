/*
 * Carries out one blocking HTTP exchange through libcurl and passes the answer to callbacks as it
 * arrives. `Stream` builds an `Exchange`, whose constructor sets the options and whose `Run`
 * drives the transfer on the calling thread. Curl hands each piece of the body to `Receive`, which
 * announces the head before the first one. What a callback throws is stored there and rethrown by
 * `Run`. `Fetch` is `Stream` with callbacks that collect the answer in memory.
 */
#include "runtime/http/http.h"

#include <curl/curl.h>

#include <memory>
#include <utility>

#include "base/text/format.h"
#include "base/text/parse.h"
#include "base/text/strings.h"
#include "base/text/url.h"

namespace velk {
namespace {

using Reason = HttpException::Reason;

constexpr long RECEIVE_BUFFER_SIZE = 256 * 1024;
constexpr long MAX_REDIRECTS = 8;
constexpr int POLL_MS = 1000;

template <class T, auto FREE>
struct Freer {
    void operator()(T* object) const { FREE(object); }
};

template <class T, auto FREE>
using Owned = std::unique_ptr<T, Freer<T, FREE>>;

// Curl gives this one code for the connect timeout, a stalled transfer and the limit on the whole
// exchange alike.
Reason ReasonOf(CURLcode code) {
    if (code == CURLE_OPERATION_TIMEDOUT)
        return Reason::TimedOut;
    return code == CURLE_BAD_CONTENT_ENCODING ? Reason::BadData : Reason::Connection;
}

// Good for one `Run`. Curl keeps `this` and a pointer to the request's body, so the request has to
// outlive the exchange.
class Exchange {
public:
    Exchange(const HttpRequest& request, FunctionRef<void(const HttpHead&)> onHead, FunctionRef<void(ByteView)> onData)
        : m_onHead(onHead), m_onData(onData) {
        Configure(request);
        AddHeaders(request);
        if (request.method == HttpRequest::Method::Post)
            AddBody(request);
    }

    // The easy handle has to leave the multi handle before either is freed, also when `Run` threw
    // halfway through a transfer.
    ~Exchange() { curl_multi_remove_handle(m_multi.get(), m_easy.get()); }

    // Through the multi interface, because only its wait can be woken from another thread.
    void Run(const std::stop_token& stop) {
        curl_multi_add_handle(m_multi.get(), m_easy.get());
        // If the stop came earlier, this calls the wakeup at once and the loop throws before any
        // transfer. Its destructor waits for a wakeup under way on another thread, so the multi
        // handle is not used after `Run`.
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(m_multi.get()); });
        for (int running = 1; running;) {
            if (stop.stop_requested())
                throw HttpException("The request was aborted.", Reason::Aborted);
            if (curl_multi_perform(m_multi.get(), &running) != CURLM_OK)
                break;
            // Returns early for socket activity, for curl's own timers or for the wakeup. A wakeup
            // sent just before the wait is not lost: it ends the next one.
            if (running)
                curl_multi_poll(m_multi.get(), nullptr, 0, POLL_MS, nullptr);
        }
        // Ahead of curl's result, which would only say that writing failed and would hide the
        // cause.
        if (m_handlerError)
            std::rethrow_exception(m_handlerError);

        int queued = 0;
        const CURLMsg* end = curl_multi_info_read(m_multi.get(), &queued);
        // No message means that the loop broke off before the transfer finished, which counts as a
        // failure too.
        if (const CURLcode code = end ? end->data.result : CURLE_FAILED_INIT; code != CURLE_OK)
            throw HttpException(curl_easy_strerror(code), ReasonOf(code));
        // An answer without a body, as to a HEAD, never reaches `Receive`, so its head is
        // announced here. Otherwise this does nothing.
        AnnounceHead();
    }

private:
    // `curl_easy_setopt` is variadic and converts nothing, so `T` has to be the very type that the
    // option expects. Hence the `long{...}` around ints and bools below.
    template <class T>
    void Set(CURLoption option, T value) {
        if (const CURLcode code = curl_easy_setopt(m_easy.get(), option, value); code != CURLE_OK)
            throw HttpException(curl_easy_strerror(code), Reason::Connection);
    }

    void Configure(const HttpRequest& request) {
        if (!Url::IsWeb(request.url))
            throw HttpException("The address is neither http nor https.", Reason::Connection);
        // Curl copies string options, so a temporary will do here and for the range.
        Set(CURLOPT_URL, ReplaceAll(request.url, " ", "%20").c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, long{request.followRedirects});
        Set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        Set(CURLOPT_NOBODY, long{request.method == HttpRequest::Method::Head});
        // Keeps curl from using signals for its timeouts, which does not go with several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_TIMEOUT_MS, long{request.timeoutMs});
        Set(CURLOPT_CONNECTTIMEOUT, long{request.stallSeconds});
        // Together with the next option: below 1 byte a second for `stallSeconds`, the transfer
        // times out. A slow but steady download goes on.
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, long{request.stallSeconds});
        Set(CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_SIZE);
        Set(CURLOPT_WRITEFUNCTION, &Exchange::Receive);
        Set(CURLOPT_WRITEDATA, this);
        if (request.rangeFrom > 0)
            Set(CURLOPT_RANGE, Format("{0}-", request.rangeFrom).c_str());
        // Curl decodes before it calls `Receive`, so the pieces can add up to more than the
        // announced `Content-Length`.
        if (request.acceptCompressed)
            Set(CURLOPT_ACCEPT_ENCODING, "gzip,deflate");
    }

    void AddHeaders(const HttpRequest& request) {
        // Otherwise a large POST first waits for a "100 Continue" that many servers never send.
        m_headers.reset(curl_slist_append(nullptr, "Expect:"));
        for (const auto& [name, value] : request.headers) {
            const std::string line = name + ": " + value;
            // A line break would end this header and begin another.
            if (line.find_first_of("\r\n") != line.npos)
                throw ArgumentException("A header may not hold a line break.", "request");
            // The list already holds "Expect:", so appending leaves its head, which `m_headers`
            // owns, in place.
            curl_slist_append(m_headers.get(), line.c_str());
        }
        Set(CURLOPT_HTTPHEADER, m_headers.get());
    }

    void AddBody(const HttpRequest& request) {
        if (request.form.empty()) {
            // The size is stated because the body may hold zero bytes, where curl would otherwise
            // stop. The data itself is not copied.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            return Set(CURLOPT_POSTFIELDS, request.body.data());
        }
        m_form.reset(curl_mime_init(m_easy.get()));
        for (const FormPart& source : request.form) {
            curl_mimepart* part = curl_mime_addpart(m_form.get());
            curl_mime_name(part, source.name.c_str());
            curl_mime_data(part, source.content.data(), source.content.size());
            if (!source.fileName.empty())
                curl_mime_filename(part, source.fileName.c_str());
        }
        Set(CURLOPT_MIMEPOST, m_form.get());
    }

    // Looks in the last answer of a redirect chain (-1). The view points into curl's memory, so it
    // is parsed at once and not kept.
    std::optional<std::string_view> Header(const char* name) const {
        curl_header* header = nullptr;
        if (curl_easy_header(m_easy.get(), name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK)
            return std::nullopt;
        return header->value;
    }

    // Marked as announced before the callback runs, so that it is called once even if it throws.
    void AnnounceHead() {
        if (std::exchange(m_announced, true))
            return;
        long status = 0;
        curl_easy_getinfo(m_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        HttpHead head{static_cast<int>(status), TryParse<std::int64_t>(Header("Content-Length").value_or(""))};
        // "bytes 100-199/200"
        if (const auto words = Split(Header("Content-Range").value_or(""), " -"); words.size() > 1)
            head.rangeStart = TryParse<std::int64_t>(words[1]);
        m_onHead(head);
    }

    // Curl always passes 1 as the element size, so `count` is the number of bytes.
    static std::size_t Receive(char* data, std::size_t, std::size_t count, void* self) {
        auto& exchange = *static_cast<Exchange*>(self);
        try {
            exchange.AnnounceHead();
            exchange.m_onData(AsBytes({data, count}));
            return count;
        } catch (...) {
            // An exception must not pass through curl's C code. It is kept for `Run`, and the
            // error value makes curl end the transfer.
            exchange.m_handlerError = std::current_exception();
            return CURL_WRITEFUNC_ERROR;
        }
    }

    FunctionRef<void(const HttpHead&)> m_onHead;
    FunctionRef<void(ByteView)> m_onData;
    // The headers and the form are declared before the easy handle and so freed after it, since it
    // refers to them.
    Owned<curl_slist, curl_slist_free_all> m_headers;
    Owned<curl_mime, curl_mime_free> m_form;
    Owned<CURLM, curl_multi_cleanup> m_multi{curl_multi_init()};
    Owned<CURL, curl_easy_cleanup> m_easy{curl_easy_init()};
    bool m_announced = false;
    std::exception_ptr m_handlerError;
};

}  // namespace

void Http::Stream(const HttpRequest& request, FunctionRef<void(const HttpHead&)> onHead,
                  FunctionRef<void(ByteView)> onData, const std::stop_token& stop) {
    // A function's static is initialised once even when several workers arrive together; the
    // others wait for the first.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    Exchange(request, onHead, onData).Run(stop);
}

HttpResponse Http::Fetch(const HttpRequest& request, const std::stop_token& stop) {
    HttpResponse response;
    // Assigns only the `HttpHead` part of the response and leaves the body alone.
    const auto keepHead = [&](const HttpHead& head) { static_cast<HttpHead&>(response) = head; };
    const auto keepData = [&](ByteView piece) {
        // Counts decoded bytes, so a small compressed answer can't swell past the limit. The
        // exception travels through `Receive` and `Run` to the caller.
        if (response.body.size() + piece.size() > MAX_BODY_IN_MEMORY)
            throw HttpException("The answer is too large.", Reason::BadData);
        response.body += AsText(piece);
    };
    Stream(request, keepHead, keepData, stop);
    return response;
}

}  // namespace velk
