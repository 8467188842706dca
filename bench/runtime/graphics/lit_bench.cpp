#include "bench/support/comparison.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/random.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/culling.h"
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

/// The camera's own draws as a plain frame makes them: each renderer's box in the world from its mesh's box and its
/// matrix, kept while it lies inside or across every plane of the camera's view, lit by the most important of the
/// frame's lights that reach it, and drawn nearest first.
class PlainCameraPass {
public:
    /// `pattern` gives the material, state and pass that the camera's draws share.
    PlainCameraPass(std::span<MeshRenderer* const> renderers, const CommandBuffer::Draw& pattern)
        : m_renderers(renderers), m_pattern(pattern) {
        m_visible.reserve(renderers.size());
    }

    void Submit(const Camera& camera, CommandBuffer& buffer) {
        const Frustum view = camera.GetFrustum();
        const Matrix4 toView = camera.WorldToView();
        const std::span<Light* const> table = Lighting::LightTable();
        const std::size_t limit =
            static_cast<std::size_t>(std::clamp(Lighting::perObjectLightLimit, 0, ObjectLighting::MAX_LIGHTS));
        m_visible.clear();
        for (std::size_t order = 0; order < m_renderers.size(); ++order) {
            MeshRenderer& renderer = *m_renderers[order];
            const Matrix4& matrix = renderer.GetTransform()->LocalToWorld();
            const Bounds& local = renderer.mesh->GetBounds();
            Vector3 extents;
            for (int axis = 0; axis < 3; ++axis) {
                const Vector4& column = matrix.columns[axis];
                extents =
                    extents + Vector3(std::abs(column.x), std::abs(column.y), std::abs(column.z)) * local.extents[axis];
            }
            const Bounds box{matrix.MultiplyPoint(local.center), extents};
            const bool inside = std::ranges::all_of(view.planes, [&](const Plane& plane) {
                const Vector3 n = plane.normal;
                const float reach = std::abs(n.x) * extents.x + std::abs(n.y) * extents.y + std::abs(n.z) * extents.z;
                return plane.DistanceTo(box.center) + reach >= 0;
            });
            if (!inside)
                continue;
            Visible& visible = m_visible.emplace_back(&renderer, toView.MultiplyPoint(box.center).z, order);
            // Every light that reaches it weighed, and the heaviest kept, the earlier of two equal ones first.
            std::array<std::pair<float, int>, Lighting::MAX_TABLE_LIGHTS> weighed;
            std::size_t count = 0;
            const int layer = renderer.GetSceneObject()->Layer();
            for (std::size_t light = 0; light < table.size(); ++light)
                if (const float weight = table[light]->ReachesLayer(layer) ? table[light]->ImportanceFor(box) : 0;
                    weight > 0)
                    weighed[count++] = {weight, static_cast<int>(light)};
            const std::size_t kept = std::min(count, limit);
            std::partial_sort(weighed.begin(), weighed.begin() + kept, weighed.begin() + count,
                              [](const auto& a, const auto& b) {
                                  return a.first > b.first || (a.first == b.first && a.second < b.second);
                              });
            for (std::size_t slot = 0; slot < kept; ++slot)
                visible.lights[slot] = static_cast<std::int8_t>(weighed[slot].second);
        }
        std::ranges::sort(m_visible, [](const Visible& a, const Visible& b) {
            return a.depth < b.depth || (a.depth == b.depth && a.order < b.order);
        });
        for (const Visible& visible : m_visible) {
            ObjectLighting lighting;
            lighting.lights = visible.lights;
            lighting.receiveShadows = visible.renderer->receiveShadows;
            buffer.commands.emplace_back(CommandBuffer::Draw{visible.renderer->mesh,
                                                             m_pattern.material,
                                                             visible.renderer->GetTransform()->LocalToWorld(),
                                                             {},
                                                             m_pattern.state,
                                                             std::move(lighting),
                                                             {},
                                                             m_pattern.pass});
        }
    }

    std::size_t VisibleCount() const { return m_visible.size(); }

private:
    struct Visible {
        Visible(MeshRenderer* drawn, float distance, std::size_t place)
            : renderer(drawn), depth(distance), order(place) {}
        MeshRenderer* renderer;
        float depth;
        std::size_t order;
        std::array<std::int8_t, ObjectLighting::MAX_LIGHTS> lights{-1, -1, -1, -1, -1, -1, -1, -1};
    };

    std::span<MeshRenderer* const> m_renderers;
    CommandBuffer::Draw m_pattern;
    std::vector<Visible> m_visible;
};

/// Whether the step is one of the camera's lit draws rather than a shadow caster's.
bool IsLitDraw(const Step& step) {
    const auto* draw = std::get_if<CommandBuffer::Draw>(&step.command);
    return step.renderer && draw && draw->lighting.lights[0] >= 0;
}

/// The same draws as a plain frame submits them: each built afresh from its renderer's mesh and matrix into a kept
/// buffer, with the other commands as they were. With `camera`, the camera's lit draws are made by its plain pass in
/// their place.
void SubmitPlain(const std::vector<Step>& steps, CommandBuffer& buffer, const Camera* camera = nullptr,
                 PlainCameraPass* pass = nullptr) {
    buffer.Reset();
    bool passDone = false;
    for (const Step& step : steps) {
        if (pass && IsLitDraw(step)) {
            if (!std::exchange(passDone, true))
                pass->Submit(*camera, buffer);
            continue;
        }
        if (!step.renderer) {
            buffer.commands.push_back(step.command);
            continue;
        }
        const auto& recorded = std::get<CommandBuffer::Draw>(step.command);
        buffer.commands.emplace_back(CommandBuffer::Draw{step.renderer->mesh,
                                                         recorded.material,
                                                         step.renderer->GetTransform()->LocalToWorld(),
                                                         {},
                                                         recorded.state,
                                                         {},
                                                         {},
                                                         recorded.pass});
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
    // The same frame without the camera, its shadow passes' draws built afresh and its own culled, lit and sorted
    // plainly.
    const std::vector<Step> steps = StepsOf(Recorded(), renderers);
    const auto lit = std::ranges::find_if(steps, IsLitDraw);
    if (lit == steps.end())
        throw InvalidOperationException("The lit frame drew nothing.");
    PlainCameraPass pass(renderers, std::get<CommandBuffer::Draw>(lit->command));
    CommandBuffer plain;
    plain.commands.reserve(steps.size() + renderers.size());
    const Times times = Compare({.target = 2, .noAllocation = true}, FrameLoop::RunFrame, [&] {
        camera->SetEnabled(false);
        FrameLoop::RunFrame();
        SubmitPlain(steps, plain, camera.Get(), &pass);
        camera->SetEnabled(true);
    });
    const auto drawn = std::ranges::count_if(steps, IsLitDraw);
    const auto casters =
        std::ranges::count_if(steps, [](const Step& step) { return step.renderer && !IsLitDraw(step); });
    Report(std::to_string(steps.size()) + " commands, " + std::to_string(drawn) + " lit draws (plainly " +
           std::to_string(pass.VisibleCount()) + "), " + std::to_string(casters) + " caster draws, " +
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
