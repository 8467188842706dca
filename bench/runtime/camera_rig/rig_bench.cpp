/*
 * Times one CameraBrain update over twenty virtual cameras in the middle of a blend against a
 * handwritten equivalent. The plain side picks the camera of highest priority, places the two
 * cameras of the blend with a sphere cast each, and mixes their positions round the target. Both
 * sides move the same target near the same wall and write to the same scene camera. The setup
 * updates the brain twice, so that the blend is under way before the timing starts.
 */
#include <cmath>

#include "bench/support/comparison.h"
#include "runtime/camera_rig/camera_brain.h"
#include "runtime/camera_rig/framing_body.h"
#include "runtime/camera_rig/point_of_view_aim.h"
#include "runtime/camera_rig/rig_collider.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/physics.h"
#include "runtime/scene/scene_object.h"

namespace velk::bench {
namespace {

constexpr int CAMERAS = 20;
constexpr float DELTA = 1.0f / 60;

/// What one camera of the plain version knows.
struct PlainCamera {
    int priority;
    float distance, pitch, heading;
    Vector3 position;
    Quaternion rotation;
};

/// Frames the target along the camera's angles, pulled in front of a wall as the rig's collider does.
void PlacePlain(PlainCamera& camera, Vector3 target) {
    camera.rotation = Quaternion::Euler({camera.pitch, camera.heading, 0});
    // With both angles at 0 and a distance of 8, the camera stands 8 units down negative z from
    // the target.
    Vector3 position = target - camera.rotation * Vector3(0, 0, camera.distance);
    const Vector3 away = position - target;
    const float length = away.Magnitude();
    RaycastHit hit;
    if (Physics::SphereCast(target, 0.1f, away / length, hit, length, 1, TriggerPolicy::Ignore))
        position = target + away / length * std::max(hit.distance, 0.1f);
    camera.position = position;
}

}  // namespace

VELK_BENCHMARK(RigFrame) {
    const Ref<Camera> camera = SceneObject::Create("Main Camera")->AddComponent<Camera>();
    const Ref<CameraBrain> brain = camera->GetSceneObject()->AddComponent<CameraBrain>();
    // A blend that outlasts the run.
    brain->defaultBlend = {CameraBlend::Style::EaseInOut, 1e9f, {}};
    const Ref<Transform> target = SceneObject::Create("Target")->GetTransform();
    const Ref<SceneObject> wall = SceneObject::Create("Wall");
    wall->GetTransform()->SetPosition({0, 0, -5});
    wall->GetTransform()->SetLocalScale({2, 6, 1});
    wall->AddComponent<BoxCollider>();

    std::vector<Ref<VirtualCamera>> cameras;
    std::vector<PlainCamera> plain;
    for (int i = 0; i < CAMERAS; ++i) {
        const Ref<SceneObject> object = SceneObject::Create("Camera " + std::to_string(i));
        const Ref<VirtualCamera> virtualCamera = object->AddComponent<VirtualCamera>();
        virtualCamera->follow = target;
        virtualCamera->priority = i;
        const Ref<FramingBody> body = object->AddComponent<FramingBody>();
        body->cameraDistance = 8 + i % 3;
        // Zero damping, as the plain version places its cameras without smoothing.
        body->damping = {};
        const Ref<PointOfViewAim> aim = object->AddComponent<PointOfViewAim>();
        aim->vertical.value = 10 + i;
        aim->horizontal.value = i * 3.0f;
        object->AddComponent<RigCollider>();
        cameras.push_back(virtualCamera);
        plain.push_back({i, body->cameraDistance, aim->vertical.value, aim->horizontal.value, {}, {}});
    }
    // At -1 the last camera loses to number 18, which the first update makes live. Raised to 20,
    // it wins the second update, and the blend runs from 18 to 19. That is why the plain side
    // takes plain[CAMERAS - 2] as the outgoing camera.
    cameras.back()->priority = -1;
    brain->ManualUpdate(DELTA);
    cameras.back()->priority = CAMERAS;
    brain->ManualUpdate(DELTA);
    // The plain record was copied while the priority was still 19.
    plain.back().priority = CAMERAS;

    float x = 0;
    const auto moveTarget = [&] {
        // Climbs by 0.01 a call until just past 1, then jumps back to -1.
        x = x > 1 ? -1 : x + 0.01f;
        target->SetPosition({x, 0, 0});
    };
    const Ref<Transform> cameraTransform = camera->GetTransform();
    float elapsed = 0;
    Compare(
        {.target = 2, .noAllocation = true},
        [&] {
            moveTarget();
            brain->ManualUpdate(DELTA);
        },
        [&] {
            moveTarget();
            // Points into the vector, so the position read through it below is the one PlacePlain
            // has just written for the winner. On equal priorities the later camera wins.
            const PlainCamera* best = &plain[0];
            for (const PlainCamera& candidate : plain)
                if (candidate.priority >= best->priority)
                    best = &candidate;
            PlainCamera& incoming = plain.back();
            PlainCamera& outgoing = plain[CAMERAS - 2];
            const Vector3 tracked = target->Position();
            PlacePlain(incoming, tracked);
            PlacePlain(outgoing, tracked);
            elapsed += DELTA;
            // The same blend as the brain's: round the framed point, looking at it.
            const float t = elapsed / 1e9f, weight = t * t * (3 - 2 * t);
            const Vector3 fromArm = outgoing.position - tracked, toArm = best->position - tracked;
            // Direction and length are blended apart, so the camera swings round the target
            // instead of cutting straight across. Arms of 8 and 10 at a weight of 0.5 give a
            // length of 9, halfway through the turn.
            const Quaternion swing = Quaternion::Slerp(Quaternion(), Quaternion::FromTo(fromArm, toArm), weight);
            const Vector3 arm =
                (swing * fromArm).Normalized() * Math::Lerp(fromArm.Magnitude(), toArm.Magnitude(), weight);
            cameraTransform->SetPosition(tracked + arm);
            cameraTransform->SetRotation(Quaternion::LookRotation(-arm));
            camera->fieldOfView = 60;
        });
}

}  // namespace velk::bench
