#pragma once

namespace velk::BehaviorTree {

enum class BTStatus {
    /// Never run, or reset.
    BT_FRESH,
    /// To be resumed in the next tick.
    BT_RUNNING,
    BT_FAILURE,
    BT_SUCCESS,
    /// Cancelled or interrupted.
    BT_CANCEL,
};

}  // namespace velk::BehaviorTree
