#pragma once

#include "runtime/assets/asset.h"

namespace velk {

class Animator;
struct AnimatorStateInfo;

/// Code that a controller hangs on a state. The controller holds templates; each animator that plays it works with
/// copies of its own (made by the registered type, with its fields), so a behaviour may keep state per animator.
///
/// A registered subclass is named in ".controller" text by its type name. The calls come inside the animator's
/// step, after the state's pose has been written. Main thread only.
class StateMachineBehaviour : public Asset {
public:
    /// Unique among all behaviours of the run, copies included.
    int InstanceId() const { return m_instanceId; }

    /// When the state starts: at a `Play`, or when a transition to it begins.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    /// Each step between enter and exit.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    /// When the state has ended: its transition away is over, or it was cut off.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

    static void Describe(TypeBuilder<StateMachineBehaviour>& type);

protected:
    StateMachineBehaviour();

private:
    int m_instanceId;
};

}  // namespace velk
