#pragma once

#include <deque>
#include <queue>
#include <unordered_set>

#include "base/io/binary.h"
#include "hosting/paths/octree/oct_node.h"
#include "hosting/paths/octree/search_node.h"

namespace flatbuffers {
class FlatBufferBuilder;
}

namespace velk::SpOctree {

/// The solid space of a scene as unit voxels, with ray casts and a path search through the free ones.
///
/// It is filled by `Init` and `AddBlock`, by `loadFromNav`, or by `load`; a query that reaches a tree before that
/// throws `NullReferenceException`. Casts and searches write into the object, so it serves one thread at a time.
class Octree {
public:
    /// The greatest height of a root, and the bits that a coordinate takes in a node id.
    static constexpr int MAX_DEEP = 15;

    Octree() { InitAstar(); }

    /// Starts an empty tree for a box of that many voxels along x, z and y. A side above 2^MAX_DEEP makes no root;
    /// a negative one throws `ArgumentOutOfRangeException`.
    void Init(int length, int width, int height);
    /// Marks a voxel in the in-memory tree. False outside the root's cube.
    bool AddBlock(int x, int y, int z);

    /// Whether the cube of 2^minDeep voxels around this one holds a block. True outside the box, and up to `MinHeight`.
    bool IsBlock(int x, int y, int z, int minDeep) const;
    bool IsBlock(Vector3 position) const;
    /// The side of the root's cube; 0 without one.
    int RootSize() const;

    /// Builds the in-memory tree from a navigation column file. A short file throws `EndOfStreamException`, a box
    /// that is too large `InvalidOperationException`, and absurd counts `FormatException`, before anything changes.
    void loadFromNav(ByteView file);
    /// Writes the in-memory tree as an image, which queries read from then on. Throws `InvalidOperationException`
    /// when there is no such tree.
    void Save(BinaryWriter& stream);
    /// Reads and verifies an image. A bad one throws `FormatException` or `EndOfStreamException` and changes nothing.
    void load(BinaryReader& stream);
    /// Writes a subtree and gives the offset of its table.
    static std::uint32_t buildNode(flatbuffers::FlatBufferBuilder& builder, const OctNode& node);

    /// Casts a ray from a world position. `hitPos` lies a little before the hit, or on the box's far wall after a
    /// miss. `normal` is zero unless the hit leaves less than 0.1 of room.
    bool Raycast(Vector3 start, Vector3 dir, Vector3& hitPos, Vector3& normal);
    /// How far the `hitPos` of the last cast lay from its start.
    float Distance() const { return m_distance; }
    bool CanDirect(Vector3 start, Vector3 target);

    /// Fills `ResultPath`, in steps of 2^minDeep voxels. True when the straight line is free or the path ends within
    /// about two steps of the target; otherwise it leads as near as 1000 expansions came. A position that is huge or
    /// not a number leaves it empty. Throws `ArgumentOutOfRangeException` unless `minDeep` is 0 to `MAX_DEEP`.
    bool findPath(Vector3 start, Vector3 target, int minDeep);

    /// Forgets the last search.
    void InitAstar();
    /// A new node, which lives until the next search or `InitAstar`.
    SearchNode* getSearchNode(int x, int y, int z);
    /// Does nothing: the nodes of a search are freed together.
    void recycleSearchNode(const SearchNode* /*node*/) {}
    /// Opens the free neighbours of `CurrentNode` that the search has not yet met.
    void FindOpenNodeAstar();
    /// The estimate to the target for a voxel reached from `CurrentNode`.
    int CaculateH(int x, int y, int z) const;
    /// Rebuilds `ResultPath` from the node that came nearest.
    void CaculateResultPath();
    static std::int64_t GetNodeID(int x, int y, int z);
    static std::int64_t GetNodeID(const SearchNode& node) { return GetNodeID(node.X, node.Y, node.Z); }

    /// The box's voxels along x, z and y.
    int Length = 0, Width = 0, Height = 0;
    int MinHeight = 0;
    std::int16_t TreeDeep = 0;
    int MaxRtIndexX = 0, MaxRtIndexZ = 0;
    /// The world position of voxel (0, 0, 0).
    Vector3 Offset;
    std::unique_ptr<OctNode> root;
    /// Queries read the image in place of `root`. Set by `Save` and `load`.
    bool UseLoadData = false;

    /// World positions, from the start's side. They need not hold the start or the target.
    std::vector<Vector3> ResultPath;
    const SearchNode* CurrentNode = nullptr;

private:
    struct ComesLater {
        bool operator()(const SearchNode* a, const SearchNode* b) const { return a->CompareTo(b) > 0; }
    };

    /// The root's height for a box.
    static int DepthFor(int length, int width, int height);
    void UseImage(Bytes image);

    std::optional<Position> PullBackFromCorner(Vector3 point);
    float DistanceToFarWall(Vector3 start, Vector3 dir) const;

    void BeginSearch(Position start, Position target, int minDeep);
    void Open(Position direction, int cost);

    Bytes m_image;
    /// Lies in `m_image`.
    const FlatOctNode* m_flatRoot = nullptr;
    float m_distance = 0;

    std::deque<SearchNode> m_searchNodes;
    std::priority_queue<const SearchNode*, std::vector<const SearchNode*>, ComesLater> m_openList;
    /// The ids of the open and the expanded nodes. An open node never gets another parent, so one set serves both.
    std::unordered_set<std::int64_t> m_reached;
    const SearchNode* m_nearestNode = nullptr;
    Position m_target;
    int m_minDeep = 0;
};

}  // namespace velk::SpOctree
