/*
 * Compiles a word list into tables for finding many words in one pass, in the manner of
 * Aho-Corasick. The text is cut into lines, and each batch of lines becomes a table of its own:
 * its UTF-16 units get dense codes, the words form a trie over those codes, failure links and
 * borrowed children are added, and the states are laid out in a double array. Each step relies on
 * the one before it. `MakeWordAsset` then copies the finished tables into an asset.
 */
#include "features/moderation/search_word_creator.h"

#include <algorithm>

#include "base/io/file.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "base/text/utf.h"
#include "features/moderation/search_node.h"
#include "runtime/system/application.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

// Word numbers count from 0 within a table, so they are only valid together with that table's
// `_keywords`.
constexpr std::size_t WORDS_A_TABLE = 10'000;
constexpr std::size_t UNIT_COUNT = 0x10000;
/// What a table is expected to fit into. It is only reported: a larger one compiles too.
constexpr int NOMINAL_SLOT_COUNT = 700'000;

using Words = std::vector<std::u16string>;

/// The words' distinct units, heaviest first.
std::vector<char16_t> UnitsByWeight(const Words& words) {
    // For "ab" and "ba", `a` weighs 1 + 2 = 3, while `b` gets 2 and keeps it as a first letter. A
    // visit leaves at least 1, so a weight of 0 marks a unit not seen yet. Ties stay in order of
    // first appearance.
    std::vector<char16_t> units;
    std::vector<int> weights(UNIT_COUNT);
    for (const std::u16string& word : words) {
        for (std::size_t i = 0; i < word.size(); ++i) {
            int& weight = weights[word[i]];
            if (weight == 0)
                units.push_back(word[i]);
            weight = i == 0 ? std::max(weight, 1) : weight + 2;
        }
    }
    std::ranges::stable_sort(units, std::greater(), [&](char16_t unit) { return weights[unit]; });
    return units;
}

/// Heavy units get the codes in the middle, which keeps a busy state's slots close together.
std::vector<int> CreateDict(const std::vector<char16_t>& unitsByWeight) {
    // Five units get the codes 3, 4, 2, 5, 1 from heaviest to lightest. Codes run from 1 to the
    // count; 0 is left for units that occur in no word.
    std::vector<int> dict(UNIT_COUNT);
    const int count = static_cast<int>(unitsByWeight.size());
    const int middle = (count + 1) / 2;
    for (int rank = 0; rank < count; ++rank)
        dict[unitsByWeight[rank]] = rank % 2 == 1 ? middle + (rank + 1) / 2 : middle - rank / 2;
    return dict;
}

/// The root comes first.
SearchNode::Arena BuildTrie(const Words& words, const std::vector<int>& dict) {
    SearchNode::Arena nodes(1);
    for (std::size_t i = 0; i < words.size(); ++i) {
        SearchNode* node = &nodes.front();
        for (const char16_t unit : words[i])
            node = &node->Add(dict[unit], nodes);
        // A repeated word reaches the same node, which then lists both numbers. An empty word adds
        // no node and is listed at the root.
        node->SetResults(static_cast<int>(i));
    }
    return nodes;
}

/// The state for the longest proper suffix of `node`'s text; null when that is the root.
SearchNode* FindSuffix(const SearchNode& node) {
    // For a child of the root the walk does not start, because the root's link is still null at
    // this point.
    for (const SearchNode* candidate = node.Parent->Failure; candidate; candidate = candidate->Failure)
        if (SearchNode* suffix = candidate->TryGetValue(node.Char))
            return suffix;
    return nullptr;
}

// Goes breadth first, since a suffix is shorter than its text: its link and results have to be
// complete before they are used. With "she" and "he", the state for "she" lists its own word and
// then "he", which gives the order longest first.
void LinkFailures(SearchNode& root) {
    for (std::deque<SearchNode*> waiting{&root}; !waiting.empty(); waiting.pop_front()) {
        for (const auto& [code, child] : waiting.front()->m_values) {
            SearchNode* suffix = FindSuffix(*child);
            child->Failure = suffix ? suffix : &root;
            if (suffix)
                for (const int word : suffix->Results)
                    child->SetResults(word);
            waiting.push_back(child);
        }
    }
    // Not before: a null link is what ends the walks above.
    root.Failure = &root;
}

// Needs every failure link in place, the root's too, because each one is dereferenced. The root
// borrows nothing from itself, as it has no parent.
void TryLinks(SearchNode::Arena& nodes) {
    for (SearchNode& node : nodes)
        node.Merge(*node.Failure);
}

void BuildData(SearchNode& root, int codeCount, SearchWordData& table) {
    SlotLayout layout{.slots = {&root}};
    // Any base plus any code is then inside the arrays.
    const int length = codeCount + root.Rank(layout) + 1;
    Log::Info("length = " + ToText(codeCount));
    Log::Info("has.Length = " + ToText(NOMINAL_SLOT_COUNT));
    Log::Info("length = " + ToText(length));

    // Slots that stay empty keep key 0, which is the code of no child.
    table._key = table._next = table._check = std::vector<int>(length);
    // Entry 0 is a filler, so that 0 in `_check` can mean that no word ends there. The first slot
    // where one does gets 1.
    table._guides = {{0}};
    for (std::size_t slot = 0; slot < layout.slots.size(); ++slot) {
        // A borrowed child stands in several slots. Each gets the same key and base, but its own
        // copy of the results in `_guides`.
        const SearchNode* node = layout.slots[slot];
        if (!node)
            continue;
        table._key[slot] = node->Char;
        table._next[slot] = node->Next;
        if (node->End) {
            table._check[slot] = static_cast<int>(table._guides.size());
            table._guides.push_back(node->Results);
        }
    }
}

SearchWordData SetKeywords(std::span<const std::string> lines) {
    Words words;
    for (const std::string& line : lines)
        words.push_back(ToUtf16(line));
    const std::vector<char16_t> units = UnitsByWeight(words);

    SearchWordData table{._keywords = {lines.begin(), lines.end()}, ._dict = CreateDict(units)};
    SearchNode::Arena nodes = BuildTrie(words, table._dict);
    LinkFailures(nodes.front());
    // Has to precede `BuildData`: a child borrowed after the placement would have no slot.
    TryLinks(nodes);
    BuildData(nodes.front(), static_cast<int>(units.size()), table);
    return table;
}

}  // namespace

std::vector<SearchWordData> CompileWordList(std::string_view text) {
    // Windows line ends are reduced first, or each word would end in "\r" and match only text that
    // has one too.
    const std::vector<std::string> lines = Split(ReplaceAll(ToValidUtf8(text), "\r\n", "\n"), "\n");
    std::vector<SearchWordData> tables;
    // 25,000 lines give tables of 10,000, 10,000 and 5,000.
    for (std::size_t first = 0; first < lines.size(); first += WORDS_A_TABLE)
        tables.push_back(SetKeywords(std::span(lines).subspan(first, std::min(WORDS_A_TABLE, lines.size() - first))));
    return tables;
}

Ref<BadWordAssetObject> MakeWordAsset(std::span<const SearchWordData> tables) {
    const auto asset = MakeRef<BadWordAssetObject>();
    for (const SearchWordData& table : tables) {
        std::vector<BadWordAssetObject::guide> guides;
        for (const std::vector<int>& words : table._guides)
            guides.push_back({words});
        // The values are matched by position, so their order has to follow the fields of
        // `BadWordAssetObject::Data`.
        asset->Datas.push_back(
            {table._keywords, std::move(guides), table._key, table._next, table._check, table._dict});
    }
    return asset;
}

std::string SearchWordCreatorImpl::BadWord::SetContent() {
    return File::ReadText("Assets/Res/MobileConfig/BadWord.txt");
}

std::string SearchWordCreatorImpl::AuctionWord::SetContent() {
    return File::ReadText(Application::DataFolder + "/AuctionWord.txt");
}

}  // namespace velk
