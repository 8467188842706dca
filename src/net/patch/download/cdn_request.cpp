#include "net/patch/download/cdn_request.h"

#include "base/text/format.h"

namespace velk {
namespace {

constexpr int HEAD_TIMEOUT_MS = 5000;

std::string StatusName(int statusCode) {
    static constexpr std::pair<int, const char*> NAMES[] = {
        {100, "Continue"},          {101, "SwitchingProtocols"}, {200, "OK"},
        {201, "Created"},           {202, "Accepted"},           {203, "NonAuthoritativeInformation"},
        {204, "NoContent"},         {205, "ResetContent"},       {206, "PartialContent"},
        {300, "MultipleChoices"},   {301, "MovedPermanently"},   {302, "Found"},
        {303, "SeeOther"},          {304, "NotModified"},        {305, "UseProxy"},
        {307, "TemporaryRedirect"}, {308, "PermanentRedirect"}};
    for (const auto& [code, name] : NAMES)
        if (code == statusCode)
            return name;
    return ToText(statusCode);
}

}  // namespace

HttpRequest CdnRequest::Head(std::string url) {
    return {.url = std::move(url), .method = HttpRequest::Method::Head, .timeoutMs = HEAD_TIMEOUT_MS};
}

HttpRequest CdnRequest::Get(std::string url, std::int64_t fromByte) {
    return {.url = std::move(url), .rangeFrom = fromByte, .acceptCompressed = true};
}

void CdnRequest::ThrowStatus(int statusCode) {
    if (statusCode >= 400)
        throw IOException(Format("The server answered with the error {0}.", statusCode));
    throw IOException(Format("HttpWebRequest StatusCode {0}", StatusName(statusCode)));
}

}  // namespace velk
