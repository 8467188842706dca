/*
 * Builds the level in the constructor: first a height field sampled from two cones, then boxes on
 * the flat part of it. Both rises run out before z = -3, where the nearest box begins, so a box
 * stands on the ground when its centre is at half its height. `GroundAt` reads heights back from
 * the same field.
 */
#include "tests/support/physics_scene.h"

#include <algorithm>
#include <cmath>

namespace velk::test {
namespace {

Ref<BoxCollider> AddBox(const char* name, int layer, Vector3 center, Vector3 size) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform()->SetPosition(center);
    const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

// Falls off evenly with the distance from the centre and is cut at 0: a height of 3 with a slope
// of 0.35 reaches the ground after about 8.6.
float Cone(float x, float z, float cx, float cz, float height, float slope) {
    return std::max(0.0f, height - slope * std::hypot(x - cx, z - cz));
}

}  // namespace

PhysicsScene::PhysicsScene() {
    HeightField field;
    // 41 samples a side, one unit apart, enclose 40 cells, which gives the terrain its width of
    // 40.
    field.columns = field.rows = 41;
    for (int row = 0; row < field.rows; ++row)
        for (int column = 0; column < field.columns; ++column) {
            const float x = TERRAIN_CORNER + static_cast<float>(column), z = TERRAIN_CORNER + static_cast<float>(row);
            field.heights.push_back(std::max(Cone(x, z, HILL_X, HILL_Z, HILL_HEIGHT, HILL_SLOPE),
                                             Cone(x, z, CONE_X, CONE_Z, CONE_HEIGHT, CONE_SLOPE)));
        }
    const Ref<SceneObject> ground = SceneObject::Create("Terrain");
    ground->SetLayer(TERRAIN_LAYER);
    ground->GetTransform()->SetPosition({TERRAIN_CORNER, 0, TERRAIN_CORNER});
    terrain = ground->AddComponent<HeightFieldCollider>();
    terrain->SetField(std::move(field));

    leftWall = AddBox("LeftWall", COLLIDER_LAYER, {-3, 1.5f, -8}, {0.4f, 3, 6.4f});
    rightWall = AddBox("RightWall", COLLIDER_LAYER, {3, 1.5f, -8}, {0.4f, 3, 6.4f});
    backWall = AddBox("BackWall", COLLIDER_LAYER, {0, 1.5f, -11}, {6, 3, 0.4f});
    // The front pieces run to x = -3 and x = 3, into the side walls, so that the door is the only
    // gap.
    frontLeft = AddBox("FrontLeft", COLLIDER_LAYER, {-1.9f, 1.5f, -5}, {2.2f, 3, 0.4f});
    frontRight = AddBox("FrontRight", COLLIDER_LAYER, {1.9f, 1.5f, -5}, {2.2f, 3, 0.4f});
    roof = AddBox("Roof", COLLIDER_LAYER, {0, 3.2f, -8}, {6.4f, 0.4f, 6.4f});
    lowStep = AddBox("LowStep", COLLIDER_LAYER, {-10, 0.15f, -4}, {2, 0.3f, 2});
    highStep = AddBox("HighStep", COLLIDER_LAYER, {-14, 0.3f, -4}, {2, 0.6f, 2});
    pond = AddBox("Pond", WATER_LAYER, {10, 0.25f, -10}, {6, 0.5f, 6});
    pond->SetIsTrigger(true);
    plateau = AddBox("Plateau", COLLIDER_LAYER, {-14, 1.5f, -14}, {4, 3, 4});
}

float PhysicsScene::GroundAt(float x, float z) const {
    // The field counts from its own corner: world (8, 8) becomes (28, 28), the sample at the
    // hill's top.
    return terrain->Field().HeightAt(x - TERRAIN_CORNER, z - TERRAIN_CORNER);
}

}  // namespace velk::test
