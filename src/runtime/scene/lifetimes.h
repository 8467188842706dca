#pragma once

#include <cstdint>

#include "runtime/scene/ref.h"

namespace velk {

/// Carries objects from alive to freed. Internal to the scene runtime; everyone else calls `Destroy`.
class Lifetimes {
public:
    static void Schedule(Object& object, float seconds);
    static void DestroyNow(Object& object);

    /// For an owner that takes its parts with it: after this their own `TearDown` never runs.
    static void MarkDying(Object& object);
    /// The object's `Ref`s test false from now on, and it is freed at the end of the frame.
    static void Retire(Object& object);
    /// Counts the retired objects, a transform given up for a derived one too: while it stands, each `Ref` leads to
    /// the object that it led to, so a cache of what handles lead to stays good. Main thread only.
    static std::uint64_t Retirements();

    /// Destroys what is due and what has lost its last `Ref`, then frees all that was destroyed.
    static void Collect();

private:
    static bool DestroyOrphans();
    static bool FreeRetired();
};

}  // namespace velk
