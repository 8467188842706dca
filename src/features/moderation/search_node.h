#pragma once

#include <deque>
#include <limits>
#include <unordered_map>
#include <vector>

#include "base/containers/ordered_map.h"

namespace velk {

class SearchNode;

/// The double array while it is being filled. It grows as needed.
struct SlotLayout {
    bool IsTaken(int slot) const { return static_cast<std::size_t>(slot) < slots.size() && slots[slot]; }
    bool IsBaseUsed(int base) const { return static_cast<std::size_t>(base) < seats.size() && seats[base]; }

    /// Ends with the highest slot in use.
    std::vector<const SearchNode*> slots;
    /// The bases in use.
    std::vector<bool> seats;
    /// Where the search for room begins; it never goes back.
    int start = 1;
    /// By code: below this base, a state with that lowest code is known not to fit. Without it, one hole that nothing
    /// can fill would make every later search walk the whole array.
    std::unordered_map<int, int> firstOpenBase;
};

/// A state of the trie that a word table is compiled from.
class SearchNode {
public:
    /// Owns the nodes of one trie, so that a long word makes no deep chain of destructors.
    using Arena = std::deque<SearchNode>;

    /// The child for `code`, which is made when it is missing.
    SearchNode& Add(int code, Arena& arena);
    /// Lists a word as ending here, once.
    void SetResults(int word);
    /// Real children only; null when there is none.
    SearchNode* TryGetValue(int code) const;
    /// Borrows the children that it lacks from `failure` and that node's own failures, short of the root.
    void Merge(const SearchNode& failure);

    /// Places this node's children and all below them, the busiest first. Gives the highest slot in use.
    int Rank(SlotLayout& layout);
    /// Stores every child, real or borrowed, at `base` + its code.
    void SetSeats(int base, SlotLayout& layout);

    /// Null for the root.
    SearchNode* Parent = nullptr;
    SearchNode* Failure = nullptr;
    /// The code of the edge into it.
    int Char = 0;
    bool End = false;
    /// The words that end here, longest first.
    std::vector<int> Results;
    /// Its base, once placed.
    int Next = 0;
    /// The real children by code, in the order they were added.
    OrderedMap<int, SearchNode*> m_values;

private:
    void CountChild(int code);
    void Place(SlotLayout& layout);
    int FindBase(SlotLayout& layout) const;
    std::vector<SearchNode*> ChildrenByRank() const;

    /// The borrowed children.
    OrderedMap<int, SearchNode*> merge_values;
    // Over the children of both kinds: the lowest code, the highest, and how many there are.
    int minflag = std::numeric_limits<int>::max();
    int maxflag = 0;
    int Count = 0;
};

}  // namespace velk
