#pragma once

#include "runtime/graphics/gizmos.h"
#include "runtime/scene/component.h"

namespace velk {

/// Marks a path-search area in the editor view: a flat magenta square of side `length`, centred on the object or,
/// without `center`, with the object at its corner of least x and greatest z.
class AStarHelper final : public Component, public IDrawGizmos {
public:
    static inline bool show = true;

    bool Center() const { return center; }
    void SetCenter(bool value) { center = value; }
    float Length() const { return length; }
    void SetLength(float value) { length = value; }

    void OnDrawGizmos() override;

    static void Describe(TypeBuilder<AStarHelper>& type);

private:
    bool center = false;
    float length = 30;
};

}  // namespace velk
