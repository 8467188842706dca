#include "features/moderation/jd.h"
#include "features/moderation/moderation_records.h"
#include "fuzz/support/target.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    try {
        JD<GreenReplyArgs>(AsText(input)).GetJson();
    } catch (const Exception&) {
        // Every reply must end in a verdict.
        std::abort();
    }
}

}  // namespace velk
