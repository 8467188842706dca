#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/function_ref.h"

namespace velk {

/// One part of a multipart form; a file when it has a `fileName`.
struct FormPart {
    std::string name;
    std::string content;
    std::string fileName;
};

struct HttpRequest {
    enum class Method { Get, Head, Post };

    /// Only http and https are spoken.
    std::string url;
    Method method = Method::Get;
    std::vector<std::pair<std::string, std::string>> headers;

    /// What a POST sends: the form when it has parts, else the body.
    std::string body;
    std::vector<FormPart> form;

    /// Above 0, asks for the bytes from this one on.
    std::int64_t rangeFrom = 0;
    /// Offers gzip and deflate, and decodes them.
    bool acceptCompressed = false;
    bool followRedirects = false;
    /// For the whole exchange; 0 for no limit.
    int timeoutMs = 0;
    /// Gives up after so long without a byte.
    int stallSeconds = 30;
};

struct HttpHead {
    int status = 0;
    /// As announced, so of the encoded body. Empty when the server states none.
    std::optional<std::int64_t> contentLength;
    /// Where the body of a 206 begins in the whole.
    std::optional<std::int64_t> rangeStart;
};

struct HttpResponse : HttpHead {
    std::string body;
};

/// The exchange broke off, or never began. A status, even 404 or 500, is an answer and not this.
class HttpException : public IOException {
public:
    enum class Reason { Connection, TimedOut, Aborted, BadData };

    HttpException(std::string message, Reason why) : IOException(std::move(message)), reason(why) {}

    Reason reason;
};

/// Blocking HTTP for workers, with certificates verified. `stop` aborts an exchange at once, from any thread.
struct Http {
    static constexpr std::size_t MAX_BODY_IN_MEMORY = 256 << 20;

    static HttpResponse Fetch(const HttpRequest& request, const std::stop_token& stop = {});

    /// Calls `onHead` once and then `onData` for each piece of the body. What they throw ends the exchange and
    /// reaches the caller.
    static void Stream(const HttpRequest& request, FunctionRef<void(const HttpHead&)> onHead,
                       FunctionRef<void(ByteView)> onData, const std::stop_token& stop = {});
};

}  // namespace velk
