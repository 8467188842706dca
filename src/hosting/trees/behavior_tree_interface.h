#pragma once

#include <vector>

#include "base/value.h"

namespace velk::BehaviorTree {

/// What an agent needs of its tree.
class IBehaviorTree {
public:
    virtual ~IBehaviorTree() = default;

    virtual const std::string& Name() const = 0;
    virtual int SubTreeSize() const = 0;
    /// True until every sub-tree has arrived, and for ever after a failed build.
    virtual bool IsLoading() = 0;
    /// One tick, unless it is loading. A root that has finished starts again.
    virtual void Update() = 0;
    virtual void SetAgent(Value agent) = 0;
    /// Offers an event to the root and the running nodes, in the order they began to listen, until one takes it.
    virtual void Handle(int eventKey, const std::vector<Value>& param) = 0;
};

}  // namespace velk::BehaviorTree
