#pragma once

#include <flat_oct_node_generated.h>

#include "hosting/paths/octree/oct_node.h"

// One way to read both forms of a node, so that each query is written once. For this folder's .cpp files only.
namespace velk::SpOctree {

inline constexpr int OCTANTS = 8;
inline constexpr int ALL_OCTANTS = OctNode::BLOCK_MASK[static_cast<int>(ENodePos::Pall)];

inline int BlockOf(const OctNode& node) {
    return node.Block;
}
inline int BlockOf(const FlatOctNode& node) {
    return node.Block();
}

inline int HeightOf(const OctNode& node) {
    return node.TreeH;
}
inline int HeightOf(const FlatOctNode& node) {
    return node.TreeH();
}

inline bool HasChildren(const OctNode& node) {
    return node.childrens != nullptr;
}
inline bool HasChildren(const FlatOctNode& node) {
    return flatbuffers::VectorLength(node.Childrens()) > 0;
}

/// Only for a node that has children.
inline const OctNode* ChildOf(const OctNode& node, int octant) {
    return (*node.childrens)[octant].get();
}
inline const FlatOctNode* ChildOf(const FlatOctNode& node, int octant) {
    return node.Childrens()->Get(octant);
}

template <class Node>
bool IsFull(const Node& node) {
    return BlockOf(node) == ALL_OCTANTS && !HasChildren(node);
}

}  // namespace velk::SpOctree
