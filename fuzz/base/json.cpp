/*
 * Writes the parsed input as JSON, which must then parse without an exception and write back
 * identically.
 */
#include "base/json/json.h"

#include "fuzz/support/target.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    const std::string written = Json::Parse(AsText(input)).ToJson();
    try {
        fuzz::Expect(Json::Parse(written).ToJson() == written);
    } catch (const Exception&) {
        fuzz::Expect(false);
    }
}

}  // namespace velk
