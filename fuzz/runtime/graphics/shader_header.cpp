#include "fuzz/support/target.h"
#include "runtime/graphics/resources/shader.h"

namespace velk {

// A shader's header lines come from content: whatever they hold, reading them gives a shader or a `FormatException`.
VELK_FUZZ_TARGET(input) {
    try {
        const Shader shader("fuzzed", std::string(AsText(input)));
        fuzz::Expect(!shader.Passes().empty());
    } catch (const FormatException&) {
    } catch (const Exception&) {
        fuzz::Expect(false);
    }
}

}  // namespace velk
