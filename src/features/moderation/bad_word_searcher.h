#pragma once

#include "features/moderation/bad_word_asset_object.h"

namespace velk::ZoEGame {

/// Finds the words of a compiled list in a text, with one step for each 16-bit unit and table. Bytes that are not
/// valid UTF-8 count as U+FFFD. A damaged table throws `IndexOutOfRangeException`. Main thread only.
class BadWordSearcher {
public:
    /// Without a data set, nothing is ever found.
    void Attach(Ref<BadWordAssetObject> words) { dataSet = std::move(words); }
    bool InitedFinish() const { return static_cast<bool>(dataSet); }
    void OnInit() {}

    bool ContainsAny(std::string_view text);
    /// The longest of the words that end first, in the first table that has one; empty when there is none.
    std::string FindFirst(std::string_view text);
    /// Every occurrence, in the order they end.
    std::vector<std::string> FindAll(std::string_view text);
    /// Masks each 16-bit unit of every occurrence.
    std::string Replace(std::string_view text, char16_t replaceChar);

private:
    template <class OnHit>
    bool Scan(std::string_view text, OnHit onHit);

    Ref<BadWordAssetObject> dataSet;
    // Kept between searches only for their memory.
    std::u16string m_units;
    std::vector<std::int64_t> m_states;
};

/// The game's one searcher, which masks with '*'.
struct BadWordHelper {
    /// The game attaches its word list here.
    static BadWordSearcher& searcher();

    /// Whether `str` has a word. `replace` becomes its masked form if so, and empty if not.
    static bool OnInput(std::string_view str, std::string& replace);
    /// Logs an error when a text of a configuration table has a word.
    static void OnInput(std::string_view configName, int configIndex, std::string_view fieldName,
                        std::string_view field);
};

}  // namespace velk::ZoEGame
