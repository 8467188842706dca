/*
 * Builds the small world that the grass tests walk through and counts what the grass asks to load.
 * The constructor fills the culling data, one blade mesh and the camera, and Start() then hands
 * them to a TerrainGrassRuntime. From there a test moves the camera, steps frames and delivers the
 * assets from Cell() under the names from AreaName(). All cells share `lod`, so they use the same
 * mesh and material.
 */
#pragma once

#include "render/environment/grass/grass_data.h"
#include "render/environment/grass/terrain_grass_runtime.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"
#include "tests/support/engine/scripted_resources.h"

namespace velk::test {

/// A 2 x 2 grass domain of 256 m areas: three with a dense square patch of grass, (1, 1) with a few blades only.
/// A camera looks straight down from 20 m, and the cell assets arrive when the test delivers them.
struct GrassWorld {
    static constexpr float Spacing = 2;

    GrassWorld() {
        camera->isMain = true;
        camera->orthographic = true;
        camera->orthographicSize = 24;
        camera->nearClip = 0.1f;
        // The ground lies 20 m below the camera and the blades 18.5 m, so both fall between the
        // clip planes.
        camera->farClip = 100;
        camera->background = Color::Black();
        camera->GetTransform()->SetEulerAngles({90, 0, 0});
        MoveTo({100, 100});

        culling->bounds = Bounds::Between({0, 0, 0}, {512, 4, 512});
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                culling->cellInfos.push_back(
                    {x, y, Bounds::Between({256.0f * x, 0, 256.0f * y}, {256.0f * (x + 1), 4, 256.0f * (y + 1)}), {}});

        MeshData blade;  // a flat square 2 m wide, 1.5 m up
        // The first element names std::pair, which lets the bare braces after it take the same
        // type. The corners run around the square, so the two triangles below share the diagonal
        // from 0 to 2.
        for (const auto& [x, z] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}})
            blade.vertices.push_back({.position = {x, 1.5f, z}, .normal = {0, 1, 0}});
        blade.AddTriangle(0, 1, 2);
        blade.AddTriangle(0, 2, 3);
        mesh->SetData(blade);
        material->SetColor("_Color", Color{0, 1, 0, 1});
        lod->grass = false;
        lod->lods.push_back({60, mesh, material, ""});
    }

    void MoveTo(Vector2 xz) { camera->GetTransform()->SetPosition({xz.x, 20, xz.y}); }

    /// A patch of `side` x `side` blades, `Spacing` apart, from `corner`.
    Ref<TerrainCellData> Cell(int x, int y, Vector2 corner, int side) const {
        auto cell = MakeRef<TerrainCellData>();
        cell->x = x;
        cell->y = y;
        DetailData& detail = cell->details.emplace_back();
        detail.lodData = lod;
        // From corner 81 with side 20 the last blade stands at 81 + 2 * 19 = 119 on each axis, 400
        // in all. Nothing keeps positions inside the area, so the caller has to choose a fitting
        // corner.
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j)
                detail.positions.push_back({corner.x + Spacing * i, 0, corner.y + Spacing * j});
        return cell;
    }

    // Start() must have run, because the scene's name is read through `runtime`.
    std::string AreaName(int x, int y) const {
        return runtime->GetSceneObject()->GetScene()->Name() + "_TerrainCellData" + std::to_string(x) + "_" +
               std::to_string(y) + ".asset";
    }

    // Counts released loads as well, so an area that is emptied and requested again gives 2.
    int LoadsOf(const std::string& name) const {
        return static_cast<int>(
            std::ranges::count_if(resources.loads, [&](const auto& load) { return load.name == name; }));
    }

    ScriptedResources resources;
    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    Ref<TerrainCullingData> culling = MakeRef<TerrainCullingData>();
    Ref<GlobalGrassSettingScriptable> look = MakeRef<GlobalGrassSettingScriptable>();
    Ref<Mesh> mesh = MakeRef<Mesh>();
    Ref<Material> material = MakeRef<Material>(Shader::Find("Grass/Instanced"));
    Ref<DetailLodData> lod = MakeRef<DetailLodData>();
    Ref<TerrainGrassRuntime> runtime;

    void Start() {
        const auto object = SceneObject::Create("Grass");
        // The object is inactive while the fields are filled, so the component first becomes
        // active with its data in place.
        object->SetActive(false);
        runtime = object->AddComponent<TerrainGrassRuntime>();
        runtime->cullingData = culling;
        runtime->globalGrassSetting = look;
        runtime->DetectDistByCam = true;
        object->SetActive(true);
    }
};

}  // namespace velk::test
