/*
 * Turns the scene's active colliders and mesh renderers into one triangle soup, with x mirrored
 * for the library, and bakes it tile by tile through Recast into the bytes of a navigation file.
 * Marked trigger boxes give no triangles; they are kept aside as volumes that repaint the area of
 * ground already found walkable. `BuildNavMesh` drives it all: it checks the settings, collects
 * once, lets `BuildTile` read the same geometry and volumes for each grid position, and then
 * writes the prefix, header, tile table and tile bytes. The header comes after the tile loop
 * because it needs the highest layer count that any tile reached. Errors are thrown, so a caller
 * gets either a whole file or none.
 */
#include "runtime/navigation/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/errors.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/navigation/nav_data_format.h"
#include "runtime/navigation/nav_mesh_area.h"
#include "runtime/physics/box_collider.h"
#include "runtime/physics/capsule_collider.h"
#include "runtime/physics/height_field_collider.h"
#include "runtime/physics/mesh_collider.h"
#include "runtime/physics/sphere_collider.h"
#include "runtime/scene/scene.h"

namespace velk {

VELK_REGISTER_TYPE(NavMeshArea, "NavMeshArea").Base<Component>().Field("area", &NavMeshArea::area);

namespace {

/// Triangles in the library's frame, each with the area that it marks when it is walkable.
struct Geometry {
    // Three floats a point. Each triangle adds its own three points, so none are shared between
    // triangles.
    std::vector<float> vertices;
    // Three indices a triangle, counted in points rather than floats; entry i of `areas` belongs
    // to the indices from 3 x i.
    std::vector<int> triangles;
    std::vector<std::uint8_t> areas;
    // Starts inside out, so that the first point sets both corners. They hold real bounds only
    // once a point has been added.
    float low[3] = {1e30f, 1e30f, 1e30f};
    float high[3] = {-1e30f, -1e30f, -1e30f};

    // Mirrors x on the way in, so callers pass game points and must not negate them first. Returns
    // the new point's index.
    int Add(Vector3 game) {
        const float p[3] = {-game.x, game.y, game.z};
        for (int axis = 0; axis < 3; ++axis)
            low[axis] = std::min(low[axis], p[axis]), high[axis] = std::max(high[axis], p[axis]);
        vertices.insert(vertices.end(), p, p + 3);
        return static_cast<int>(vertices.size() / 3 - 1);
    }

    /// The triangle facing `facing` (game frame), as the library reckons faces.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 facing, std::uint8_t area) {
        // Mirroring x turns the sense of a face; a front that faces `facing` in the game frame is kept by swapping.
        const Vector3 front = Vector3::Cross(b - a, c - a);
        // A mirrored cross product comes out reversed. With a = (0,0,0), b = (0,0,1), c = (1,0,0)
        // the game's front is +y; for an upward `facing` the product is 1, so b and c swap, and
        // the mirrored points (0,0,0), (-1,0,0), (0,0,1) again give +y. Without the swap, floors
        // would face down and Recast would not mark them walkable.
        if (Vector3::Dot(front, facing) > 0)
            std::swap(b, c);
        triangles.insert(triangles.end(), {Add(a), Add(b), Add(c)});
        areas.push_back(area);
    }
};

// A box along the axes of the library's frame, and the area that its walkable cells take.
struct Volume {
    float low[3], high[3];
    std::uint8_t area;
};

// The clamp keeps a marked area clear of 0, which is Recast's unwalkable area, and of 63, which
// stands for plain ground: 0 becomes 1 and 70 becomes 62. An object without an active mark yields
// 63.
std::uint8_t AreaOf(SceneObject& object) {
    const Ref<NavMeshArea> mark = object.GetComponent<NavMeshArea>();
    return mark && mark->IsActiveAndEnabled() ? static_cast<std::uint8_t>(std::clamp(mark->area, 1, 62))
                                              : NavDataFormat::WALKABLE_CELL;
}

// The mask is shifted as unsigned, so its top bit isn't smeared downwards. A component on layer 5
// counts when bit 5, value 32, is set.
bool Counts(const Component& component, const NavMeshSettings& settings) {
    return component.IsActiveAndEnabled() &&
           ((static_cast<std::uint32_t>(settings.layerMask) >> component.GetSceneObject()->Layer()) & 1u);
}

// Two triangles for each of the six faces. The corners are transformed one by one, so turns and
// uneven scales are carried into the geometry.
void AddBox(Geometry& geometry, const BoxCollider& box, std::uint8_t area) {
    const Transform& transform = *box.GetTransform();
    const Vector3 half = box.Size() / 2, center = box.Center();
    const auto corner = [&](float x, float y, float z) {
        return transform.TransformPoint(center + Vector3::Scale(half, {x, y, z}));
    };
    const Vector3 middle = transform.TransformPoint(center);
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-1.0f, 1.0f}) {
            // The four corners of the face across `axis` at `side`.
            Vector3 q[4];
            // Signs of the four corners in order around the face, so that 0-1-2 and 0-2-3 share
            // the diagonal 0-2 and cover it without overlap.
            const float u[4] = {-1, 1, 1, -1}, v[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                float c[3];
                // The other two axes follow in a cycle: for the top face, `axis` is 1 and `side`
                // 1, so y is 1, z takes `u` and x takes `v`.
                c[axis] = side, c[(axis + 1) % 3] = u[i], c[(axis + 2) % 3] = v[i];
                q[i] = corner(c[0], c[1], c[2]);
            }
            // From the box's middle to the middle of the face, halfway along its diagonal. This
            // points outwards even under a mirroring scale, where the corner order alone would not
            // tell.
            const Vector3 facing = (q[0] + q[2]) / 2 - middle;
            geometry.Triangle(q[0], q[1], q[2], facing, area);
            geometry.Triangle(q[0], q[2], q[3], facing, area);
        }
}

/// A round body: the points within `radius` of the segment from `centre` - `half` × `axis` to `centre` + `half` ×
/// `axis` (a sphere when `half` is 0), cut into rings and slices.
void AddRound(Geometry& geometry, Vector3 centre, Vector3 axis, float radius, float half, std::uint8_t area) {
    constexpr int SLICES = 12, RINGS = 6;  // RINGS from pole to pole, half of them on each end
    constexpr float PI = 3.14159265f;
    // Any direction across the axis will do, but a cross product with a nearly parallel vector
    // shrinks towards zero and can't be normalised well. An axis close to vertical is therefore
    // crossed with right instead of up.
    const Vector3 side = std::abs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::Up()).Normalized()
                                                 : Vector3::Cross(axis, Vector3::Right()).Normalized();
    const Vector3 other = Vector3::Cross(axis, side);
    // Ring k from -RINGS / 2 (one pole) to RINGS / 2 (the other); the equator is on both ends of the straight part.
    const auto at = [&](int ring, int slice, bool upper) {
        // Rings are 30 degrees apart: ring 1 gives 90 x 1 / 3 = 30 degrees, and ring 3 the pole at
        // 90.
        const float latitude = PI / 2 * static_cast<float>(ring) / (RINGS / 2.0f);
        const float longitude = 2 * PI * static_cast<float>(slice) / SLICES;
        const Vector3 round = side * std::cos(longitude) + other * std::sin(longitude);
        // `upper` picks the end of the segment that the ring is centred on. The equator, ring 0,
        // thus gives two different circles when `half` is above 0.
        return centre + axis * ((upper ? half : -half) + radius * std::sin(latitude)) +
               round * (radius * std::cos(latitude));
    };
    // The closest point of the core segment. The direction from there to a face's middle is
    // outwards on the round ends and on the straight part alike. The clamp needs `half` to be at
    // least 0.
    const auto nearest = [&](Vector3 p) {
        return centre + axis * std::clamp(Vector3::Dot(p - centre, axis), -half, half);
    };
    const auto face = [&](Vector3 a, Vector3 b, Vector3 c) {
        // At a pole one edge of the band has no length, so one of its two triangles collapses and
        // has no front to orient. The test is on the square of twice the area, so it also drops
        // tiny triangles, below about 1e-6 in doubled area.
        if (Vector3::Cross(b - a, c - a).SqrMagnitude() < 1e-12f)
            return;  // at a pole
        const Vector3 middle = (a + b + c) / 3;
        geometry.Triangle(a, b, c, middle - nearest(middle), area);
    };
    for (int slice = 0; slice < SLICES; ++slice) {
        // The last slice joins the first: after 11 comes 0.
        const int next = (slice + 1) % SLICES;
        for (int ring = -RINGS / 2; ring < RINGS / 2; ++ring) {
            // Bands below the equator belong to the lower end, the rest to the upper one.
            const bool upper = ring >= 0;
            face(at(ring, slice, upper), at(ring + 1, slice, upper), at(ring + 1, next, upper));
            face(at(ring, slice, upper), at(ring + 1, next, upper), at(ring, next, upper));
        }
        if (half > 0) {
            // The straight part between the two equators.
            face(at(0, slice, false), at(0, slice, true), at(0, next, true));
            face(at(0, slice, false), at(0, next, true), at(0, next, false));
        }
    }
}

/// Under an uneven scale a sphere takes the largest of the three, as its collider does.
void AddSphere(Geometry& geometry, const SphereCollider& sphere, std::uint8_t area) {
    const Transform& transform = *sphere.GetTransform();
    const Vector3 scale = transform.WorldScale();
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    AddRound(geometry, transform.TransformPoint(sphere.Center()), transform.TransformDirection(Vector3::Up()),
             sphere.Radius() * largest, 0, area);
}

/// The radius takes the larger scale across the axis, and the straight part what the height leaves of the ends.
void AddCapsule(Geometry& geometry, const CapsuleCollider& capsule, std::uint8_t area) {
    const Transform& transform = *capsule.GetTransform();
    const Vector3 scale = transform.WorldScale();
    const int along = static_cast<int>(capsule.Direction());
    float across = 0;
    // For a capsule along y with scale (2, 1, 3) this gives 3; the y scale only affects the
    // length.
    for (int axis = 0; axis < 3; ++axis)
        if (axis != along)
            across = std::max(across, std::abs(scale[axis]));
    const Vector3 local = along == 0 ? Vector3::Right() : along == 1 ? Vector3::Up() : Vector3::Forward();
    const float radius = capsule.Radius() * across;
    // `Height` includes both round ends. Height 2 and radius 0.5 at scale 1 leave 2 / 2 - 0.5 =
    // 0.5 on each side of the centre. A capsule shorter than its own width would go negative; at 0
    // it becomes a sphere, which `AddRound` can handle.
    const float half = std::max(0.0f, capsule.Height() * std::abs(scale[along]) / 2 - radius);
    AddRound(geometry, transform.TransformPoint(capsule.Center()), transform.TransformDirection(local).Normalized(),
             radius, half, area);
}

void AddMesh(Geometry& geometry, const Transform& transform, const MeshData& data, std::uint8_t area) {
    // Adding to `i` instead of subtracting from the size keeps an empty list from wrapping round.
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        const std::uint32_t ia = data.indices[i], ib = data.indices[i + 1], ic = data.indices[i + 2];
        // A triangle that names a vertex the mesh doesn't have is skipped, and the rest of the
        // mesh is still used.
        if (std::max({ia, ib, ic}) >= data.vertices.size())
            continue;
        const Vector3 a = transform.TransformPoint(data.vertices[ia].position);
        const Vector3 b = transform.TransformPoint(data.vertices[ib].position);
        const Vector3 c = transform.TransformPoint(data.vertices[ic].position);
        // The mesh's own front, by its winding.
        geometry.Triangle(a, b, c, Vector3::Cross(b - a, c - a), area);
    }
}

// Heights are stored row by row: with 4 columns, column 1 of row 2 is entry 9. Columns run along
// local x and rows along local z, whose spacing is `cellSize.y`.
void AddHeightField(Geometry& geometry, const HeightFieldCollider& collider, std::uint8_t area) {
    const HeightField& field = collider.Field();
    const Transform& transform = *collider.GetTransform();
    const auto at = [&](int column, int row) {
        const float h = field.heights[static_cast<std::size_t>(row) * static_cast<std::size_t>(field.columns) +
                                      static_cast<std::size_t>(column)];
        return transform.TransformPoint(collider.Center() + Vector3(static_cast<float>(column) * field.cellSize.x, h,
                                                                    static_cast<float>(row) * field.cellSize.y));
    };
    // The facing follows the collider's own up, so a field that is turned over gives ground that
    // faces down.
    const Vector3 up = transform.TransformDirection(Vector3::Up());
    // Cells lie between samples, so a field with fewer than two rows or columns adds nothing.
    for (int row = 0; row + 1 < field.rows; ++row)
        for (int column = 0; column + 1 < field.columns; ++column) {
            // The cells are cut as the collider cuts them.
            geometry.Triangle(at(column, row), at(column, row + 1), at(column + 1, row), up, area);
            geometry.Triangle(at(column + 1, row), at(column, row + 1), at(column + 1, row + 1), up, area);
        }
}

// Returns the triangles and appends the marked trigger boxes to `volumes`. An object with both a
// mesh collider and a mesh renderer adds the triangles of both.
Geometry Collect(const NavMeshSettings& settings, std::vector<Volume>& volumes) {
    Geometry geometry;
    for (const Ref<BoxCollider>& box : Scene::FindComponents<BoxCollider>()) {
        // Only activity is tested here, because the layer mask applies to solid boxes alone: a
        // marked trigger box repaints ground whatever layer it is on.
        if (!box->IsActiveAndEnabled())
            continue;
        const std::uint8_t area = AreaOf(*box->GetSceneObject());
        if (box->IsTrigger()) {
            // A trigger without a mark has no area to give and is no obstacle either.
            if (area == NavDataFormat::WALKABLE_CELL)
                continue;
            // Grown around the eight transformed corners, so a turned box covers more than itself:
            // one with 2 x 2 sides, turned 45 degrees about y, marks a square about 2.83 wide.
            Volume volume{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}, area};
            const Bounds local{box->Center(), box->Size() / 2};
            for (const Vector3 corner : local.Corners()) {
                const Vector3 world = box->GetTransform()->TransformPoint(corner);
                const float p[3] = {-world.x, world.y, world.z};
                for (int axis = 0; axis < 3; ++axis)
                    volume.low[axis] = std::min(volume.low[axis], p[axis]),
                    volume.high[axis] = std::max(volume.high[axis], p[axis]);
            }
            volumes.push_back(volume);
        } else if (Counts(*box, settings)) {
            AddBox(geometry, *box, area);
        }
    }
    for (const Ref<MeshCollider>& mesh : Scene::FindComponents<MeshCollider>())
        if (Counts(*mesh, settings) && !mesh->IsTrigger() && mesh->SharedMesh())
            AddMesh(geometry, *mesh->GetTransform(), mesh->SharedMesh()->Data(), AreaOf(*mesh->GetSceneObject()));
    for (const Ref<MeshRenderer>& renderer : Scene::FindComponents<MeshRenderer>())
        if (Counts(*renderer, settings) && renderer->mesh)
            AddMesh(geometry, *renderer->GetTransform(), renderer->mesh->Data(), AreaOf(*renderer->GetSceneObject()));
    for (const Ref<SphereCollider>& sphere : Scene::FindComponents<SphereCollider>())
        if (Counts(*sphere, settings) && !sphere->IsTrigger())
            AddSphere(geometry, *sphere, AreaOf(*sphere->GetSceneObject()));
    for (const Ref<CapsuleCollider>& capsule : Scene::FindComponents<CapsuleCollider>())
        if (Counts(*capsule, settings) && !capsule->IsTrigger())
            AddCapsule(geometry, *capsule, AreaOf(*capsule->GetSceneObject()));
    for (const Ref<HeightFieldCollider>& field : Scene::FindComponents<HeightFieldCollider>())
        if (Counts(*field, settings) && !field->IsTrigger())
            AddHeightField(geometry, *field, AreaOf(*field->GetSceneObject()));
    return geometry;
}

// The comparisons are phrased so that NaN fails them: `!(x >= 0)` is true for NaN, where `x < 0`
// would let it through. This runs before any division by the cell sizes.
void Check(const NavMeshSettings& s) {
    const auto positive = [](float v) { return v > 0 && std::isfinite(v); };
    if (!positive(s.agentRadius) || !positive(s.agentHeight) || !(s.agentClimb >= 0) || !std::isfinite(s.agentClimb))
        throw ArgumentException("The agent's radius and height must be above 0, and its climb at least 0.");
    if (!(s.agentSlope > 0 && s.agentSlope < 90))
        throw ArgumentException("The agent's slope must lie between 0 and 90 degrees.");
    if (!positive(s.cellSize) || !positive(s.cellHeight))
        throw ArgumentException("The cell sizes must be above 0.");
    // The upper limit lets the sizes and cell bounds of a layer fit the single bytes of its header
    // in `BuildTile`.
    if (s.tileSize < 8 || s.tileSize > NavDataFormat::MAX_TILE_SIZE)
        throw ArgumentException("A tile has 8 to 255 cells along a side.");
    if (s.maxObstacles < 0 || s.maxObstacles > NavDataFormat::MAX_OBSTACLES)
        throw ArgumentException("The mesh holds 0 to 4096 obstacles.");
}

// Stores layers as they are: `dtBuildTileCacheLayer` insists on a compressor, while the file
// format keeps the cells uncompressed.
struct Compressor final : dtTileCacheCompressor {
    // Detour sizes its output buffer by this, so it must never be less than what `compress`
    // writes.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }

    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed, const int,
                      int* compressedSize) override {
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }

    // Building only writes layers, so a request to unpack one is answered with failure.
    dtStatus decompress(const unsigned char*, const int, unsigned char*, const int, int*) override {
        return DT_FAILURE;
    }
};

// One overload for each Recast type, since each has its own free function and plain `delete` would
// be wrong for them.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Releases the Recast object on each way out of `BuildTile`, its exceptions included.
template <class T>
using Owned = std::unique_ptr<T, HeightfieldDeleter>;

/// The layers of the tile at (`tx`, `tz`), appended to `tiles`.
void BuildTile(rcContext& context, const rcConfig& base, const Geometry& geometry, const std::vector<Volume>& volumes,
               int tx, int tz, std::vector<Bytes>& tiles, int& maxLayers) {
    // Only x and z change for a tile. The y range stays that of the whole scene, so heights in all
    // tiles are counted from the same base.
    rcConfig config = base;
    const float tileWidth = static_cast<float>(config.tileSize) * config.cs;
    const float border = static_cast<float>(config.borderSize) * config.cs;
    rcVcopy(config.bmin, base.bmin);
    rcVcopy(config.bmax, base.bmax);
    // The tile is widened by the border on each side. With 64 cells of 0.5, a border of 5 cells
    // and a mesh starting at 0, tile 1 runs from 32 - 2.5 = 29.5 to 64 + 2.5 = 66.5, which is 74
    // cells and equals `config.width`.
    config.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tileWidth - border;
    config.bmin[2] = base.bmin[2] + static_cast<float>(tz) * tileWidth - border;
    config.bmax[0] = base.bmin[0] + static_cast<float>(tx + 1) * tileWidth + border;
    config.bmax[2] = base.bmin[2] + static_cast<float>(tz + 1) * tileWidth + border;

    const Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                             config.ch))
        throw InvalidOperationException("The navigation mesh's height field could not be made.");
    // Every tile is given all the triangles and Recast clips them to its bounds, so the build time
    // grows with triangles times tiles.
    const int count = static_cast<int>(geometry.areas.size());
    // `rcMarkWalkableTriangles` writes only the triangles that are flat enough, so the others must
    // already hold the null area.
    std::vector<std::uint8_t> areas(static_cast<std::size_t>(count), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.vertices.data(),
                            static_cast<int>(geometry.vertices.size() / 3), geometry.triangles.data(), count,
                            areas.data());
    // Exchanges Recast's general walkable mark for the object's own area. Steep triangles stay
    // null and are still rasterised, as obstacles.
    for (int i = 0; i < count; ++i)
        if (areas[static_cast<std::size_t>(i)] != RC_NULL_AREA)
            areas[static_cast<std::size_t>(i)] = geometry.areas[static_cast<std::size_t>(i)];
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3),
                              geometry.triangles.data(), areas.data(), count, *solid, config.walkableClimb))
        throw InvalidOperationException("The navigation mesh's triangles could not be laid down.");
    // This filter can make spans walkable, such as a kerb within the climb; the next two only take
    // spans away, at ledges and under low ceilings. Run last, it could give back spans that they
    // had removed.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    const Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    // Erosion pulls the walkable ground back from walls and drops by the agent's radius, so that a
    // path can treat the agent as a point.
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact))
        throw InvalidOperationException("The navigation mesh's walkable ground could not be found.");
    // Changes only cells that are still walkable, so a volume never creates ground. Where volumes
    // overlap, the later one in the list wins.
    for (const Volume& volume : volumes)
        rcMarkBoxArea(&context, volume.low, volume.high, volume.area, *compact);

    const Owned<rcHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
    // Splits ground that lies above other ground into separate flat layers and leaves the border
    // cells out. A tile without walkable ground may give none and then adds nothing to `tiles`.
    if (!rcBuildHeightfieldLayers(&context, *compact, config.borderSize, config.walkableHeight, *layers))
        throw InvalidOperationException("The navigation mesh's layers could not be made.");
    Compressor compressor;
    for (int i = 0; i < std::min(layers->nlayers, NavDataFormat::MAX_LAYERS); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour's tile y is the grid's second direction, which is z in the world.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            throw InvalidOperationException("A navigation tile could not be written.");
        // Detour allocated `data`, so the bytes are copied into `tiles` and the original goes back
        // through `dtFree`.
        tiles.emplace_back(data, data + size);
        dtFree(data);
        // Shared by all calls: it ends as the largest layer count of any tile and not as a sum.
        maxLayers = std::max(maxLayers, i + 1);
    }
}

// Appends the bytes as they lie in memory, so the file's little-endian numbers rely on building on
// a little-endian machine.
void Put(Bytes& out, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

// Throws `ArgumentException` for settings that are out of range or don't suit the world's size,
// and `InvalidOperationException` when there is no geometry or a Recast step fails.
Bytes BuildNavMesh(const NavMeshSettings& settings) {
    Check(settings);
    std::vector<Volume> volumes;
    const Geometry geometry = Collect(settings, volumes);
    // Without triangles the bounds are still inside out and can't give a grid. Trigger volumes
    // alone are not enough, as they only repaint ground.
    if (geometry.triangles.empty())
        throw InvalidOperationException("There is no geometry to build a navigation mesh from.");

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentSlope;
    // Rounded to the strict side in whole cells: height and radius up, climb down. With cells 0.3
    // high, a height of 2 needs 7 cells and a climb of 0.4 allows 1.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxSimplificationError = 1.3f;
    config.tileSize = settings.tileSize;
    // Erosion also eats inwards from the edge of the height field. A border wider than the radius
    // keeps that loss outside the tile, so neighbouring tiles still meet.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.height = config.tileSize + config.borderSize * 2;
    rcVcopy(config.bmin, geometry.low);
    rcVcopy(config.bmax, geometry.high);
    int gridWidth = 0, gridDepth = 0;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &gridWidth, &gridDepth);
    // Rounds up, so that a partly filled tile at the far edge is kept: 130 cells at 64 a tile make
    // (130 + 63) / 64 = 3 tiles.
    const int tilesX = (gridWidth + config.tileSize - 1) / config.tileSize;
    const int tilesZ = (gridDepth + config.tileSize - 1) / config.tileSize;
    if (tilesX > NavDataFormat::MAX_GRID || tilesZ > NavDataFormat::MAX_GRID)
        throw ArgumentException("The world is too large for its cell size.");

    // False turns off Recast's logging and timers; failures are seen through the return values
    // instead.
    rcContext context(false);
    std::vector<Bytes> tiles;
    // Starts at 1 so that the tile count below can't become 0 through a world without any layer.
    int maxLayers = 1;
    for (int tz = 0; tz < tilesZ; ++tz)
        for (int tx = 0; tx < tilesX; ++tx)
            BuildTile(context, config, geometry, volumes, tx, tz, tiles, maxLayers);

    // The slots that the grid could need, not the tiles written. With both sides at most 4096 and
    // 32 layers the product is at most 2^29, which fits an int.
    const int maxTiles = tilesX * tilesZ * maxLayers;
    if (maxTiles > NavDataFormat::MAX_TILES)
        throw ArgumentException("The world has too many tiles for its tile size.");
    // Tile and polygon numbers share 22 bits of a Detour reference. A 10 x 10 grid with 3 layers
    // has 300 slots, rounded up to 512, so 9 bits; the 13 left allow 8192 polygons a tile. A
    // single tile takes 0 bits, and its polygons are held to 14 bits, or 16384.
    const int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(maxTiles)))), 14);
    NavDataHeader header{};
    rcVcopy(header.origin, config.bmin);
    header.cellSize = config.cs;
    header.cellHeight = config.ch;
    header.tileSize = config.tileSize;
    header.gridWidth = tilesX;
    header.gridHeight = tilesZ;
    header.maxLayersPerTile = maxLayers;
    // The agent goes into the header in world units, from the settings, and not as the rounded
    // cell counts in `config`.
    header.walkableHeight = settings.agentHeight;
    header.walkableRadius = settings.agentRadius;
    header.walkableClimb = settings.agentClimb;
    header.maxSimplificationError = config.maxSimplificationError;
    header.maxObstacles = settings.maxObstacles;
    header.maxPolysPerTile = 1 << std::min(22 - tileBits, 14);
    header.tileCount = static_cast<std::int32_t>(tiles.size());

    Bytes out;
    Put(out, NavDataFormat::MAGIC, 4);
    Put(out, NavDataFormat::VERSION, 4);
    // Leaves eight bytes open for the length, which is known only at the end.
    out.resize(NavDataFormat::PREFIX_SIZE);
    Put(out, &header, sizeof header);
    // The first tile follows the whole table: with 3 tiles that is 16 + 64 + 3 x 8 = 104. If the
    // first is 100 bytes long, the second starts at 204.
    std::uint32_t offset = static_cast<std::uint32_t>(out.size() + tiles.size() * sizeof(NavDataTile));
    for (const Bytes& tile : tiles) {
        const NavDataTile entry{offset, static_cast<std::uint32_t>(tile.size())};
        Put(out, &entry, sizeof entry);
        offset += entry.size;
    }
    // Must run in the same order as the table loop, since the offsets were added up in that order.
    for (const Bytes& tile : tiles)
        Put(out, tile.data(), tile.size());
    // The length, in hexadecimal digits that are never zero bytes.
    const auto length = static_cast<std::uint32_t>(out.size());
    // Highest digit first, padded with the character 0: a length of 6699 is written as 00001A2B.
    for (int i = 0; i < 8; ++i)
        out[8 + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>("0123456789ABCDEF"[(length >> (28 - 4 * i)) & 15]);
    return out;
}

}  // namespace velk
