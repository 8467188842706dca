/*
 * Sets up terrain options and a terrain from arbitrary numbers, then samples heights, normals and
 * alpha values at arbitrary points. The options are applied first without a terrain and later with
 * one. A throw during setup skips the sampling but still reaches the cleanup, while a throw over a
 * layer ends only that sample.
 */
#include <cstring>

#include "fuzz/support/target.h"
#include "render/environment/terrain/terrain_data_helper.h"
#include "render/environment/terrain/terrain_opt.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/terrain/terrain.h"
#include "runtime/scene/ref.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/frame_driver.h"

namespace velk {
namespace {

// Takes bytes from the front and gives zeros after the end, so a value cut short is still
// completed.
struct Reader {
    std::uint8_t Byte() {
        if (input.empty())
            return 0;
        const std::uint8_t byte = input[0];
        input = input.subspan(1);
        return byte;
    }

    // Covers -16 to 65519: two zero bytes give -16, two bytes of 255 give 65535 - 16.
    int Int() { return static_cast<int>(Byte() | Byte() << 8) - 16; }

    /// Any bits: NaN, infinities and negatives included.
    float Float() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | Byte();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    ByteView input;
};

// Terrain descriptions and terrains of any size, zero and negative ones too, set up and sampled at any point.
VELK_FUZZ_TARGET(input) {
    Reader read{input};
    test::FrameDriver frames;
    TerrainOpt opt;
    opt.m_TerrainUnitSize = read.Int();
    opt.m_TerrainUnit = {read.Float(), read.Float()};
    opt.m_TerrainHeight = read.Float();
    opt.improvedTerrainLayerData.m_Flags = static_cast<TerrainOptFlag>(read.Byte() % 4);
    ImprovedTerrainData packed;
    // The control map is made only when both sides are at least 1; otherwise m_Control stays unset
    // and ApplyParams has to cope without it.
    if (const int w = read.Byte() % 40, h = read.Byte() % 40; w > 0 && h > 0)
        packed.m_Control = MakeRef<Texture2D>(w, h);
    Material material(Shader::Find("Terrain/Splat"));
    opt.ApplyParams(packed, material, nullptr, true);
    opt.ApplyInstParams(material, read.Int(), read.Int(), read.Int());
    opt.SetGlobal();

    const auto object = SceneObject::Create("Terrain");
    const auto terrain = object->AddComponent<Terrain>();
    try {
        const auto data = MakeRef<TerrainData>(2 + read.Byte() % 9, 1 + read.Byte() % 9);
        data->SetSize({read.Float(), read.Float(), read.Float()});
        data->SetLayers(std::vector<TerrainLayer>(read.Byte() % 4));
        terrain->terrainData = data;
        opt.ApplyParams(packed, material, terrain.Get(), true);
        // The helper is given no terrain, so it is built only after the terrain component has its
        // data.
        const TerrainDataHelper helper;
        while (!read.input.empty()) {
            const float x = read.Float(), z = read.Float();
            (void)helper.GetMapHeight(x, z);
            (void)helper.GetNormal(x, z);
            (void)helper.GetAlphaKey(x, z);
            (void)helper.GetAlphaCount(x, z);
            // Layers 0 to 4 are asked for while at most three exist. Each round takes at least the
            // eight bytes of x and z, so the loop ends even if every lookup throws.
            try {
                (void)helper.GetAlpha(x, z, read.Byte() % 5);
                (void)helper.GetAlphaPoint(read.Int(), read.Int(), read.Byte() % 5);
            } catch (const Exception&) {
                // A layer that the terrain lacks.
            }
        }
    } catch (const Exception&) {
        // Sizes that the terrain turns down.
    }
    DestroyNow(object);
    frames.Step();
}

}  // namespace
}  // namespace velk
