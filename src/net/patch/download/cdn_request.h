#pragma once

#include "runtime/http/http.h"

namespace velk {

/// How files are asked of a CDN. Redirects are not followed.
struct CdnRequest {
    static HttpRequest Head(std::string url);
    static HttpRequest Get(std::string url, std::int64_t fromByte = 0);

    static bool IsErrorCode(int statusCode) { return statusCode != 200 && statusCode != 206; }
    /// An `IOException` that names the status.
    [[noreturn]] static void ThrowStatus(int statusCode);
};

}  // namespace velk
