#pragma once

#include "base/errors.h"
#include "base/watchable.h"

namespace velk::BehaviorTree {

/// A back reference to a node. It owns nothing and reads as null once the node has been freed; `->` on a null one
/// throws `NullReferenceException`.
template <class Node>
class NodeLink {
public:
    NodeLink() = default;
    NodeLink(Node* node) { *this = node; }
    NodeLink(const NodeLink& other) : NodeLink(other.Get()) {}
    ~NodeLink() { Watch(nullptr); }

    NodeLink& operator=(const NodeLink& other) { return *this = other.Get(); }
    NodeLink& operator=(Node* node) {
        Watch(node ? &node->GetLifeline() : nullptr);
        return *this;
    }

    Node* Get() const { return m_lifeline ? static_cast<Node*>(m_lifeline->object) : nullptr; }
    operator Node*() const { return Get(); }
    Node* operator->() const { return &Require(Get(), "The linked node"); }

private:
    void Watch(Lifeline* lifeline) {
        // Each start of a node links it to the same parent again; that must cost no atomic operation.
        if (lifeline == m_lifeline)
            return;
        if (lifeline)
            lifeline->Watch();
        if (m_lifeline)
            m_lifeline->Unwatch();
        m_lifeline = lifeline;
    }

    Lifeline* m_lifeline = nullptr;
};

}  // namespace velk::BehaviorTree
