#include <cmath>

#include "base/math/quaternion.h"
#include "bench/support/comparison.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/skinned_mesh_renderer.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::bench {
namespace {

constexpr int CHARACTERS = 200;
constexpr int BONES = 40;
/// The bones from here on are the upper body, which the second layer moves.
constexpr int UPPER = BONES / 2;

std::string BonePath(int bone) {
    std::string path = "Bone0";
    for (int i = 1; i <= bone; ++i)
        path += "/Bone" + std::to_string(i);
    return path;
}

/// Every bone of `bones` turning about one axis, on rotation curves of three keys.
Ref<AnimationClip> Swing(const std::string& name, int first, int last, float degrees) {
    auto clip = MakeRef<AnimationClip>();
    clip->SetName(name);
    clip->wrapMode = AnimationWrapMode::Loop;
    for (int bone = first; bone < last; ++bone) {
        const std::string path = BonePath(bone);
        const Quaternion a = Quaternion::Euler({degrees, 0, 0}), b = Quaternion::Euler({-degrees, 0, float(bone)});
        const float values[2][4] = {{a.x, a.y, a.z, a.w}, {b.x, b.y, b.z, b.w}};
        for (int axis = 0; axis < 4; ++axis) {
            Curve curve;
            for (const float time : {0.0f, 0.5f, 1.0f})
                curve.TryAddSmoothKey(time, values[time == 0.5f][axis]);
            clip->SetCurve(path, "", std::string("localRotation.") + "xyzw"[axis], curve);
        }
    }
    return clip;
}

Ref<AnimatorController> TwoLayers() {
    auto controller = MakeRef<AnimatorController>();
    controller->SetName("TwoLayers");
    AnimatorControllerLayer base{.name = "Base"};
    base.states = {AnimatorState{.name = "Walk", .motion = Swing("walk", 0, BONES, 20)},
                   AnimatorState{.name = "Run", .motion = Swing("run", 0, BONES, 35)}};
    AnimatorControllerLayer upper{.name = "Upper", .mask = std::vector<std::string>{BonePath(UPPER)}};
    upper.states = {AnimatorState{.name = "Wave", .motion = Swing("wave", UPPER, BONES, 50)}};
    controller->layers = {base, upper};
    return controller;
}

struct Crowd {
    Crowd() {
        const Ref<AnimatorController> controller = TwoLayers();
        for (int c = 0; c < CHARACTERS; ++c) {
            const auto root = SceneObject::Create("Character");
            Ref<Transform> parent = root->GetTransform();
            for (int bone = 0; bone < BONES; ++bone)
                parent = SceneObject::Create("Bone" + std::to_string(bone), parent)->GetTransform();
            const auto animator = root->AddComponent<Animator>();
            animator->SetController(controller);
            animator->SetLayerWeight(1, 0.5f);
            // Long enough to stay in mid-fade for the whole run.
            animator->CrossFadeInFixedTime("Run", 1e6f, 0);
            animator->Update(0.01f);
            animators.push_back(animator);
        }
        clips = {controller->layers[0].states[0].motion, controller->layers[0].states[1].motion,
                 controller->layers[1].states[0].motion};
        rotations.assign(static_cast<std::size_t>(CHARACTERS) * BONES, Quaternion());
    }

    /// Leaves the scene as it was, so that the crowd doesn't weigh on the benchmarks after this one.
    ~Crowd() {
        for (const Ref<Animator>& animator : animators)
            Destroy(animator->GetSceneObject());
        FrameLoop::RunFrame();
    }

    /// The plain way: the same curves sampled and mixed into arrays.
    void Baseline(float time) {
        const auto sample = [&](const AnimationClip& clip, std::size_t bone) {
            const auto& curves = clip.curves;
            const std::size_t first = (bone - (curves.size() == 4 * UPPER ? UPPER : 0)) * 4;
            return Quaternion{curves[first].curve.Evaluate(time), curves[first + 1].curve.Evaluate(time),
                              curves[first + 2].curve.Evaluate(time), curves[first + 3].curve.Evaluate(time)};
        };
        const auto mix = [](Quaternion a, Quaternion b, float t) {
            const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0 ? -1.0f : 1.0f;
            return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
                              a.w + (b.w * sign - a.w) * t}
                .Normalized();
        };
        for (std::size_t c = 0; c < CHARACTERS; ++c)
            for (std::size_t bone = 0; bone < BONES; ++bone) {
                Quaternion pose = mix(sample(*clips[0], bone), sample(*clips[1], bone), 0.3f);
                if (bone >= UPPER)
                    pose = mix(pose, sample(*clips[2], bone), 0.5f);
                rotations[c * BONES + bone] = pose;
            }
    }

    std::vector<Ref<Animator>> animators;
    std::vector<Ref<AnimationClip>> clips;
    std::vector<Quaternion> rotations;
};

/// A mesh of a quad a bone, each bone's quad weighted to it.
Ref<Mesh> SkinnedQuads() {
    MeshData data;
    for (int bone = 0; bone < BONES; ++bone) {
        data.AddRect({0, static_cast<float>(bone), 1, 1}, {255, 255, 255, 255});
        data.skin.bindPoses.push_back(Matrix4::TRS({0, -static_cast<float>(bone), 0}, {}, Vector3::One()));
        for (int corner = 0; corner < 4; ++corner)
            data.skin.boneWeights.push_back({{static_cast<std::uint8_t>(bone)}, {1, 0, 0, 0}});
    }
    auto mesh = MakeRef<Mesh>();
    mesh->SetData(data);
    return mesh;
}

}  // namespace

VELK_BENCHMARK(AnimatorFrame) {
    Crowd crowd;
    float time = 0;
    Compare(
        {.target = 2, .noAllocation = true},
        [&] {
            for (const Ref<Animator>& animator : crowd.animators)
                animator->Update(1 / 60.0f);
        },
        [&] { crowd.Baseline(time = std::fmod(time + 1 / 60.0f, 1.0f)); });
}

VELK_BENCHMARK(SkinnedDraw) {
    RecordingDevice device;
    const GraphicsDevice::Scope scope(device);
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 20, -100});
    const Ref<Mesh> mesh = SkinnedQuads();
    const auto material = MakeRef<Material>(Shader::Find("Unlit"));

    constexpr int SKINNED_LAYER = 1, STILL_LAYER = 2;
    // A bone of each moves every frame, as animation would have it, so that no pose is drawn twice unchanged. The
    // turn is the frame's input, not the draw's work, so the still side turns as many transforms the same way: each
    // still object has one of its own beside it that nothing draws, and turning it changes nothing of what the still
    // side draws. What the skinned side pays beyond that, making the bone's world matrix again and what follows
    // from it, is the skinned draw's own work.
    std::vector<Ref<Transform>> moved, turned;
    float angle = 0;
    for (int c = 0; c < CHARACTERS; ++c) {
        const auto character = SceneObject::Create("Skinned");
        character->SetLayer(SKINNED_LAYER);
        const auto renderer = character->AddComponent<SkinnedMeshRenderer>();
        renderer->SetSharedMesh(mesh);
        renderer->SetMaterial(material);
        for (int bone = 0; bone < BONES; ++bone)
            renderer->bones.push_back(SceneObject::Create("Bone", character->GetTransform())->GetTransform());
        moved.push_back(renderer->bones.back());

        const auto still = SceneObject::Create("Still");
        still->SetLayer(STILL_LAYER);
        const auto drawn = still->AddComponent<MeshRenderer>();
        drawn->mesh = mesh;
        drawn->SetMaterial(material);
        turned.push_back(SceneObject::Create("Undrawn")->GetTransform());
    }
    // Each draw is a frame of its own, as in the game: the recording device lets go of the frame before's commands
    // (and the bone matrices they hold) when a new frame begins.
    const auto render = [&](int layer) {
        FrameLoop::RunFrame();
        camera->cullingMask = 1u << layer;
        Rendering::Render(*camera);
    };
    Compare(
        {.target = 1.5},
        [&] {
            angle = std::fmod(angle + 1, 360.0f);
            for (const Ref<Transform>& bone : moved)
                bone->SetLocalEulerAngles({angle, 0, 0});
            render(SKINNED_LAYER);
        },
        [&] {
            angle = std::fmod(angle + 1, 360.0f);
            for (const Ref<Transform>& transform : turned)
                transform->SetLocalEulerAngles({angle, 0, 0});
            render(STILL_LAYER);
        });
}

}  // namespace velk::bench
