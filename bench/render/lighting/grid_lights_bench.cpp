/*
 * Holds two comparisons for the grid of point lights. LightTableBuild times building the table
 * against DenseGrid, which visits every cell of each light's box. GridLightStep times the
 * manager's frame for lights that stand still against computing and setting the parameters of all
 * lights anew. Both start from the same seeded lights of SpreadLights.
 */
#include <cmath>
#include <random>

#include "bench/support/comparison.h"
#include "render/lighting/grid_lights/grid_light_indicator.h"
#include "render/lighting/grid_lights/grid_table.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk::bench {
namespace {

using GridTable = GridLightsMgr::GridTable;

/// 255 point lights of range 4 to 20 spread over 512 x 64 x 512.
std::vector<Ref<Light>> SpreadLights() {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(0, 512), up(0, 64), range(4, 20), bright(0.5f, 2);
    std::vector<Ref<Light>> lights;
    for (int i = 0; i < GridTable::MaxLightsCount; ++i) {
        const Ref<SceneObject> object = SceneObject::Create("Lamp");
        object->GetTransform()->SetPosition({across(random), up(random), across(random)});
        const Ref<Light> light = object->AddComponent<Light>();
        light->range = range(random);
        light->intensity = bright(random);
        lights.push_back(light);
    }
    return lights;
}

/// The plain way: a dense grid of cells, and every light tested against every cell of its box, keeping the four
/// that are brightest over squared distance.
class DenseGrid {
public:
    void Build(const std::vector<GridTable::LightData>& lights, Vector3 origin, GridTable::Int3 cells) {
        // Empties every cell, and reuses the vector's storage when the count has not grown, so
        // repeated builds of one size need no allocation.
        m_cells.assign(static_cast<std::size_t>(cells[0]) * cells[1] * cells[2], Cell{});
        // A light is stored as its index plus one, which leaves 0 for an empty slot; 255 lights
        // therefore just fit in a byte.
        for (std::size_t index = 0; index < lights.size(); ++index) {
            const GridTable::LightData& light = lights[index];
            // The bounds are inclusive and must lie inside `cells`, as nothing is clamped here.
            // Cells are 8 units wide and stored x first, then z, then y: with 64 cells in x and z,
            // cell x = 3, y = 1, z = 2 is 3 + 64 * (2 + 64 * 1) = 4227.
            for (int y = light.gridMin[1]; y <= light.gridMax[1]; ++y)
                for (int z = light.gridMin[2]; z <= light.gridMax[2]; ++z)
                    for (int x = light.gridMin[0]; x <= light.gridMax[0]; ++x) {
                        const Vector3 min = origin + Vector3(8.0f * x, 8.0f * y, 8.0f * z);
                        const float d = GridTable::CalculatePosToGridDis2(light.pos, min, {8, 8, 8});
                        if (d < light.rangeAddSQ)
                            Insert(m_cells[static_cast<std::size_t>(x + cells[0] * (z + cells[2] * y))],
                                   static_cast<std::uint8_t>(index + 1),
                                   GridTable::CalculateRefIntensity(d, light.intensity));
                    }
        }
    }

private:
    struct Cell {
        std::array<std::uint8_t, 4> index{};
        std::array<float, 4> value{};
        int count = 0;
    };

    static void Insert(Cell& cell, std::uint8_t index, float value) {
        if (cell.count < 4) {
            cell.index[static_cast<std::size_t>(cell.count)] = index;
            cell.value[static_cast<std::size_t>(cell.count++)] = value;
            return;
        }
        // Searching the whole array is right only because all four slots are filled by now; an
        // unused one would win with its 0. With 5, 2, 9 and 4 held, a 3 replaces the 2, while
        // another 2 is dropped, so the earlier light wins a tie.
        const auto smallest = static_cast<std::size_t>(std::ranges::min_element(cell.value) - cell.value.begin());
        if (value > cell.value[smallest]) {
            cell.index[smallest] = index;
            cell.value[smallest] = value;
        }
    }

    std::vector<Cell> m_cells;
};

}  // namespace

VELK_BENCHMARK(LightTableBuild) {
    const std::vector<Ref<Light>> lights = SpreadLights();
    GridTable table;
    table.CreateGridTable(lights);
    // A copy, so rebuilding the table does not disturb it. The dense build starts from this
    // prepared data, whereas CreateGridTable starts from the light components each time.
    const std::vector<GridTable::LightData> placed = table.Lights();
    DenseGrid dense;
    Compare(
        {.target = 0.5, .noAllocation = true}, [&] { table.CreateGridTable(lights); },
        [&] { dense.Build(placed, table.AreaMin(), table.AreaGridCount()); });
}

VELK_BENCHMARK(GridLightStep) {
    std::vector<Ref<Light>> lights = SpreadLights();
    for (const Ref<Light>& light : lights)
        light->GetSceneObject()->AddComponent<GridLightIndicator>();
    const Ref<Camera> camera = SceneObject::Create("Eye")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({256, 100, -100});
    camera->farClip = 2000;
    GridLightsMgr& manager = GridLightsMgr::Instance();
    GridTable& table = manager.Table();
    // The first update runs before the timing, so that the measured frames find a table already
    // there.
    manager.CheckAndUpdateLightsGridTable();
    CommandBuffer buffer;
    const Vector3 eye = camera->GetTransform()->Position();
    std::vector<Vector4> positions(GridTable::MaxLightsCount), colors(positions), spots(positions);
    Compare(
        {.target = 0.2},
        [&] {
            buffer.Reset();
            manager.CheckAndUpdateLightsGridTable();
            if (table.CullByCamera(*camera))
                table.UpdateGridTableTransformParams(buffer, eye);
        },
        [&] {
            buffer.Reset();
            const Vector2 pair = RenderPipeline::PointLightRangePair();
            for (std::size_t i = 0; i < table.Lights().size(); ++i) {
                GridTable::ApplyLightParams(table.Lights()[i], pair, positions[i], colors[i], spots[i]);
                // The eye is scaled by 1/8, one over the cell size, before it is subtracted: (256,
                // 100, -100) becomes (32, 12.5, -12.5).
                positions[i] = Vector4(positions[i].Xyz() - eye * 0.125f, 1);
            }
            buffer.SetGlobalVectorArray("_GridLightsPositionCSS", positions);
            buffer.SetGlobalVectorArray("_GridLightsColor", colors);
            buffer.SetGlobalVectorArray("_GridLightsSpotDir", spots);
        });
}

}  // namespace velk::bench
