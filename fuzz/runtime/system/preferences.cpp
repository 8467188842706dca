#include "runtime/system/preferences.h"

#include "base/crypto/md5.h"
#include "fuzz/support/target.h"
#include "tests/support/temp_folder.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    static const test::TempFolder folder;
    // Also behind a checksum that matches, or the entries would never be reached.
    const std::string body(AsText(input));
    for (const std::string& content : {body, "VPR1" + std::string(AsText(Md5::Of(input))) + body})
        Preferences(folder.Write("preferences.bin", content)).GetString("a");
}

}  // namespace velk
