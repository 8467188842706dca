#pragma once

#include "runtime/scene/routine.h"

namespace velk {

class Component;

/// Resumes routines and delayed calls in the order they were started. Internal to the scene runtime.
struct RoutineScheduler {
    enum class Role { Routine, DelayedCall };

    /// Runs the first stretch before it returns.
    static RoutineHandle Start(Component& owner, Routine routine, Role role);
    static void StopAll(const Component& owner, Role role);

    static void ResumeDue();
    static void ResumeAtEndOfFrame();
};

}  // namespace velk
