/*
 * Builds trie states and packs them into one double array, in which the child for a code sits at
 * its parent's base plus that code. `Add` and `SetResults` grow the trie, `Merge` lends a state
 * the children of its failures, and `Rank` then gives each state with children a base. Merging has
 * to come before ranking, since the counts and code ranges that steer the placement include
 * borrowed children.
 */
#include "features/moderation/search_node.h"

#include <algorithm>

namespace velk {
namespace {

// `type_identity_t` leaves `T` to be deduced from the list alone, so a `SearchNode*` can go into a
// list of `const SearchNode*`.
template <class T>
void StoreGrowing(std::vector<T>& list, int index, std::type_identity_t<T> value) {
    list.resize(std::max<std::size_t>(list.size(), index + 1));
    list[index] = value;
}

}  // namespace

SearchNode& SearchNode::Add(int code, Arena& arena) {
    SearchNode*& child = m_values[code];
    if (!child) {
        // Growing a deque at its end leaves references to its elements valid, so the parent and
        // child pointers hold.
        child = &arena.emplace_back();
        child->Parent = this;
        child->Char = code;
        CountChild(code);
    }
    return *child;
}

void SearchNode::SetResults(int word) {
    End = true;
    if (std::ranges::find(Results, word) == Results.end())
        Results.push_back(word);
}

SearchNode* SearchNode::TryGetValue(int code) const {
    // The range also covers borrowed codes, so passing it proves nothing; the lookup decides.
    // Without children the lowest code is the largest int, which turns every code away.
    return code < minflag || code > maxflag ? nullptr : m_values.GetOrDefault(code);
}

void SearchNode::Merge(const SearchNode& failure) {
    // The nearest failure lends first and `insert` refuses a second child for a code, so the
    // longest suffix wins. Just real children are lent, so the order in which nodes are merged
    // does not matter.
    for (const SearchNode* lender = &failure; lender->Parent; lender = lender->Failure)
        for (const auto& [code, child] : lender->m_values)
            if (!m_values.contains(code) && merge_values.insert({code, child}))
                CountChild(code);
}

int SearchNode::Rank(SlotLayout& layout) {
    // An explicit stack keeps a long word from causing deep recursion. Children go on in reverse,
    // so the first in rank is taken off next.
    for (std::vector<SearchNode*> waiting{this}; !waiting.empty();) {
        SearchNode& node = *waiting.back();
        waiting.pop_back();
        node.Place(layout);
        const std::vector<SearchNode*> children = node.ChildrenByRank();
        waiting.insert(waiting.end(), children.rbegin(), children.rend());
    }
    return static_cast<int>(layout.slots.size()) - 1;
}

void SearchNode::SetSeats(int base, SlotLayout& layout) {
    Next = base;
    StoreGrowing(layout.seats, base, true);
    for (const auto* children : {&merge_values, &m_values})
        for (const auto& [code, child] : *children)
            StoreGrowing(layout.slots, base + code, child);
}

void SearchNode::CountChild(int code) {
    minflag = std::min(minflag, code);
    maxflag = std::max(maxflag, code);
    ++Count;
}

void SearchNode::Place(SlotLayout& layout) {
    // A state without children keeps base 0. That is also the root's base, as the root is placed
    // first, with slot 0 alone taken and codes from 1 up.
    if (Count == 0)
        return;
    while (layout.IsTaken(layout.start))
        ++layout.start;
    SetSeats(FindBase(layout), layout);
    layout.start += Count / 2;
}

int SearchNode::FindBase(SlotLayout& layout) const {
    std::vector<int> codes;
    for (const auto* children : {&m_values, &merge_values})
        for (const auto& [code, child] : *children)
            codes.push_back(code);

    // No two states share a base. A slot's code therefore tells whose child it is: code 3 in slot
    // 8 can only belong to base 5.
    const auto isOpen = [&](int base) { return !layout.IsTaken(base + minflag) && !layout.IsBaseUsed(base); };
    int& firstOpen = layout.firstOpenBase[minflag];
    // With `start` at 10 and a lowest code of 4, the search begins at base 6. This bound moves
    // only past bases that fail for the lowest code, as slots and bases are not given back.
    firstOpen = std::max(firstOpen, layout.start - minflag);
    while (!isOpen(firstOpen))
        ++firstOpen;

    // A separate variable, because a base that fails for this state's other codes may still suit
    // another state with the same lowest code.
    int base = firstOpen;
    while (!isOpen(base) || std::ranges::any_of(codes, [&](int code) { return layout.IsTaken(base + code); }))
        ++base;
    return base;
}

std::vector<SearchNode*> SearchNode::ChildrenByRank() const {
    std::vector<SearchNode*> children;
    for (const auto& [code, child] : m_values)
        children.push_back(child);
    // Most children first, then the widest range of codes. The stable sort keeps ties in the order
    // they were added, so equal input gives equal tables.
    std::ranges::stable_sort(children, std::greater(), [](const SearchNode* child) {
        return std::pair(child->Count, child->maxflag - child->minflag);
    });
    return children;
}

}  // namespace velk
