/*
 * Parses the input as bank text, using each sound's name as its content, and requires a named
 * bank.
 */
#include "runtime/audio/bank_text.h"

#include "fuzz/support/target.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    const BankContents bank = BankText::Parse(AsText(input), [](const std::string& name) {
        const ByteView sound = AsBytes(name);
        return Bytes(sound.begin(), sound.end());
    });
    fuzz::Expect(!bank.name.empty());
}

}  // namespace velk
