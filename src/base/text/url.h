#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velk {

/// The leading parts of an absolute address, in lower case.
struct Url {
    std::string scheme;
    std::string host;

    /// Empty unless `text` has the form scheme://host...
    static std::optional<Url> Parse(std::string_view text);
    /// Whether it is an http or https address.
    static bool IsWeb(std::string_view text);
    /// As for a form: letters, digits and -_.!*() stay, a blank gives '+', any other byte %XX.
    static std::string Encode(std::string_view text);
};

}  // namespace velk
