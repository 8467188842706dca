#pragma once

#include "runtime/physics/box_collider.h"
#include "runtime/physics/height_field_collider.h"
#include "runtime/scene/scene_object.h"

namespace velk::test {

/// A small level for the physics and navigation tests, in the active scene: a 40 x 40 terrain from (-20, -20) with
/// a gentle hill and a steep cone, a house of boxes with a door in its front wall and a roof, a step of 0.3 and one
/// of 0.6, a pond that is a trigger on the water layer, and a plateau that nothing can climb.
struct PhysicsScene {
    static constexpr int WATER_LAYER = 4;
    static constexpr int TERRAIN_LAYER = 12;
    static constexpr int COLLIDER_LAYER = 13;
    static constexpr float TERRAIN_CORNER = -20;

    /// The gentle hill rises about 19 degrees, the cone about 56.
    static constexpr float HILL_X = 8, HILL_Z = 8, HILL_HEIGHT = 3, HILL_SLOPE = 0.35f;
    static constexpr float CONE_X = -8, CONE_Z = 8, CONE_HEIGHT = 5, CONE_SLOPE = 1.5f;

    PhysicsScene();

    /// The terrain's height under a world point, by its own triangles.
    float GroundAt(float x, float z) const;

    Ref<HeightFieldCollider> terrain;
    /// The house's walls face x = -3.2 and x = 3.2 outside and span z = -11.2 to -4.8; the door is the gap in the front
    /// wall at z = -5, from x = -0.8 to 0.8. The roof's underside is at y = 3.
    Ref<BoxCollider> leftWall, rightWall, backWall, frontLeft, frontRight, roof;
    /// Centred at (-10, -4) and (-14, -4), 2 x 2.
    Ref<BoxCollider> lowStep, highStep;
    /// A trigger from (7, 0, -13) to (13, 0.5, -7).
    Ref<BoxCollider> pond;
    /// From (-16, 0, -16) to (-12, 3, -12).
    Ref<BoxCollider> plateau;
};

}  // namespace velk::test
