/*
 * Keeps voxels in a tree of cubes that halve at each level, and answers point and region queries
 * on it. Each query is written once as a template over both node forms, and the public overloads
 * only forward to it. AddBlock sets octant bits on the way down and merges full cubes on the way
 * back up, so readers can stop early at an empty or a solid cube.
 */
#include "hosting/paths/octree/oct_node.h"

#include "base/errors.h"
#include "hosting/paths/octree/node_access.h"

namespace velk::SpOctree {
namespace {

// A node of height h picks the octant by bit h - 1 of each coordinate; height 0 reads bit 0, as
// height 1 does. At height 3 the voxel (5, 2, 4) has the bits 1, 0 and 1, which gives octant 5.
int OctantOf(int height, Position voxel) {
    const int shift = std::max(height - 1, 0);
    return ((voxel.X >> shift) & 1) | (((voxel.Y >> shift) & 1) << 1) | (((voxel.Z >> shift) & 1) << 2);
}

template <class Node>
bool HoldsBlock(const Node* node, Position voxel, int minDeep) {
    while (node && BlockOf(*node) != 0) {
        const int height = HeightOf(*node);
        // The node holds some block here, which is enough once it is no larger than the cube asked
        // about. A taller node without children counts as solid throughout, as a merged cube is.
        if (minDeep >= height || (height >= 2 && !HasChildren(*node)))
            return true;
        const int octant = OctantOf(height, voxel);
        if (!(BlockOf(*node) & OctNode::BLOCK_MASK[octant]))
            return false;
        if (height < 2)
            return true;
        node = ChildOf(*node, octant);
    }
    return false;
}

enum class Through { AnyNodes, EmptyNodes };

template <class Node>
const Node* Descend(const Node* node, Position voxel, int minDeep, Through through) {
    while (node && (through == Through::AnyNodes || BlockOf(*node) == 0)) {
        // A childless node ends the walk above `minDeep`, so a large uniform cube comes back
        // whole.
        if (HeightOf(*node) <= minDeep || !HasChildren(*node))
            return node;
        node = ChildOf(*node, OctantOf(HeightOf(*node), voxel));
    }
    return nullptr;
}

template <class Node>
void CollectEmpty(const Node& node, int dirMask, int dirValue, std::vector<const Node*>& result) {
    if (BlockOf(node) == 0)
        return result.push_back(&node);
    if (!HasChildren(node))
        return;
    // The filter applies again at each level: a mask of 1 with the value 1 follows octants 1, 3, 5
    // and 7, and so collects the empty nodes along the +x face.
    for (int octant = 0; octant < OCTANTS; ++octant)
        if (const Node* child = ChildOf(node, octant); child && (octant & dirMask) == dirValue)
            CollectEmpty(*child, dirMask, dirValue, result);
}

}  // namespace

OctNode::OctNode(int h) : TreeH(static_cast<std::int16_t>(h)) {
    if (h < 0 || h >= std::ssize(S_MASK))
        throw ArgumentOutOfRangeException("No node has the height " + std::to_string(h), "h");
}

int OctNode::FSize(const FlatOctNode& node) {
    return At(S_MASK, node.TreeH());
}

int OctNode::GetChildId(int x, int y, int z) const {
    return OctantOf(TreeH, {x, y, z});
}

void OctNode::AddBlock(int x, int y, int z) {
    // A full cube has dropped its children; going on would build new ones inside solid space.
    if (IsAllBlock())
        return;
    const int octant = GetChildId(x, y, z);
    Block |= BLOCK_MASK[octant];
    if (TreeH <= 1)
        return;

    if (!childrens)
        childrens = std::make_unique<Children>();
    std::unique_ptr<OctNode>& child = (*childrens)[octant];
    if (!child)
        child = std::make_unique<OctNode>(TreeH - 1);
    child->AddBlock(x, y, z);

    const auto isFull = [](const std::unique_ptr<OctNode>& node) { return node && node->IsAllBlock(); };
    // A set bit only says that an octant holds some block, so merging has to ask the children
    // themselves. The reset also frees `child`, which must not be used after it. The caller one
    // level up then sees this node as full and may merge in turn.
    if (isFull(child) && std::ranges::all_of(*childrens, isFull))
        childrens.reset();
}

void OctNode::CutAir() {
    // The array itself stays, so later descents can meet null slots in it.
    if (!childrens)
        return;
    for (std::unique_ptr<OctNode>& child : *childrens) {
        if (child && child->Block != 0)
            child->CutAir();
        else
            child.reset();
    }
}

bool OctNode::IsBlock(int x, int y, int z, int minDeep) const {
    return HoldsBlock(this, {x, y, z}, minDeep);
}

bool OctNode::IsBlock(const FlatOctNode& node, int x, int y, int z, int minDeep) {
    return HoldsBlock(&node, {x, y, z}, minDeep);
}

bool OctNode::IsAllBlock() const {
    return IsFull(*this);
}

bool OctNode::IsAllBlock(const FlatOctNode& node) {
    return IsFull(node);
}

const OctNode* OctNode::GetNode(int x, int y, int z, int minDeep) const {
    return Descend(this, {x, y, z}, minDeep, Through::AnyNodes);
}

const FlatOctNode* OctNode::GetNode(const FlatOctNode& node, int x, int y, int z, int minDeep) {
    return Descend(&node, {x, y, z}, minDeep, Through::AnyNodes);
}

const OctNode* OctNode::GetWalkableNode(int x, int y, int z, int minDeep) const {
    return Descend(this, {x, y, z}, minDeep, Through::EmptyNodes);
}

const FlatOctNode* OctNode::GetWalkableNode(const FlatOctNode& node, int x, int y, int z, int minDeep) {
    return Descend(&node, {x, y, z}, minDeep, Through::EmptyNodes);
}

void OctNode::GetWalkableNodeByDir(int dirMask, int dirValue, std::vector<const OctNode*>& result) const {
    CollectEmpty(*this, dirMask, dirValue, result);
}

void OctNode::GetWalkableNodeByDir(const FlatOctNode& node, int dirMask, int dirValue,
                                   std::vector<const FlatOctNode*>& result) {
    CollectEmpty(node, dirMask, dirValue, result);
}

}  // namespace velk::SpOctree
