#include "base/text/url.h"

#include "base/text/format.h"
#include "base/text/strings.h"

namespace velk {

std::optional<Url> Url::Parse(std::string_view text) {
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == 0 || schemeEnd == text.npos)
        return std::nullopt;
    const std::string scheme = ToLower(text.substr(0, schemeEnd));

    std::string_view host = text.substr(schemeEnd + 3);
    host = host.substr(0, host.find_first_of("/?#"));
    host.remove_prefix(host.rfind('@') + 1);
    host = host.substr(0, host.starts_with('[') ? host.find(']') + 1 : host.find(':'));
    if (host.empty() || scheme.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") != scheme.npos)
        return std::nullopt;
    return Url{scheme, ToLower(host)};
}

bool Url::IsWeb(std::string_view text) {
    const std::optional<Url> url = Parse(text);
    return url && (url->scheme == "http" || url->scheme == "https");
}

std::string Url::Encode(std::string_view text) {
    constexpr std::string_view KEPT = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!*()";
    std::string encoded;
    for (const char letter : text) {
        if (KEPT.find(letter) != KEPT.npos)
            encoded += letter;
        else
            encoded += letter == ' ' ? "+" : '%' + ToText(static_cast<std::uint8_t>(letter), "X2");
    }
    return encoded;
}

}  // namespace velk
