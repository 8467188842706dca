/*
 * Sorts items with boxes into a square quadtree and finds the nodes near the viewer. Items enter
 * at the root and sink to the leaf that contains their cell; boxes are merged from the leaves
 * upwards, so a test that fails on a node can rule out its subtree. In the item tree, DetectDist
 * switches nodes on and off and registers them with the runtime, which later calls DetectCollision
 * on them to emit items. The area tree uses the other DetectCollision to list the areas around the
 * camera.
 */
#include "render/environment/grass/quad_bounds_tree.h"

#include "render/environment/grass/bounds_nodes.h"
#include "render/environment/grass/terrain_grass_runtime.h"

namespace velk {
namespace {

// Overloads on the node type tell the two trees apart, so `SetActive` can serve both; the area
// version of `EmitAtOnce` is there so that the call compiles.
bool IsItemTree(const AreaBoundsNode*) {
    return false;
}

bool IsItemTree(const InstancingItemBoundsNode*) {
    return true;
}

void EmitAtOnce(AreaBoundsNode&) {}

void EmitAtOnce(InstancingItemBoundsNode& item) {
    if (item.settings)
        item.AfterDetection(*item.settings, 0);
}

}  // namespace

template <class T>
QuadBoundsNode<T>::QuadBoundsNode(GrassRect r, IQuadTree* owner, QuadBoundsNode* parentNode)
    : rect(r), tree(owner), parent(parentNode) {
    // The box starts with zero extents at the centre of the square, which CaculateBounds treats as
    // empty when it merges children.
    bounds = {{r.x + r.width / 2.0f, 0, r.y + r.height / 2.0f}, {}};
    customBounds = CustomBounds(bounds);
    customBounds.mask = 0;
    customSphere = {bounds.center, 0};
}

template <class T>
void QuadBoundsNode<T>::GenChildren() {
    // A node {0, 0, 1024, 1024} gives children 512 wide at (0, 0), (512, 0), (0, 512) and (512,
    // 512). The width must halve evenly, as a power of two does, or a strip would belong to no
    // child.
    const int half = rect.width / 2;
    for (std::size_t i = 0; i < 4; ++i) {
        const GrassRect childRect{rect.x + dirOffset[i].x * half, rect.y + dirOffset[i].y * half, half, half};
        children[i] = std::make_unique<QuadBoundsNode>(childRect, tree, this);
        children[i]->Init(grassRuntime);
    }
}

template <class T>
void QuadBoundsNode<T>::Add(const Item& item, bool recaculateBounds) {
    // A leaf that holds `maxChildrenCount` items splits on the next one, unless it has reached
    // `minSize`, where it grows without limit. With a limit of 8, the ninth item makes four
    // children, and all nine go down.
    const bool full = static_cast<int>(childrenData.size()) == maxChildrenCount() && rect.width > minSize();
    if (!HasChildren()) {
        if (!full) {
            childrenData.push_back(item);
            if (recaculateBounds)
                ParentCaculateBounds(true);
            return;
        }
        GenChildren();
    }
    for (const auto& child : children)
        if (child->rect.Contains(item->posi))
            child->Add(item, true);
    // Whatever this node still holds goes down too.
    std::vector<Item> held = std::move(childrenData);
    // Each item is added again while this list is empty, so the nested call only hands it to a
    // child.
    childrenData.clear();
    for (const Item& kept : held)
        Add(kept, recaculateBounds);
}

template <class T>
void QuadBoundsNode<T>::Remove(const Item& item) {
    if (const auto found = std::find(childrenData.begin(), childrenData.end(), item); found != childrenData.end()) {
        childrenData.erase(found);
        ParentCaculateBounds(true);
    }
    if (HasChildren())
        for (const auto& child : children)
            if (child->rect.Contains(item->posi))
                child->Remove(item);
}

// `node` is written only on an exact match, so callers set it to null first; the tree may not be
// split down to `r`. The point one metre inside the corner steers the search into the right
// quarter.
template <class T>
void QuadBoundsNode<T>::GetNode(const GrassRect& r, QuadBoundsNode*& node) {
    if (rect == r) {
        node = this;
        return;
    }
    if (!rect.Contains({r.x + 1, r.y + 1}) || !HasChildren())
        return;
    for (const auto& child : children)
        child->GetNode(r, node);
}

template <class T>
void QuadBoundsNode<T>::GetNodes(int size, std::vector<GrassRect>& nodes) const {
    if (rect.width == size) {
        nodes.push_back(rect);
        return;
    }
    if (rect.width < size || !HasChildren())
        return;
    for (const auto& child : children)
        child->GetNodes(size, nodes);
}

// Walks down to the node twice as wide as `node` and replaces the child in that quarter. Under {0,
// 0, 1024, 1024}, a node {512, 0, 512, 512} has offset (1, 0) and becomes child 1. A node that
// finds no place is destroyed with the argument.
template <class T>
void QuadBoundsNode<T>::Insert(std::unique_ptr<QuadBoundsNode> node) {
    if (!node || !rect.Contains({node->rect.x + 1, node->rect.y + 1}))
        return;
    if (node->rect.width * 2 == rect.width) {
        const Vector2Int offset{(node->rect.x - rect.x) / node->rect.width, (node->rect.y - rect.y) / node->rect.width};
        for (std::size_t i = 0; i < 4; ++i)
            if (dirOffset[i] == offset) {
                if (!HasChildren())
                    GenChildren();
                node->parent = this;
                children[i] = std::move(node);
                return;
            }
        return;
    }
    if (!HasChildren())
        return;
    for (const auto& child : children)
        if (child->rect.Contains({node->rect.x + 1, node->rect.y + 1})) {
            child->Insert(std::move(node));
            return;
        }
}

template <class T>
void QuadBoundsNode<T>::NodeDo(const ItemAction& action) {
    for (std::size_t i = 0; i < childrenData.size(); ++i)
        action(*childrenData[i]);
    if (HasChildren())
        for (const auto& child : children)
            child->NodeDo(action);
}

template <class T>
void QuadBoundsNode<T>::RemoveNode(const GrassRect& r, bool real, const ItemAction& action) {
    if (rect == r) {
        if (real) {
            nodeIsActive = true;
            if (action)
                NodeDo(action);
            for (auto& child : children)
                child.reset();
        } else {
            // The soft form keeps items and children, so the area can return without a rebuild.
            nodeIsActive = false;
            SetActive(false, true);
        }
        return;
    }
    if (!rect.Overlaps(r) || !HasChildren())
        return;
    for (const auto& child : children)
        child->RemoveNode(r, real, action);
}

template <class T>
bool QuadBoundsNode<T>::RemoveItems(const std::function<bool(const T&)>& belongs,
                                    const std::function<void(QuadBoundsNode&)>& dropped) {
    std::erase_if(childrenData, [&](const Item& item) { return belongs(*item); });
    if (HasChildren()) {
        // The recursive call stands left of `&&`, so every child is cleaned even after one was
        // found to hold items.
        bool allEmpty = true;
        for (const auto& child : children)
            allEmpty = child->RemoveItems(belongs, dropped) && allEmpty;
        if (allEmpty) {
            for (auto& child : children) {
                // `dropped` runs while the nodes still exist, because the runtime holds raw
                // pointers to them.
                child->ForEachNode(dropped);
                child.reset();
            }
        }
    }
    const bool empty = childrenData.empty() && !HasChildren();
    if (empty) {
        // CaculateBounds leaves the box of an empty leaf as it was, so the old box is replaced
        // with zero extents here.
        bounds = {{rect.x + rect.width / 2.0f, 0, rect.y + rect.height / 2.0f}, {}};
        customBounds = CustomBounds(bounds);
        customSphere = {bounds.center, 0};
        half_size = 0;
    } else {
        CaculateBounds(false);
    }
    return empty;
}

template <class T>
void QuadBoundsNode<T>::ForEachNode(const std::function<void(QuadBoundsNode&)>& visit) {
    visit(*this);
    if (HasChildren())
        for (const auto& child : children)
            child->ForEachNode(visit);
}

template <class T>
void QuadBoundsNode<T>::ParentCaculateBounds(bool recursive) {
    CaculateBounds(false);
    if (recursive)
        for (QuadBoundsNode* up = parent; up; up = up->parent)
            up->CaculateBounds(false);
}

template <class T>
void QuadBoundsNode<T>::CaculateBounds(bool recursive) {
    constexpr float Small = 0.001f;
    const auto lengthSquared = [](Vector3 v) { return Vector3::Dot(v, v); };
    if (HasChildren()) {
        if (recursive)
            for (const auto& child : children)
                child->CaculateBounds(true);
        // Child 0 may be empty, so its box is only a starting value: the first child box whose
        // squared extent exceeds `Small` replaces it, and empty children do not pull the result
        // towards their centres.
        bounds = children[0]->bounds;
        for (std::size_t i = 1; i < 4; ++i) {
            const Bounds& box = children[i]->bounds;
            if (lengthSquared(box.extents) <= Small)
                continue;
            if (lengthSquared(bounds.extents) <= Small)
                bounds = box;
            else
                bounds.Encapsulate(box);
        }
    } else {
        if (childrenData.empty())
            return;
        bounds = childrenData[0]->bounds;
        for (std::size_t i = 1; i < childrenData.size(); ++i)
            bounds.Encapsulate(childrenData[i]->bounds);
    }
    customBounds = CustomBounds(bounds);
    customSphere = {bounds.center, (bounds.extents).Magnitude()};
    half_size = std::max(bounds.Size().x, bounds.Size().z) / 2;
}

template <class T>
void QuadBoundsNode<T>::SetActive(bool active, bool recurssively) {
    if (isActiveByDetect == active)
        return;
    isActiveByDetect = active;
    for (std::size_t i = 0; i < childrenData.size(); ++i) {
        T& item = *childrenData[i];
        item.isActiveByDetect = active;
        if (active && IsItemTree(&item))
            EmitAtOnce(item);
    }
    if (recurssively && HasChildren())
        for (const auto& child : children)
            child->SetActive(active, recurssively);
}

template <class T>
void QuadBoundsNode<T>::DetectDist() {
    const DetectionInfo& info = TerrainGrassRuntime::detectionInfo;
    // Two boxes give hysteresis: a node switches on when it meets the box built with 25 and off
    // only when it misses the one built with 27.5, so a viewer at the border does not make it
    // flicker.
    const CustomBounds& test = isActiveByDetect ? info.cameraBounds1 : info.cameraBounds;
    const bool ok = test.Intersects(customBounds);
    if (!ok && !isActiveByDetect)
        return;
    // With no items here nothing can fade, so the flag changes without an entry among the
    // runtime's active nodes.
    if (childrenData.empty()) {
        isActiveByDetect = ok;
    } else if (isActiveByDetect != ok) {
        isActiveByDetect = ok;
        fadeType = ok ? GrassFadeType::Show : GrassFadeType::Hide;
        if constexpr (std::is_same_v<T, InstancingItemBoundsNode>)
            if (grassRuntime)
                grassRuntime->SetUpdateNode(*this);
    }
    if (HasChildren())
        for (const auto& child : children)
            child->DetectDist();
}

template <class T>
void QuadBoundsNode<T>::DetectCollision(float fade) {
    if constexpr (std::is_same_v<T, InstancingItemBoundsNode>) {
        std::uint32_t mask = 0;
        if (!customBounds.CheckIntersectMask(TerrainGrassRuntime::detectionInfo.customPlanes, &mask))
            return;
        const Vector3 cameraPos = grassRuntime ? grassRuntime->CameraPos : Vector3();
        for (std::size_t i = 0; i < childrenData.size(); ++i)
            childrenData[i]->AfterDetection(fade, cameraPos);
    }
}

template <class T>
void QuadBoundsNode<T>::DetectCollision(const CustomSphere& cameraSphere, std::vector<Vector2Int>& inCameraAreaList,
                                        const InstancingItemAreaGrid& settings) {
    if (!cameraSphere.Test(customBounds) || !nodeIsActive) {
        SetActive(false, true);
        return;
    }
    isActiveByDetect = true;
    for (std::size_t i = 0; i < childrenData.size(); ++i) {
        childrenData[i]->isActiveByDetect = true;
        if constexpr (std::is_same_v<T, AreaBoundsNode>)
            inCameraAreaList.push_back(childrenData[i]->areaId);
    }
    if (HasChildren())
        for (const auto& child : children)
            child->DetectCollision(cameraSphere, inCameraAreaList, settings);
}

// The member templates are defined in this source, so other units link against these two
// instantiations; a new item type needs its own line.
template class QuadBoundsNode<AreaBoundsNode>;
template class QuadBoundsNode<InstancingItemBoundsNode>;

}  // namespace velk
