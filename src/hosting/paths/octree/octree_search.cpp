/*
 * Searches the octree for a way between two points, stepping from voxel to voxel where no direct
 * line exists. findPath checks its input, tries CanDirect, then lets BeginSearch reset the search
 * and FindOpenNodeAstar open the neighbours of CurrentNode, until a popped node is near the
 * target, no node is left or the budget ends. CaculateResultPath then follows Parent links back
 * from m_nearestNode. All this state lives in the octree, so one object can run only one search at
 * a time.
 */
#include "base/errors.h"
#include "base/text/format.h"
#include "hosting/paths/octree/octree.h"
#include "runtime/system/log.h"

namespace velk::SpOctree {
namespace {

constexpr int MAX_EXPANSIONS = 1000;
// One expansion lengthens the longest Parent chain by at most one link, so 1000 expansions stay
// below this cap.
constexpr int MAX_LINKS = MAX_EXPANSIONS + 2;
constexpr int AXIAL_COST = 10;
/// Across an edge or a corner alike.
constexpr int DIAGONAL_COST = 14;
/// More than a step costs: the search prefers speed to the shortest path.
constexpr int ESTIMATE_PER_VOXEL = 16;

/// False for not-a-number, and where floats no longer tell voxels apart.
bool IsSearchable(Vector3 point) {
    constexpr float LIMIT = 1 << 24;
    return std::abs(point.x) < LIMIT && std::abs(point.y) < LIMIT && std::abs(point.z) < LIMIT;
}

}  // namespace

// A search that falls short returns false but still fills ResultPath towards the nearest node;
// unsearchable points leave it empty.
bool Octree::findPath(Vector3 start, Vector3 target, int minDeep) {
    if (minDeep < 0 || minDeep > MAX_DEEP)
        throw ArgumentOutOfRangeException(Format("No node has the height {0}", minDeep), "minDeep");
    if (!IsSearchable(start - Offset) || !IsSearchable(target - Offset)) {
        ResultPath.clear();
        return false;
    }
    if (CanDirect(start, target)) {
        ResultPath = {target};
        return true;
    }

    BeginSearch(Position::Truncate(start - Offset), Position::Truncate(target - Offset), minDeep);
    // H counts 16 per voxel. With minDeep 0 the threshold is 42, so 2 voxels off (32) is near
    // enough; with minDeep 2 it is 138, which allows 8 voxels, or two steps of 4.
    const int threshold = (2 * ESTIMATE_PER_VOXEL << minDeep) + 10;
    int expansions = 0;
    while (expansions < MAX_EXPANSIONS && CurrentNode->H > threshold) {
        ++expansions;
        FindOpenNodeAstar();
        if (m_openList.empty())
            break;
        CurrentNode = m_openList.top();
        m_openList.pop();
        if (CurrentNode->H < m_nearestNode->H)
            m_nearestNode = CurrentNode;
    }
    CaculateResultPath();
    Log::Info(Format("Search Result:{0}, search times:{1}", m_nearestNode->H, expansions));
    return m_nearestNode->H <= threshold;
}

void Octree::InitAstar() {
    CurrentNode = m_nearestNode = nullptr;
    m_openList = {};
    m_reached.clear();
    m_searchNodes.clear();
    ResultPath.clear();
    m_target = {};
    m_minDeep = 0;
}

void Octree::BeginSearch(Position start, Position target, int minDeep) {
    InitAstar();
    m_target = target;
    m_minDeep = minDeep;
    SearchNode* node = getSearchNode(start.X, start.Y, start.Z);
    // Set before CaculateH, which requires CurrentNode when the start lies above the target.
    CurrentNode = m_nearestNode = node;
    node->ID = GetNodeID(*node);
    node->H = CaculateH(start.X, start.Y, start.Z);
    m_reached.insert(node->ID);
}

SearchNode* Octree::getSearchNode(int x, int y, int z) {
    // Parent links and the open list keep this address, so the container must not move its
    // elements as it grows.
    return &m_searchNodes.emplace_back(SearchNode{x, y, z});
}

void Octree::FindOpenNodeAstar() {
    Require(CurrentNode, "CurrentNode");
    for (const Position direction : OctNode::D1_DIR)
        Open(direction, AXIAL_COST);
    for (const Position direction : OctNode::D2_DIR)
        Open(direction, DIAGONAL_COST);
    for (const Position direction : OctNode::D3_DIR)
        Open(direction, DIAGONAL_COST);
}

void Octree::Open(Position direction, int cost) {
    const auto [x, y, z] = CurrentNode->Voxel() + direction * (1 << m_minDeep);
    const std::int64_t id = GetNodeID(x, y, z);
    // A reached voxel is not opened again: its first Parent and G stand, even if a cheaper way
    // turns up.
    if (m_reached.contains(id) || IsBlock(x, y, z, m_minDeep))
        return;
    SearchNode* node = getSearchNode(x, y, z);
    node->Parent = CurrentNode;
    node->ID = id;
    node->G = CurrentNode->G + (cost << m_minDeep);
    node->H = CaculateH(x, y, z);
    m_openList.push(node);
    m_reached.insert(id);
}

int Octree::CaculateH(int x, int y, int z) const {
    const std::int64_t dx = std::abs(std::int64_t{x} - m_target.X);
    const std::int64_t dz = std::abs(std::int64_t{z} - m_target.Z);
    const std::int64_t above = std::int64_t{y} - m_target.Y;
    // Sinking gains nothing while the target is farther off than it is below, so a flight keeps its height.
    const bool sinksEarly = above > 0 && Require(CurrentNode, "CurrentNode").Y > y && above < std::max(dx, dz);
    // With minDeep 0, 10 voxels off along x and 5 above, sinking to 4 above still counts as 5, so
    // H stays at 16 * 15 = 240.
    const std::int64_t dy = sinksEarly ? above + (1 << m_minDeep) : std::abs(above);
    return Math::ToInt(static_cast<double>(ESTIMATE_PER_VOXEL * (dx + dy + dz)));
}

void Octree::CaculateResultPath() {
    const SearchNode* node = &Require(m_nearestNode, "The nearest node");
    ResultPath = {node->Position() + Offset};
    Position lastStep;
    for (int links = 0; node->Parent && links < MAX_LINKS; ++links, node = node->Parent) {
        const Position step = node->Parent->Voxel() - node->Voxel();
        if (step != lastStep)
            ResultPath.push_back(node->Parent->Position() + Offset);
        lastStep = step;
    }
    std::ranges::reverse(ResultPath);
}

std::int64_t Octree::GetNodeID(int x, int y, int z) {
    // Ids are distinct while y and z lie from 0 to 2^MAX_DEEP - 1; beyond that they carry into the
    // next axis.
    return (((std::int64_t{x} << MAX_DEEP) + y) << MAX_DEEP) + z;
}

}  // namespace velk::SpOctree
