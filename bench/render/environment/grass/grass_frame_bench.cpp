/*
 * Times a frame of TerrainGrassRuntime on 200,000 blades against a loop that tests every blade for
 * distance and view. Domain builds the four areas, the camera and the grass component, and walks
 * one lap so that all areas are loaded. Step then moves the clock and the camera, and each side
 * calls it once a turn before drawing. Both sides read the same cells and level-of-detail data,
 * and draw through the recording device.
 */
#include <cmath>
#include <random>

#include "bench/support/comparison.h"
#include "render/environment/grass/grass_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/rendering.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/frame_driver.h"

namespace velk::bench {
namespace {

constexpr int ItemsPerArea = 50'000;
/// Steps of one lap of the walk.
constexpr int Lap = 377;

/// A 2 x 2 domain of 256 m areas with 50,000 blades each, and a camera that walks a circle of 60 m around its middle,
/// 1 m a frame at 60 frames a second, looking ahead and down.
struct Domain {
    Domain() {
        camera->isMain = true;
        camera->farClip = 300;
        culling->bounds = Bounds::Between({0, 0, 0}, {512, 4, 512});
        MeshData blade;
        blade.vertices = {{.position = {0, 0, 0}}, {.position = {0.2f, 0, 0}}, {.position = {0, 1, 0}}};
        blade.AddTriangle(0, 1, 2);
        mesh->SetData(blade);
        lod->grass = false;
        lod->lods.push_back({60, mesh, MakeRef<Material>(Shader::Find("Grass/Instanced")), ""});
        // The fixed seed gives the same blades in every run.
        std::mt19937 random(5);
        std::uniform_real_distribution<float> along(0, 256);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                culling->cellInfos.push_back(
                    {x, y, Bounds::Between({256.0f * x, 0, 256.0f * y}, {256.0f * (x + 1), 4, 256.0f * (y + 1)}), {}});
                // Filled with x running fastest, so area (x, y) stands at y * 2 + x: (1, 0) at 1
                // and (0, 1) at 2. The delivery below relies on this.
                auto& cell = cells.emplace_back(MakeRef<TerrainCellData>());
                cell->x = x;
                cell->y = y;
                DetailData& detail = cell->details.emplace_back();
                detail.lodData = lod;
                for (int i = 0; i < ItemsPerArea; ++i)
                    detail.positions.push_back({256.0f * x + along(random), 0, 256.0f * y + along(random)});
            }
        // Puts the camera on the circle before the grass is first switched on.
        Step();
        const auto object = SceneObject::Create("Grass");
        // Kept inactive until the component has its data and settings, so that it is not enabled
        // half set up.
        object->SetActive(false);
        runtime = object->AddComponent<TerrainGrassRuntime>();
        runtime->cullingData = culling;
        runtime->globalGrassSetting = MakeRef<GlobalGrassSettingScriptable>();
        runtime->DetectDistByCam = true;
        object->SetActive(true);
        // One lap, answering each area's load as soon as the walk comes near it, so that all four are loaded.
        for (int i = 0; i < Lap; ++i) {
            Step();
            // The grass asks for its areas as frames run, so the deliveries follow the frame.
            frames.StepFrames(1);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    resources.Deliver(object->GetScene()->Name() + "_TerrainCellData" + std::to_string(x) + "_" +
                                          std::to_string(y) + ".asset",
                                      cells[static_cast<std::size_t>(y * 2 + x)]);
        }
        frames.RunFor(2);
    }

    // Runs before any member is destroyed, so the device and resources are still there during the
    // shutdown.
    ~Domain() { FrameLoop::Shutdown(); }

    /// The next point of the walk.
    void Step() {
        frames.clock.Advance(1.0 / 60);
        // A step is 1/60 radian, which on a radius of 60 m is 1 m. 377 / 60 is 6.2833, just about
        // a full turn, so the wrap causes no visible jump.
        const float angle = static_cast<float>(step++ % Lap) / 60.0f;
        // The centre is the corner where the four areas meet; x and z stay between 196 and 316,
        // well inside the 512 m domain.
        const Vector3 at{256 + 60 * std::cos(angle), 3, 256 + 60 * std::sin(angle)};
        camera->GetTransform()->SetPosition(at);
        // Looks along the tangent, tilted down: at angle 0 the camera is at (316, 3, 256) and
        // faces (0, -0.5, 1).
        camera->GetTransform()->SetRotation(
            Quaternion::LookRotation(Vector3(-std::sin(angle), -0.5f, std::cos(angle))));
    }

    RecordingDevice device;
    // Makes the device current before the members below create the camera, mesh and other objects,
    // and ends before the device does.
    GraphicsDevice::Scope scope{device};
    test::FrameDriver frames;
    test::ScriptedResources resources;
    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    Ref<TerrainCullingData> culling = MakeRef<TerrainCullingData>();
    Ref<Mesh> mesh = MakeRef<Mesh>();
    Ref<DetailLodData> lod = MakeRef<DetailLodData>();
    std::vector<Ref<TerrainCellData>> cells;
    Ref<TerrainGrassRuntime> runtime;
    int step = 0;
};

}  // namespace

VELK_BENCHMARK(GrassFrame) {
    Domain domain;
    Component& grass = *domain.runtime;
    // The same instance records and draws, found by testing every item of the four areas against the view and the
    // show distance.
    std::vector<std::unique_ptr<InstancingData>> plain;
    for (int i = 0; i < 4; ++i)
        plain.emplace_back(std::make_unique<InstancingData>())->Init(domain.lod);
    // More than the 377 steps of a lap, so buffers have grown to what each point of the walk needs
    // before allocations are counted.
    for (int i = 0; i < 400; ++i) {
        domain.Step();
        grass.OnUpdate();
        Rendering::EndFrame();
    }
    Compare(
        {.target = 0.2, .noAllocation = true},
        [&] {
            // Both sides advance the same walk, so each turn draws from a new point whichever side
            // runs.
            domain.Step();
            grass.OnUpdate();
            Rendering::EndFrame();
        },
        [&] {
            domain.Step();
            const Frustum frustum = domain.camera->GetFrustum();
            const Vector3 eye = domain.camera->GetTransform()->Position();
            for (std::size_t a = 0; a < 4; ++a) {
                InstancingData& data = *plain[a];
                // Drops the last turn's records, since visibility is worked out afresh for each
                // position.
                data.Clear();
                // Compared squared below, which spares a root per blade; the cheaper distance test
                // also goes before the frustum test.
                const float distance = static_cast<float>(data.GetGrassDistance());
                for (const Vector3 p : domain.cells[a]->details[0].positions)
                    if (Vector3::Dot(p - eye, p - eye) <= distance * distance &&
                        frustum.Intersects(Bounds{p, {2, 2, 2}}))
                        data.Append({p.x, p.y, p.z, 0});
                data.Draw(0);
            }
            Rendering::EndFrame();
        });
}

}  // namespace velk::bench
