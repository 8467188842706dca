/*
 * Runs the grass runtime against scripted downloads whose contents come from fuzz bytes. Each
 * round moves the camera, steps a frame, and answers the loads requested since the last round,
 * either with nothing or with a generated cell. At the end the grass is destroyed and no load may
 * have been released more than once.
 */
#include <cstring>

#include "fuzz/support/target.h"
#include "render/environment/grass/grass_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/ref.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/engine/scripted_resources.h"
#include "tests/support/frame_driver.h"

namespace velk {
namespace {

/// Takes bytes from the front; zeros once they run out.
struct Reader {
    std::uint8_t Byte() {
        if (input.empty())
            return 0;
        const std::uint8_t byte = input[0];
        input = input.subspan(1);
        return byte;
    }

    /// Mostly near the grass, sometimes any bits at all.
    float Float() {
        if (Byte() % 8 != 0)
            return static_cast<float>(Byte()) * 2 - 40;
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | Byte();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // Yields -2 to 5, which gives both negative and ordinary indices and counts.
    int Small() { return static_cast<int>(Byte() % 8) - 2; }

    ByteView input;
};

// The downloaded culling and cell assets of a grass domain, with areas outside the grid, details without LOD data or
// LODs, missing position lists, more than 256 details, odd quality levels and mesh lists, and a camera that wanders
// and waits, so that areas load, leave and come back.
VELK_FUZZ_TARGET(input) {
    Reader read{input};
    test::FrameDriver frames;
    RecordingDevice device;
    // The recording device is put in scope before any mesh, material or object is made.
    GraphicsDevice::Scope scope(device);
    test::ScriptedResources resources;

    const auto mesh = MakeRef<Mesh>();
    MeshData blade;
    blade.vertices = {{.position = {0, 0, 0}}, {.position = {1, 0, 0}}, {.position = {0, 1, 0}}};
    blade.AddTriangle(0, 1, 2);
    mesh->SetData(blade);
    const auto material = MakeRef<Material>(Shader::Find("Grass/Instanced"));
    const auto cameraObject = SceneObject::Create("Camera");
    const auto camera = cameraObject->AddComponent<Camera>();
    camera->isMain = true;
    camera->GetTransform()->SetEulerAngles({60, 0, 0});

    const auto culling = MakeRef<TerrainCullingData>();
    const float side = read.Byte() % 4 == 0 ? read.Float() : 512;
    culling->bounds = {{side / 2, 0, side / 2}, {side / 2, 5, side / 2}};
    for (int i = read.Byte() % 6; i > 0; --i)
        culling->cellInfos.push_back(
            {read.Small(), read.Small(), {{read.Float() + 128, 0, read.Float() + 128}, {128, 5, 128}}, {}});
    InstancingData::GRASS_QUALITY = read.Small();

    const auto object = SceneObject::Create("Grass");
    // The object stays inactive while the component gets its data, so whatever runs on activation
    // finds the fields already set.
    object->SetActive(false);
    const auto runtime = object->AddComponent<TerrainGrassRuntime>();
    runtime->cullingData = culling;
    runtime->globalGrassSetting = MakeRef<GlobalGrassSettingGustOnScriptable>();
    runtime->DetectDistByCam = true;
    object->SetActive(true);

    // Counts the loads answered so far. The position is kept as a number and turned into an
    // iterator anew after each frame, because the frame may have added loads.
    std::size_t answered = 0;
    while (!read.input.empty()) {
        camera->GetTransform()->SetPosition({read.Float() + 128, 10, read.Float() + 128});
        frames.Step(read.Byte() % 16 == 0 ? 16 : 0.25);
        for (auto load = std::next(resources.loads.begin(), static_cast<std::ptrdiff_t>(answered));
             load != resources.loads.end(); ++load, ++answered) {
            // Answers one byte value in five with an empty asset. Once the input has run out the
            // byte is 0, so the remaining loads are all answered this way.
            if (read.Byte() % 5 == 0) {
                resources.Deliver(load->name, {});
                continue;
            }
            const auto cell = MakeRef<TerrainCellData>();
            cell->x = read.Small();
            cell->y = read.Small();
            // Usually zero to three details; the rare 260 goes past what an eight-bit index can
            // number.
            const int details = read.Byte() % 32 == 0 ? 260 : read.Byte() % 4;
            for (int d = 0; d < details; ++d) {
                DetailData& detail = cell->details.emplace_back();
                if (read.Byte() % 4 != 0) {
                    detail.lodData = MakeRef<DetailLodData>();
                    detail.lodData->grass = read.Byte() % 2 == 0;
                    // The second entry is an empty reference, so the list holds a hole after a
                    // valid mesh.
                    if (read.Byte() % 2 == 0)
                        detail.lodData->grassAlterNativeMeshes = {mesh, {}};
                    for (int l = read.Byte() % 3; l > 0; --l)
                        detail.lodData->lods.push_back(
                            {read.Float(), mesh, read.Byte() % 4 ? material : Ref<Material>(), ""});
                }
                // Up to 23 positions; when the count is zero the detail keeps an empty list.
                for (int p = read.Byte() % 24; p > 0; --p)
                    detail.positions.push_back({read.Float() + 128, read.Float() / 8, read.Float() + 128});
            }
            resources.Deliver(load->name, cell);
        }
    }
    frames.Step();
    DestroyNow(object);
    frames.Step();
    // Zero releases are accepted too; only a second release of the same load is an error.
    for (const auto& load : resources.loads)
        fuzz::Expect(load.releases <= 1);
    DestroyNow(cameraObject);
    frames.Step();
}

}  // namespace
}  // namespace velk
