#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "render/environment/grass/culling_geometry.h"

namespace velk {

class TerrainGrassRuntime;
struct InstancingItemAreaGrid;

/// A square of whole metres; y is world z. It holds its minimum edge and not its maximum.
struct GrassRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool Contains(Vector2Int p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const GrassRect& r) const {
        return r.x < x + width && r.x + r.width > x && r.y < y + height && r.y + r.height > y;
    }
    bool operator==(const GrassRect&) const = default;
};

/// How the nodes of a tree split.
class IQuadTree {
public:
    virtual ~IQuadTree() = default;
    virtual int minSize() const = 0;
    virtual void SetMinSize(int value) = 0;
    virtual int maxChildrenCount() const = 0;
    virtual void SetMaxChildrenCount(int value) = 0;
};

/// What every item of a tree has.
struct IBoundsNodeData {
    Bounds bounds;
    CustomBounds customBounds;
    /// The item's cell: x and z truncated.
    Vector2Int posi;
    bool isActiveByDetect = false;
    float maxSqrDistanceToCamera = 0;
    IQuadTree* tree = nullptr;
};

enum class GrassFadeType { None = 0, Show = 1, Hide = 2 };

/// A node of a quadtree of items with boxes. A node holds items until it has more than the tree's
/// `maxChildrenCount`; then it splits in four, unless it is `minSize` wide. Items are shared, since several nodes
/// can hold the same one.
template <class T>
class QuadBoundsNode {
public:
    using Item = std::shared_ptr<T>;
    using ItemAction = std::function<void(T&)>;

    static constexpr std::array<Vector2Int, 4> dirOffset = {Vector2Int{0, 0}, {1, 0}, {0, 1}, {1, 1}};

    QuadBoundsNode(GrassRect r, IQuadTree* owner, QuadBoundsNode* parentNode = nullptr);
    virtual ~QuadBoundsNode() = default;
    QuadBoundsNode(const QuadBoundsNode&) = delete;
    QuadBoundsNode& operator=(const QuadBoundsNode&) = delete;

    int minSize() const { return tree->minSize(); }
    int maxChildrenCount() const { return tree->maxChildrenCount(); }
    bool IsChild() const { return rect.width == minSize(); }
    bool HasChildren() const { return children[0] != nullptr; }

    void Init(TerrainGrassRuntime* runtime) {
        grassRuntime = runtime;
        OnInit();
    }
    virtual void OnInit() {}

    void GenChildren();
    void Add(const Item& item, bool recaculateBounds);
    void Remove(const Item& item);
    void GetNode(const GrassRect& r, QuadBoundsNode*& node);
    void GetNodes(int size, std::vector<GrassRect>& nodes) const;
    void Insert(std::unique_ptr<QuadBoundsNode> node);
    void NodeDo(const ItemAction& action);
    void RemoveNode(const GrassRect& r, bool real, const ItemAction& action);
    /// Takes out every item that `belongs` marks, wherever it is held, and drops the children of a node once none of
    /// them holds an item; `dropped` hears of every node that goes. Gives whether this subtree is empty now.
    bool RemoveItems(const std::function<bool(const T&)>& belongs, const std::function<void(QuadBoundsNode&)>& dropped);
    void ParentCaculateBounds(bool recursive);
    void CaculateBounds(bool recursive);
    void SetActive(bool active, bool recurssively);
    /// Visits this node and every node below it.
    void ForEachNode(const std::function<void(QuadBoundsNode&)>& visit);

    /// Item tree: the distance detection with hysteresis, when the viewer moved.
    void DetectDist();
    /// Item tree: emits this node's items that pass the view and distance tests, with `fade` hidden.
    void DetectCollision(float fade);
    /// Area tree: lists the areas whose boxes the sphere's cube reaches.
    void DetectCollision(const CustomSphere& cameraSphere, std::vector<Vector2Int>& inCameraAreaList,
                         const InstancingItemAreaGrid& settings);

    GrassRect rect;
    IQuadTree* tree;
    std::array<std::unique_ptr<QuadBoundsNode>, 4> children;
    Bounds bounds;
    std::vector<Item> childrenData;
    QuadBoundsNode* parent;
    CustomBounds customBounds;
    CustomSphere customSphere;
    float half_size = 0;
    bool isActiveByDetect = false;
    bool nodeIsActive = true;
    TerrainGrassRuntime* grassRuntime = nullptr;
    GrassFadeType fadeType = GrassFadeType::None;
};

/// A quadtree of items with boxes over a square.
template <class T>
class QuadBoundsTree final : public IQuadTree {
public:
    QuadBoundsTree(GrassRect rect, int minimum, int maxDataCount, TerrainGrassRuntime* runtime)
        : m_minSize(minimum), m_maxChildrenCount(maxDataCount), node(std::make_unique<QuadBoundsNode<T>>(rect, this)) {
        node->Init(runtime);
    }

    int minSize() const override { return m_minSize; }
    void SetMinSize(int value) override { m_minSize = value; }
    int maxChildrenCount() const override { return m_maxChildrenCount; }
    void SetMaxChildrenCount(int value) override { m_maxChildrenCount = value; }

private:
    int m_minSize;
    int m_maxChildrenCount;

public:
    std::unique_ptr<QuadBoundsNode<T>> node;
};

}  // namespace velk
