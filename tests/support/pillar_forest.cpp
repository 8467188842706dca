/*
 * Sets a floor and rows of jittered pillars in the scene, then builds the navigation mesh from
 * them; the colliders have to exist before `BuildNavMesh` runs.
 */
#include "tests/support/pillar_forest.h"

#include <random>

#include "runtime/navigation/nav_mesh_builder.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"

namespace velk::test {

Bytes PillarForest::Build() {
    const Ref<SceneObject> floor = SceneObject::Create("Floor");
    floor->GetTransform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({SIDE, 1, SIDE});
    // The fixed seed repeats the same forest on each run. Adding or reordering draws changes the
    // pillars that follow.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> jitter(-0.6f, 0.6f), size(0.6f, 1.8f);
    // From -86 to 85 in steps of 3: 58 positions along each axis, 3364 pillars in all.
    for (float x = -SIDE / 2 + 2; x < SIDE / 2 - 2; x += 3)
        for (float z = -SIDE / 2 + 2; z < SIDE / 2 - 2; z += 3) {
            const Ref<SceneObject> pillar = SceneObject::Create("Pillar");
            pillar->GetTransform()->SetPosition({x + jitter(random), 1, z + jitter(random)});
            pillar->AddComponent<BoxCollider>()->SetSize({size(random), 2, size(random)});
        }
    NavMeshSettings settings;
    settings.agentRadius = 0.3f;
    settings.cellSize = 0.3f;
    settings.tileSize = 64;
    return BuildNavMesh(settings);
}

}  // namespace velk::test
