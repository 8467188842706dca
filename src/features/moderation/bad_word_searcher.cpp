/*
 * Searches a text for listed words by running one automaton per table over its UTF-16 units.
 * `Scan` does the walking and reports each state where words end; the public searches differ in
 * what their callback does with a hit and whether it stops the walk. The units and states are
 * members, so a callback must not start another search on the same searcher.
 */
#include "features/moderation/bad_word_searcher.h"

#include "base/immortal.h"
#include "base/text/format.h"
#include "base/text/utf.h"
#include "runtime/system/log.h"

namespace velk::ZoEGame {
namespace {

using Table = BadWordAssetObject::Data;

constexpr std::int64_t ROOT = 0;

/// The words that end at one unit of the text, in one table.
struct Hit {
    // Both references point into the data set, so a callback copies what it wants to keep.
    const Table& table;
    const std::vector<int>& words;
    std::size_t lastUnit;

    const std::string& Longest() const { return At(table.Keywords, At(words, 0)); }
};

/// Failure edges were copied into the states, all but those of the root, so two probes are always enough.
std::int64_t Step(const Table& table, std::int64_t state, char16_t unit) {
    const std::int64_t code = At(table.Dict, unit) & 0xFFFF;
    // A unit that occurs in no word of the table ends every partial match, so the walk starts
    // again from the root.
    if (code == 0)
        return ROOT;
    for (const std::int64_t from : {state, ROOT})
        if (const std::int64_t slot = At(table.Next, from) + code; At(table.Keys, slot) == code)
            return slot;
    return ROOT;
}

}  // namespace

/// Walks the text once with every table, and stops, giving true, when `onHit` does. `onHit` may overwrite the units
/// up to the one that it is told of.
template <class OnHit>
bool BadWordSearcher::Scan(std::string_view text, OnHit onHit) {
    // Comes before the test for a data set because `Replace` turns `m_units` back into text even
    // when nothing was searched.
    ToUtf16(text, m_units);
    if (!dataSet)
        return false;
    const std::vector<Table>& tables = dataSet->Datas;
    // One state per table, all back at the root, so no match runs on from the previous text.
    m_states.assign(tables.size(), ROOT);

    for (std::size_t i = 0; i < m_units.size(); ++i) {
        // A copy, since the callback for one table may mask this very unit before the next table
        // reads it.
        const char16_t unit = m_units[i];
        std::int64_t* state = m_states.data();
        for (const Table& table : tables) {
            const std::int64_t slot = *state = Step(table, *state, unit);
            ++state;
            // An entry of 0 means that no word ends here. The root is skipped without a lookup.
            if (const int entry = slot == ROOT ? 0 : At(table.Check, slot); entry > 0)
                if (onHit(Hit{table, At(table.Guides, entry).guides, i}))
                    return true;
        }
    }
    return false;
}

bool BadWordSearcher::ContainsAny(std::string_view text) {
    return Scan(text, [](const Hit&) { return true; });
}

std::string BadWordSearcher::FindFirst(std::string_view text) {
    std::string first;
    Scan(text, [&](const Hit& hit) {
        first = hit.Longest();
        return true;
    });
    return first;
}

std::vector<std::string> BadWordSearcher::FindAll(std::string_view text) {
    std::vector<std::string> found;
    Scan(text, [&](const Hit& hit) {
        // Several words can end at the same unit, and a word found in two tables is listed twice.
        for (const int word : hit.words)
            found.push_back(At(hit.table.Keywords, word));
        return false;
    });
    return found;
}

std::string BadWordSearcher::Replace(std::string_view text, char16_t replaceChar) {
    Scan(text, [&](const Hit& hit) {
        const auto end = static_cast<long long>(hit.lastUnit) + 1;
        // Masking the longest word also covers the shorter ones that end here. A word of 3 units
        // ending at unit 7 gives end 8 and masks units 5, 6 and 7. A character made of two UTF-16
        // units becomes two mask characters.
        for (long long unit = end - static_cast<long long>(Utf16Length(hit.Longest())); unit < end; ++unit)
            At(m_units, unit) = replaceChar;
        return false;
    });
    return ToUtf8(m_units);
}

BadWordSearcher& BadWordHelper::searcher() {
    static Immortal<BadWordSearcher> searcher;
    return *searcher;
}

bool BadWordHelper::OnInput(std::string_view str, std::string& replace) {
    const bool found = searcher().ContainsAny(str);
    replace = found ? searcher().Replace(str, u'*') : "";
    return found;
}

void BadWordHelper::OnInput(std::string_view configName, int configIndex, std::string_view fieldName,
                            std::string_view field) {
    // The masked text is used for the log message alone; the configuration field is not changed.
    if (std::string masked; OnInput(field, masked))
        Log::Error(Format("{0}[{1}].{2}\t{3}\t=>\t{4}", configName, configIndex, fieldName, field, masked));
}

}  // namespace velk::ZoEGame
