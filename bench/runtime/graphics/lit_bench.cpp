#include "bench/support/comparison.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "base/random.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/quality_settings.h"
#include "runtime/graphics/shadows.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::bench {
namespace {

Ref<Camera> AddCamera() {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 20, -60});
    camera->GetTransform()->SetRotation(Quaternion::LookRotation({0, -0.3f, 1}));
    camera->farClip = 300;
    return camera;
}

/// The commands of one camera's frame on the recording device, as they were submitted.
std::vector<CommandBuffer::Command> Recorded() {
    return static_cast<RecordingDevice&>(GraphicsDevice::Current()).Commands();
}

/// One command of a frame as a plain submission makes it: a draw of `renderer` with `draw`'s material and state,
/// or, without a renderer, `command` as it stands.
struct Step {
    MeshRenderer* renderer = nullptr;
    CommandBuffer::Command command;
};

/// The recorded frame as steps, each draw traced back to the renderer whose matrix it has.
std::vector<Step> StepsOf(const std::vector<CommandBuffer::Command>& commands,
                          std::span<MeshRenderer* const> renderers) {
    std::vector<Step> steps;
    for (const CommandBuffer::Command& command : commands) {
        Step& step = steps.emplace_back(Step{nullptr, command});
        if (const auto* draw = std::get_if<CommandBuffer::Draw>(&command)) {
            const auto drawn = std::ranges::find_if(renderers, [&](MeshRenderer* renderer) {
                return renderer->GetTransform()->LocalToWorld() == draw->localToWorld;
            });
            if (drawn != renderers.end())
                step.renderer = *drawn;
        }
    }
    return steps;
}

/// The same draws as a frame without lighting or culling submits them: each built afresh from its renderer's mesh and
/// matrix into a kept buffer, with the other commands as they were.
void SubmitPlain(const std::vector<Step>& steps, CommandBuffer& buffer) {
    buffer.Reset();
    for (const Step& step : steps) {
        if (!step.renderer) {
            buffer.commands.push_back(step.command);
            continue;
        }
        const auto& recorded = std::get<CommandBuffer::Draw>(step.command);
        buffer.commands.emplace_back(CommandBuffer::Draw{
            step.renderer->mesh, recorded.material, step.renderer->GetTransform()->LocalToWorld(), {}, recorded.state});
    }
    GraphicsDevice::Current().Execute(buffer);
}

/// A frame in which `camera` draws nothing, and `commands` are submitted as they are.
void Unlit(Camera& camera, const CommandBuffer& commands) {
    camera.SetEnabled(false);
    FrameLoop::RunFrame();
    GraphicsDevice::Current().Execute(commands);
    camera.SetEnabled(true);
}

/// 2,000 lit quads in the sun's soft shadows and seven lamps' light, seen by `AddCamera`.
std::vector<MeshRenderer*> AddLitScene() {
    const auto material = MakeRef<Material>(Shader::Find("Standard"));
    Random random(7);
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 2000; ++i) {
        const auto renderer = SceneObject::Create("Box")->AddComponent<MeshRenderer>();
        renderers.push_back(renderer.Get());
        renderer->mesh = Mesh::Quad();
        renderer->SetMaterial(material);
        renderer->GetTransform()->SetPosition(
            {random.Range(-80.0f, 80.0f), random.Range(0.0f, 10.0f), random.Range(-20.0f, 140.0f)});
    }
    const auto sun = SceneObject::Create("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->GetTransform()->SetRotation(Quaternion::Euler({50, 30, 0}));
    for (int i = 0; i < 7; ++i) {
        const auto lamp = SceneObject::Create("Lamp")->AddComponent<Light>();
        lamp->range = 20;
        lamp->GetTransform()->SetPosition({random.Range(-60.0f, 60.0f), 3, random.Range(0.0f, 120.0f)});
    }
    return renderers;
}

}  // namespace

VELK_BENCHMARK(LitFrame) {
    const Ref<Camera> camera = AddCamera();
    const std::vector<MeshRenderer*> renderers = AddLitScene();

    FrameLoop::RunFrame();
    // The same draws, shadow passes included, built and submitted by a frame without the camera.
    const std::vector<Step> steps = StepsOf(Recorded(), renderers);
    CommandBuffer plain;
    plain.commands.reserve(steps.size());
    const Times times = Compare({.target = 2, .noAllocation = true}, FrameLoop::RunFrame, [&] {
        camera->SetEnabled(false);
        FrameLoop::RunFrame();
        SubmitPlain(steps, plain);
        camera->SetEnabled(true);
    });
    const auto traced = std::ranges::count_if(steps, [](const Step& step) { return step.renderer != nullptr; });
    Report(std::to_string(steps.size()) + " commands, " + std::to_string(traced) + " draws from renderers, " +
           std::to_string(times.velk * 1e3) + " ms a frame");
}

VELK_BENCHMARK(CascadedShadows) {
    const Ref<Camera> camera = AddCamera();
    const std::vector<MeshRenderer*> renderers = AddLitScene();
    const int cascades = QualitySettings::shadowCascades;
    QualitySettings::shadowCascades = 4;
    FrameLoop::RunFrame();

    // The shadow passes alone: what `Shadows::Render` adds for the camera, against the same draws built afresh.
    CommandBuffer shadows;
    Shadows::Render(*camera, shadows);
    const std::vector<Step> steps = StepsOf(shadows.commands, renderers);
    CommandBuffer plain;
    plain.commands.reserve(steps.size());
    Compare(
        {.target = 2, .noAllocation = true},
        [&] {
            shadows.Reset();
            Shadows::Render(*camera, shadows);
            GraphicsDevice::Current().Execute(shadows);
        },
        [&] { SubmitPlain(steps, plain); });
    const auto traced = std::ranges::count_if(steps, [](const Step& step) { return step.renderer != nullptr; });
    Report(std::to_string(steps.size()) + " commands, " + std::to_string(traced) + " caster draws in 4 cascades");
    QualitySettings::shadowCascades = cascades;
}

VELK_BENCHMARK(BoundsCulling) {
    const Frustum frustum = AddCamera()->GetFrustum();
    Random random(3);
    std::vector<Bounds> boxes;
    for (int i = 0; i < 20'000; ++i)
        boxes.push_back({{random.Range(-300.0f, 300.0f), random.Range(-20.0f, 40.0f), random.Range(-100.0f, 400.0f)},
                         Vector3::One() * random.Range(0.5f, 3.0f)});
    std::vector<int> visible, plain;
    visible.reserve(boxes.size());
    plain.reserve(boxes.size());
    Compare(
        {.target = 1.2, .noAllocation = true}, [&] { frustum.Cull(boxes, visible); },
        [&] {
            plain.clear();
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                bool inside = true;
                for (const Plane& plane : frustum.planes) {
                    const Vector3 n = plane.normal, e = boxes[i].extents, c = boxes[i].center;
                    const float reach = std::abs(n.x) * e.x + std::abs(n.y) * e.y + std::abs(n.z) * e.z;
                    if (n.x * c.x + n.y * c.y + n.z * c.z + plane.distance + reach < 0) {
                        inside = false;
                        break;
                    }
                }
                if (inside)
                    plain.push_back(static_cast<int>(i));
            }
        });
}

VELK_BENCHMARK(InstancedGrass) {
    const Ref<Camera> camera = AddCamera();
    const auto material = MakeRef<Material>(Shader::Find("Standard"));
    const Ref<Mesh> blade = Mesh::Quad();
    // Batches that the grass keeps from frame to frame, as a grass area does.
    std::vector<std::shared_ptr<std::vector<Matrix4>>> batches;
    Random random(5);
    for (int b = 0; b < 100; ++b) {
        auto& batch = *batches.emplace_back(std::make_shared<std::vector<Matrix4>>());
        for (int i = 0; i < 1000; ++i)
            batch.push_back(
                Matrix4::TRS({random.Range(-50.0f, 50.0f), 0, random.Range(0.0f, 100.0f)}, {}, Vector3::One() * 0.3f));
    }
    const Bounds area{{0, 0, 50}, {51, 1, 51}};
    CommandBuffer singles;
    for (const auto& batch : batches)
        for (const Matrix4& matrix : *batch)
            singles.commands.emplace_back(CommandBuffer::Draw{blade, material, matrix});

    Compare(
        {.target = 0.05, .noAllocation = true},
        [&] {
            for (const auto& batch : batches)
                Rendering::DrawMeshInstanced(blade, material, batch, area);
            FrameLoop::RunFrame();
        },
        [&] { Unlit(*camera, singles); });
}

}  // namespace velk::bench
