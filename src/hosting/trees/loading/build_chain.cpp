/*
 * Tracks, for each thread, the trees and nodes being built, so that self-reference or excessive
 * size ends in an exception.
 */
#include "hosting/trees/loading/build_chain.h"

#include <algorithm>
#include <vector>

#include "base/errors.h"

namespace velk::BehaviorTree {
namespace {

thread_local std::vector<std::string> treeNames;
thread_local int depth = 0;
thread_local int nodes = 0;

// Resets only for an outermost build; a tree built inside another adds its nodes to the same
// total.
void BeginCountIfIdle() {
    if (depth == 0 && treeNames.empty())
        nodes = 0;
}

}  // namespace

BuildChain::TreeScope::TreeScope(std::string treeName) {
    BeginCountIfIdle();
    treeNames.push_back(std::move(treeName));
}

BuildChain::TreeScope::~TreeScope() {
    treeNames.pop_back();
}

BuildChain::NodeScope::NodeScope() {
    BeginCountIfIdle();
    // Both checks precede the increments: when a constructor throws, its destructor never runs, so
    // a raised `depth` would stay raised.
    if (depth == MAX_DEPTH)
        throw InvalidOperationException("The behavior tree is nested too deeply.");
    if (nodes == MAX_NODES)
        throw InvalidOperationException("The behavior tree has too many nodes.");
    ++depth;
    ++nodes;
}

BuildChain::NodeScope::~NodeScope() {
    --depth;
}

void BuildChain::CheckNoCycle(const std::string& subTreeName) {
    if (std::ranges::find(treeNames, subTreeName) != treeNames.end())
        throw InvalidOperationException("The behavior tree " + subTreeName + " refers to itself.");
}

}  // namespace velk::BehaviorTree
