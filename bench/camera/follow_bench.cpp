/*
 * Times a frame of two camera controllers that follow one moving hero among 500 boxes against six
 * bare raycasts. One controller simply follows, the other also stares at an enemy. Both timed
 * sides move the hero through the same lambda, so its position carries on from one side to the
 * other.
 */
#include "bench/support/comparison.h"
#include "camera/camera_custom_follow_ctrl.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::bench {
namespace {

using ZoEngine::Implement::CameraCustomFollowCtrl;

constexpr int BOXES = 500;

// Gives the controller an object and camera of its own, and sets its angle and distance before its
// target. The distance of 6 is also the ray length in the baseline.
Ref<CameraCustomFollowCtrl> Controller(const std::string& name, const Ref<Transform>& target) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->AddComponent<Camera>();
    const Ref<CameraCustomFollowCtrl> follow = object->AddComponent<CameraCustomFollowCtrl>();
    follow->mVertAngle = 25;
    follow->Distance = 6;
    follow->SetTarget(target, false);
    return follow;
}

}  // namespace

VELK_BENCHMARK(FollowFrame) {
    // A field of boxes, some of them between the targets and their cameras.
    for (int i = 0; i < BOXES; ++i) {
        const Ref<BoxCollider> box = SceneObject::Create("Box")->AddComponent<BoxCollider>();
        // Twenty rows of 25 boxes, 4 apart: box 0 stands at x -50, z -41 and box 499 at x 46, z
        // 35. The rows nearest the hero are at z -1 and 3 and the boxes are 1 deep, so none covers
        // its line at z 0.
        box->GetTransform()->SetPosition({static_cast<float>(i % 25) * 4 - 50, 1, static_cast<float>(i / 25) * 4 - 41});
        box->SetSize({1, 2, 1});
    }
    const Ref<Transform> hero = SceneObject::Create("Hero")->GetTransform();
    const Ref<Transform> enemy = SceneObject::Create("Enemy")->GetTransform();
    enemy->SetPosition({0, 0, 8});
    const Ref<CameraCustomFollowCtrl> follow = Controller("Follow camera", hero);
    const Ref<CameraCustomFollowCtrl> stare = Controller("Stare camera", hero);
    stare->SetStareTarget(enemy, 0);

    float x = 0;
    const auto moveTarget = [&] {
        // Far enough each frame that the follow camera is placed again, not left settled.
        x = x > 6 ? -6 : x + 0.15f;
        hero->SetPosition({x, 0, 0});
    };
    Compare(
        {.target = 2, .noAllocation = true},
        [&] {
            moveTarget();
            follow->ManualUpdate();
            stare->ManualUpdate();
        },
        [&] {
            moveTarget();
            // The three rays of each controller's collision pass, alone.
            for (const Ref<CameraCustomFollowCtrl>& each : {follow, stare}) {
                const Vector3 from = hero->Position() + Vector3(0, 0.5f, 0);
                // The baseline does not move the cameras. They stay where the last ManualUpdate
                // left them while the hero moves on, so the direction is worked out anew.
                const Vector3 dir = (each->GetTransform()->Position() - from).Normalized();
                const Vector3 side = each->GetTransform()->Right() * 0.2f;
                RaycastHit hit;
                Physics::Raycast(from, dir, hit, 6, 1);
                Physics::Raycast(from - side, dir, hit, 6, 1);
                Physics::Raycast(from + side, dir, hit, 6, 1);
            }
        });
}

}  // namespace velk::bench
