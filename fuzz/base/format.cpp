/*
 * Checks a UTF-16 round trip against the ToValidUtf8 form, then uses the input itself as a format
 * string.
 */
#include "base/text/format.h"

#include "base/text/utf.h"
#include "fuzz/support/target.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    const std::string_view text = AsText(input);
    fuzz::Expect(ToUtf8(ToUtf16(text)) == ToValidUtf8(text));
    Format(text, INT64_MIN, 1e308, -0.001f, text, true, std::uint8_t{200});
}

}  // namespace velk
