/*
 * Turns the heights and layer weights of a `TerrainData` into a mesh, a control texture and a
 * splat material, and hands the heights to a collider. The data's version number drives the work:
 * drawing compares it with the version last built, and the frame update with the version last
 * given to the collider. `Rebuild` has to run before the base renderer collects anything, because
 * the mesh and material are made there. One list shared by all terrains holds those that are
 * enabled.
 */
#include "runtime/graphics/terrain/terrain.h"

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/physics/height_field_collider.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

// One layer for each of the four channels of a control texture pixel.
constexpr int SPLAT_LAYERS = 4;

// These pointers own nothing: `OnEnable` adds a terrain and `OnDisable` takes it out again. As a
// local static the list is made on the first call, whatever the order in which globals are
// initialised.
std::vector<Terrain*>& ActiveList() {
    static std::vector<Terrain*> terrains;
    return terrains;
}

}  // namespace

VELK_REGISTER_TYPE(Terrain, "Terrain")
    .Base<Renderer>()
    .Field("terrainData", &Terrain::terrainData)
    .Field("materialTemplate", &Terrain::materialTemplate)
    .Field("basemapDistance", &Terrain::basemapDistance)
    .Field("drawInstanced", &Terrain::drawInstanced)
    .Field("meshStep", &Terrain::meshStep);

Ref<Terrain> Terrain::Active() {
    return ActiveList().empty() ? nullptr : Ref<Terrain>(ActiveList().front());
}

// The span looks straight into the shared list, so enabling or disabling a terrain while walking
// it can invalidate it.
std::span<Terrain* const> Terrain::ActiveTerrains() {
    return ActiveList();
}

// Only the transform's position counts, as the terrain's low corner; rotation and scale play no
// part. With the corner at x = 100 and a size of 200, a world x of 150 becomes u = 0.25. Points
// beyond an edge get the height at that edge, since the data clamps u and v.
float Terrain::SampleHeight(Vector3 worldPosition) const {
    if (!terrainData)
        return 0;
    const Vector3 corner = GetTransform()->Position();
    const Vector3 size = terrainData->Size();
    return corner.y + terrainData->GetInterpolatedHeight((worldPosition.x - corner.x) / size.x,
                                                         (worldPosition.z - corner.z) / size.z);
}

void Terrain::OnEnable() {
    Renderer::OnEnable();
    ActiveList().push_back(this);
    SyncCollider();
}

void Terrain::OnUpdate() {
    if (terrainData && terrainData->Version() != m_colliderVersion)
        SyncCollider();
}

void Terrain::SyncCollider() {
    const Ref<HeightFieldCollider> collider = GetSceneObject()->GetComponent<HeightFieldCollider>();
    if (!collider || !terrainData)
        return;
    // Recorded only when a collider is there to take the heights, so a terrain without one tries
    // again on each update while the versions differ.
    m_colliderVersion = terrainData->Version();
    const TerrainData& data = *terrainData;
    const Vector3 scale = data.HeightmapScale();
    HeightField field{data.HeightmapResolution(), data.HeightmapResolution(), {scale.x, scale.z}, {}};
    field.heights.reserve(data.Heights().size());
    // Stored heights run from 0 to 1 and the scale's y is the full height: 0.5 on a terrain 50
    // high becomes 25.
    for (const float height : data.Heights())
        field.heights.push_back(height * scale.y);
    collider->SetField(std::move(field));
}

void Terrain::OnDisable() {
    Renderer::OnDisable();
    std::erase(ActiveList(), this);
}

Bounds Terrain::LocalBounds() const {
    return terrainData ? terrainData->GetBounds() : Bounds();
}

Ref<Mesh> Terrain::MeshFor(const Camera&) {
    return terrainData ? m_mesh : nullptr;
}

void Terrain::CollectDraws(const Camera* camera, std::vector<DrawItem>& items) {
    if (!terrainData)
        return;
    // The object is compared as well as the version, since two data objects may carry the same
    // version number.
    if (terrainData != m_builtFrom || terrainData->Version() != m_builtVersion)
        Rebuild();
    // The distance may change after the mesh was built, as the weather mask comes and goes.
    if (m_material)
        m_material->SetFloat("_BasemapDistance", basemapDistance);
    Renderer::CollectDraws(camera, items);
}

void Terrain::CollectShadowCasters(const Camera& camera, std::vector<DrawItem>& items) {
    // Shadows are drawn before the camera asks for its draws, so the mesh may be due here first.
    if (terrainData && (terrainData != m_builtFrom || terrainData->Version() != m_builtVersion))
        Rebuild();
    Renderer::CollectShadowCasters(camera, items);
}

void Terrain::Rebuild() {
    const TerrainData& data = *terrainData;
    m_builtFrom = terrainData;
    m_builtVersion = data.Version();

    const int step = std::clamp(meshStep, 1, data.HeightmapResolution() - 1);
    const int last = data.HeightmapResolution() - 1;
    std::vector<int> samples;
    // The last row is added by hand so that the mesh reaches the border even when the step does
    // not divide the grid: 33 heights with a step of 5 give 0, 5, ... 30, 32, the final strip
    // being narrower.
    for (int i = 0; i < last; i += step)
        samples.push_back(i);
    samples.push_back(last);

    MeshData mesh;
    const Vector3 scale = data.HeightmapScale();
    for (const int z : samples)
        for (const int x : samples) {
            const Vector2 uv(static_cast<float>(x) / static_cast<float>(last),
                             static_cast<float>(z) / static_cast<float>(last));
            Vertex vertex;
            vertex.position = {static_cast<float>(x) * scale.x, data.GetHeight(x, z) * scale.y,
                               static_cast<float>(z) * scale.z};
            vertex.uv = uv;
            // Normals come from the full height grid, whatever the step between vertices.
            vertex.normal = data.GetInterpolatedNormal(uv.x, uv.y);
            mesh.vertices.push_back(vertex);
        }
    const auto side = static_cast<std::uint32_t>(samples.size());
    for (std::uint32_t z = 0; z + 1 < side; ++z)
        for (std::uint32_t x = 0; x + 1 < side; ++x) {
            // `a` is the cell's low corner and `a + side` the vertex one row further in z. Both
            // triangles run the same way round, so they face the same side.
            const std::uint32_t a = z * side + x;
            mesh.AddTriangle(a, a + side, a + side + 1);
            mesh.AddTriangle(a + side + 1, a + 1, a);
        }
    if (!m_mesh)
        m_mesh = MakeRef<Mesh>();
    m_mesh->SetData(mesh);

    const int resolution = data.AlphamapResolution();
    if (!m_control || m_control->Width() != resolution)
        m_control = MakeRef<Texture2D>(resolution, resolution);
    const std::vector<float> weights = data.GetAlphamaps(0, 0, resolution, resolution);
    const auto layers = static_cast<std::size_t>(data.AlphamapLayers());
    for (int z = 0; z < resolution; ++z)
        for (int x = 0; x < resolution; ++x) {
            float channels[SPLAT_LAYERS] = {};
            // Weights lie point by point with all layers together, so the stride is the data's
            // full layer count even when only four are painted. With 3 layers and a resolution of
            // 512, layer 1 at x = 2, z = 1 is at (512 + 2) * 3 + 1 = 1543. Channels without a
            // layer stay 0.
            for (std::size_t layer = 0; layer < std::min<std::size_t>(layers, SPLAT_LAYERS); ++layer)
                channels[layer] = weights[(static_cast<std::size_t>(z) * static_cast<std::size_t>(resolution) +
                                           static_cast<std::size_t>(x)) *
                                              layers +
                                          layer];
            m_control->SetPixel(x, z, {channels[0], channels[1], channels[2], channels[3]});
        }
    m_control->Apply();

    const Ref<Shader> shader = materialTemplate ? materialTemplate->GetShader() : Shader::Find("Terrain/Splat");
    // A template is cloned, so that the textures and values set below do not write into a material
    // that others may share.
    if (!m_material || m_material->GetShader() != shader)
        m_material = materialTemplate ? materialTemplate->Clone() : MakeRef<Material>(shader);
    m_material->SetTexture("_Control", m_control);
    m_material->SetFloat("_BasemapDistance", basemapDistance);
    for (int i = 0; i < SPLAT_LAYERS; ++i) {
        const TerrainLayer* layer =
            static_cast<std::size_t>(i) < layers ? &data.Layers()[static_cast<std::size_t>(i)] : nullptr;
        const std::string splat = Format("_Splat{0}", i), normal = Format("_Normal{0}", i);
        m_material->SetTexture(std::string_view(splat), layer ? layer->diffuseTexture : Ref<Texture>());
        m_material->SetTexture(std::string_view(normal), layer && layer->normalMapTexture
                                                             ? layer->normalMapTexture
                                                             : Ref<Texture>(Texture2D::FlatNormal()));
        m_material->SetFloat(std::string_view(Format("_NormalScale{0}", i)), layer ? layer->normalScale : 1);
        // Tiles of the layer's size across the terrain, starting at its offset.
        const Vector3 size = data.Size();
        const Vector2 tile = layer ? layer->tileSize : Vector2(1, 1), offset = layer ? layer->tileOffset : Vector2();
        // A terrain 1000 wide with tiles of 10 repeats 100 times, and an offset of 5 shifts it by
        // half a tile. The lower limit keeps a tile size of 0 from dividing by zero.
        m_material->SetVector(std::string_view(splat + "_ST"),
                              {size.x / std::max(tile.x, 1e-3f), size.z / std::max(tile.y, 1e-3f),
                               offset.x / std::max(tile.x, 1e-3f), offset.y / std::max(tile.y, 1e-3f)});
    }
    SetMaterial(m_material);
}

}  // namespace velk
