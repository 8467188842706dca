/*
 * Formats a token with its kind, text and position for messages.
 */
#include "app/util/manifest/manifest_token.h"

#include "base/text/format.h"

namespace velk {

std::string ManifestToken::ToString() const {
    // In the order of `ManifestTokenTypes`, whose value is the index: `EOF_` is 7.
    constexpr std::string_view KINDS[] = {"String",  "Node",  "PropertyBegin", "PropertyEnd", "EOL",
                                          "Tabstop", "Comma", "EOF",           "ValueBegin"};
    return Format("[{0}]{1}(Line:{2} Column:{3})", KINDS[static_cast<int>(Type())], Text, LineNumber, ColumnNumber);
}

}  // namespace velk
