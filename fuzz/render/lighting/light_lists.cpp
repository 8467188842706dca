/*
 * Builds the grid light table from lamps with arbitrary values and walks the resulting texture to
 * prove that its indices and pointers stay in range. LightsOf makes the lamps, CheckTable follows
 * the texels, and the target destroys the lamps afterwards. The table is static, so each input
 * rebuilds one that held the previous lamps.
 */
#include <cmath>
#include <cstring>

#include "fuzz/support/target.h"
#include "render/lighting/grid_lights/grid_table.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

using GridTable = GridLightsMgr::GridTable;

/// Five floats a light, taken as they come: position, range and intensity, any bits at all.
std::vector<Ref<Light>> LightsOf(ByteView input) {
    constexpr std::size_t LIGHT = 5 * sizeof(float);
    std::vector<Ref<Light>> lights;
    // A tail shorter than 20 bytes is dropped and the count stops at 400: 8050 bytes hold 402
    // whole records, of which 400 are used.
    for (std::size_t at = 0; at + LIGHT <= input.size() && lights.size() < 400; at += LIGHT) {
        float v[5];
        std::memcpy(v, input.data() + at, LIGHT);
        const Ref<Light> light = SceneObject::Create("Lamp")->AddComponent<Light>();
        light->GetTransform()->SetPosition({v[0], v[1], v[2]});
        light->range = v[3];
        light->intensity = v[4];
        lights.push_back(light);
    }
    return lights;
}

/// Every texel that the table reaches names a placed light, and every pointer leads inside the texture.
void CheckTable(const GridTable& table) {
    for (const GridTable::LightData& light : table.Lights()) {
        fuzz::Expect(std::isfinite(light.pos.x) && std::isfinite(light.pos.y) && std::isfinite(light.pos.z));
        // A NaN range fails this comparison too, so the table must have dropped or replaced such
        // values.
        fuzz::Expect(light.range <= GridTable::LightMaxAllowedRange);
    }
    if (!table.HasNext())
        return;
    const Texture2D& texture = *table.NextTexture();
    const Bytes& bytes = texture.RawData();
    const auto [tx, ty, tz] = table.AreaTopGridCount();
    const std::size_t count = table.Lights().size();
    // Checks the coordinates before forming the address of the four-byte texel, so a bad pointer
    // is reported instead of read.
    const auto texel = [&](int column, int row) {
        fuzz::Expect(column >= 0 && column < texture.Width() && row >= 0 && row < texture.Height());
        return bytes.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(texture.Width()) +
                               static_cast<std::size_t>(column)) *
                                  4;
    };
    for (int y = 0; y < ty; ++y)
        for (int i = 0; i < tx * tz; ++i) {
            const std::uint8_t* top = texel(i, y);
            // A fourth byte of 255 marks a pointer to a block of 64 leaf texels; otherwise all
            // four bytes are light indices from 0 to count.
            if (top[3] != 255) {
                for (int c = 0; c < 4; ++c)
                    fuzz::Expect(top[c] <= count);
                continue;
            }
            for (int cell = 0; cell < 64; ++cell) {
                // A top texel of {2, 5, 7, 255} leads to columns 128 to 191 of row 7 + 256 * (5 >>
                // 2) = 263.
                const std::uint8_t* leaf = texel(top[0] * 64 + cell, top[2] + 256 * (top[1] >> 2));
                for (int c = 0; c < 4; ++c)
                    fuzz::Expect(leaf[c] <= count);
            }
        }
}

}  // namespace
}  // namespace velk

VELK_FUZZ_TARGET(input) {
    using namespace velk;
    FrameLoop::RunFrame();
    static GridTable table;
    const std::vector<Ref<Light>> lights = LightsOf(input);
    table.CreateGridTable(lights);
    CheckTable(table);
    // Each lamp has its own scene object, which goes too, so that lamps do not pile up between
    // inputs.
    for (const Ref<Light>& light : lights)
        DestroyNow(light->GetSceneObject());
}
