/*
 * Round-trips the input through Base64, then gives it raw to the decoder and the string stream,
 * and loads it as preferences from a temporary folder.
 */
#include "app/storage/game_prefs.h"

#include "app/storage/streams/base64_util.h"
#include "app/storage/streams/stream_tool.h"
#include "fuzz/support/target.h"
#include "runtime/system/application.h"
#include "tests/support/temp_folder.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    static const test::TempFolder folder;
    Application::DataFolder = folder.Path();
    const std::string encoded = Base64Util::Encode(input);
    fuzz::Expect(std::ranges::equal(Base64Util::Decode(encoded), input));
    Log::Guard([&] { Base64Util::Decode(AsText(input)); });
    Log::Guard([&] { StreamTool(Bytes(input.begin(), input.end())).ReadStrings(); });

    // File "0" holds the raw input for the first load and its valid Base64 form for the second.
    for (const std::string_view content : {AsText(input), std::string_view(encoded)}) {
        folder.Write("0", content);
        Log::Guard([] { GamePrefs(""); });
    }
}

}  // namespace velk
