/*
 * Adds the "bank" command, which parses a text description, loads the sounds it names through a
 * callback, and writes the encoded bank.
 */
#include <cstdio>

#include "base/io/file.h"
#include "base/io/path.h"
#include "cli/pack/command.h"
#include "runtime/audio/bank_file.h"
#include "runtime/audio/bank_text.h"

namespace velk::pack {
namespace {

void Run(const Arguments& arguments) {
    const std::string& description = arguments.at("description");
    const std::string folder = Path::Folder(description);
    // Sound names come from the text: each stays inside the description's folder.
    const BankContents bank = BankText::Parse(File::ReadText(description), [&folder](const std::string& name) {
        return File::ReadBytes(Path::JoinSafely(folder, name));
    });
    const Bytes file = BankFile::Encode(bank);
    // The bank is complete in memory by now, so an exception while parsing, reading a sound or
    // encoding leaves an earlier output file untouched.
    File::Replace(arguments.at("output"), file);
    std::printf("%s: %zu events, %zu sounds, %zu bytes\n", bank.name.c_str(), bank.events.size(), bank.sounds.size(),
                file.size());
}

// The variable exists for its initialiser, which adds the command before main looks at the
// arguments.
[[maybe_unused]] const bool ADDED = AddCommand({
    .name = "bank",
    .summary = "Build a sound bank from its text description and the sound files that it names",
    .parameters = {{"description", "The bank's text; sound files are named relative to its folder"},
                   {"output", "The bank file to write, such as UI.bank"}},
    .run = Run,
});

}  // namespace
}  // namespace velk::pack
