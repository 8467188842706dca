#pragma once

#include <vector>

#include "features/moderation/asset_object.h"

namespace velk {

/// A compiled word list, as `velk-pack words` writes it.
class BadWordAssetObject final : public AssetObject {
public:
    struct guide {
        /// Indexes into `Keywords`, the longest word first.
        std::vector<int> guides;
    };

    /// An Aho-Corasick automaton as a double-array trie. A state is a slot, and the root is slot 0. The edge from
    /// state p for a character's code t leads to slot `Next[p]` + t, if that slot's key is t.
    struct Data {
        std::vector<std::string> Keywords;
        /// The words that end at a state. Entry 0 is a placeholder.
        std::vector<guide> Guides;
        /// By slot: the code of the edge into it; 0 when it is free.
        std::vector<int> Keys;
        /// By slot: the base of its edges. A state without any shares the root's, 0.
        std::vector<int> Next;
        /// By slot: its entry in `Guides`; 0 when no word ends there.
        std::vector<int> Check;
        /// By 16-bit unit: its code, in the low 16 bits; 0 when no word has it.
        std::vector<int> Dict;
    };

    void OnSave() override {}
    void OnLoad() override {}
    void OnRelease() override {}

    std::vector<Data> Datas;
};

}  // namespace velk
