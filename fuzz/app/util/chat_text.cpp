/*
 * Runs the chat-text helpers on arbitrary text and checks that a limited string is still a prefix
 * of it.
 */
#include "app/util/string_util.h"
#include "fuzz/support/target.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    const std::string_view text = AsText(input);
    // The literal's size counts its terminating zero, so less 1 it is the 5 marker characters that
    // surround the message.
    if (const auto message = StringUtil::ParseVoiceMessage(text, 1000))
        fuzz::Expect(message->at("text").size() + std::size("[[|]]") - 1 <= text.size());
    fuzz::Expect(text.starts_with(StringUtil::LimitStringByByte(text, 7)));
    StringUtil::LimitNumberString(text, 1, 99);
    StringUtil::ReplaceNum(text, 1, "x");
    StringUtil::AddKMSeparator(text);
    StringUtil::HexToColor(text);
}

}  // namespace velk
