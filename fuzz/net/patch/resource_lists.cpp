/*
 * Reads the same text as a version and as each kind of resource list, expects safe names
 * throughout, and checks that full and checked update lists survive being written and read again.
 */
#include "net/patch/lists/resource_lists.h"

#include "base/io/path.h"
#include "fuzz/support/target.h"
#include "net/patch/update/update_manager.h"

using namespace velk;

namespace {

template <class List>
void ExpectSafeNames(const List& list) {
    for (const auto& entry : list)
        fuzz::Expect(Path::IsSafeName(entry.first));
}

}  // namespace

VELK_FUZZ_TARGET(input) {
    const std::string_view text = AsText(input);
    int version[3] = {};
    UpdateManager::ParseVersion(text, version);

    const DownloadFileMap full = FullList::Parse(text);
    ExpectSafeNames(full);
    // The added line break makes the second parse start with an empty line, which must change
    // neither the entries nor their order.
    fuzz::Expect(std::ranges::equal(FullList::Parse("\n" + FullList::ToText(full)), full));
    ExpectSafeNames(TemporaryList::Parse(text));
    ExpectSafeNames(BackgroundList::Parse(text));
    ExpectSafeNames(UpdateList::Parse(text));

    // Last, since most inputs are no whole list and throw.
    const DownloadFileMap update = UpdateList::ParseChecked(text);
    ExpectSafeNames(update);
    // Equal sizes and a lookup by name compare the two maps whatever their order.
    const DownloadFileMap again = UpdateList::ParseChecked(UpdateList::ToText(update));
    fuzz::Expect(again.size() == update.size());
    for (const auto& [name, file] : update)
        fuzz::Expect(again.GetOrDefault(name) == file);
}
