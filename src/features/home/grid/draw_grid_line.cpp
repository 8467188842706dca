/*
 * Turns a grid's size into line end points, then into a mesh on the object's own renderer.
 * `SetInfo` fills `gridPoints` and calls `InitMesh`, which reads them in pairs. Visibility is kept
 * in `isShow`, so it may be set before or after the mesh is made.
 */
#include "features/home/grid/draw_grid_line.h"

#include "base/reflection/describe.h"
#include "features/home/grid/grid_xz.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEGame {
namespace {

constexpr float LINE_HEIGHT = 0.1f;

}  // namespace

void DrawGridLine::SetInfo(const GridXZ& grid) {
    const float cell = grid.CellSize();
    const float farX = static_cast<float>(grid.Length()) * cell;
    const float farZ = static_cast<float>(grid.Width()) * cell;
    gridPoints.clear();
    // The bound is inclusive because n cells have n + 1 edges: a length of 2 with cells of 1.5
    // gives lines at x = 0, 1.5 and 3.
    for (int i = 0; i <= grid.Length(); ++i) {
        const float x = static_cast<float>(i) * cell;
        gridPoints.insert(gridPoints.end(), {{x, LINE_HEIGHT, 0}, {x, LINE_HEIGHT, farZ}});
    }
    for (int j = 0; j <= grid.Width(); ++j) {
        const float z = static_cast<float>(j) * cell;
        gridPoints.insert(gridPoints.end(), {{0, LINE_HEIGHT, z}, {farX, LINE_HEIGHT, z}});
    }
    InitMesh();
}

void DrawGridLine::InitMesh() {
    MeshData data;
    data.topology = MeshTopology::Lines;
    for (const Vector3& point : gridPoints) {
        // The index is taken before the vertex is added, so it names that vertex; points 0 and 1
        // form the first line.
        data.indices.push_back(static_cast<std::uint32_t>(data.vertices.size()));
        data.vertices.push_back({point});
    }
    const auto mesh = MakeRef<Mesh>();
    mesh->SetData(data);
    meshRenderer = GetSceneObject()->GetOrAddComponent<MeshRenderer>();
    meshRenderer->mesh = mesh;
    const auto material = MakeRef<Material>(Shader::Find("Quarv/UI/Default"));
    material->SetColor("_Color", {0, 1, 0, 1});
    meshRenderer->SetMaterial(material);
    // Applies a choice made by `IsShow` while there was no renderer yet.
    meshRenderer->SetEnabled(isShow);
}

void DrawGridLine::IsShow(bool show) {
    isShow = show;
    if (meshRenderer)
        meshRenderer->SetEnabled(show);
}

VELK_REGISTER_TYPE(DrawGridLine, "ZoEGame.DrawGridLine").Base<Component>();

}  // namespace velk::ZoEGame
