#pragma once

#include <vector>

#include "base/math/color.h"
#include "base/math/vector.h"

namespace velk {

/// A component that draws aids for the developer into the editor view, whether or not it is selected there.
struct IDrawGizmos {
    virtual ~IDrawGizmos() = default;
    virtual void OnDrawGizmos() = 0;
};

/// Lines that exist only in the editor view: the running game never shows them. An editor, or a test, asks for a
/// picture with `Collect` and draws the lines it gets. Main thread only.
struct Gizmos {
    struct Line {
        Vector3 from;
        Vector3 to;
        Color color;

        bool operator==(const Line&) const = default;
    };

    /// What the next lines are drawn in; `Collect` sets it to white before each component.
    static inline Color color = Color::White();

    /// Outside `Collect` these do nothing.
    static void DrawLine(Vector3 from, Vector3 to);

    /// Calls `OnDrawGizmos` of every active and enabled component of the loaded scenes, in their order, and returns
    /// what they drew. What one throws is logged and ends only its own drawing.
    static std::vector<Line> Collect();
};

}  // namespace velk
