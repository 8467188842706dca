/*
 * Times path queries through FindNavPath against two baselines: Detour called directly, and a
 * Dijkstra search over polygon centres. One navigation file feeds all sides, loaded once through
 * LoadNavData and once into PlainDetour, whose mesh also supplies PolygonGraph. Level ties this
 * together: it builds the file, loads both copies and then picks the trips with FindNavPath, so
 * the loading has to come first. Each timed call walks the whole list of trips, not a single path.
 */
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstring>
#include <queue>
#include <random>
#include <unordered_map>

#include "bench/support/comparison.h"
#include "runtime/navigation/library/path_finding.h"
#include "runtime/navigation/nav_data_format.h"
#include "runtime/navigation/nav_mesh_builder.h"
#include "runtime/physics/box_collider.h"
#include "runtime/scene/scene_object.h"
#include "tests/support/pillar_forest.h"

namespace velk::bench {
namespace {

constexpr int PATHS = 1000;
// A trip is kept only if its path has at least this many corners, which leaves out short and
// nearly straight ones.
constexpr int MIN_CORNERS = 20;
constexpr int MAX_POLYS = 2048;
constexpr int MAX_CORNERS = 512;
constexpr float SIDE = test::PillarForest::SIDE;

// The same file, loaded straight into Detour's own objects, as a caller of Detour would.
struct Copy final : dtTileCacheCompressor {
    // Tile data is kept as plain bytes, so the packed size equals the input size and both
    // directions are a copy that reports the same count.
    int maxCompressedSize(const int size) override { return size; }
    dtStatus compress(const unsigned char* in, const int size, unsigned char* out, const int, int* written) override {
        std::memcpy(out, in, static_cast<std::size_t>(size));
        *written = size;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* in, const int size, unsigned char* out, const int, int* read) override {
        std::memcpy(out, in, static_cast<std::size_t>(size));
        *read = size;
        return DT_SUCCESS;
    }
};

// Detour's tile cache calls this for the polygons of a tile before it makes the mesh data. Without
// the WALK flag, a filter that includes only WALK would reject every polygon.
struct Flags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // Only the generic walkable value becomes ground; other area values stay as they are.
            if (areas[i] == NavDataFormat::WALKABLE_CELL)
                areas[i] = NavDataFormat::GROUND;
            flags[i] = NavDataFormat::WALK;
        }
    }
};

// The cache keeps pointers to the allocator, compressor and process, so these are declared before
// it and destroyed after it.
struct PlainDetour {
    dtTileCacheAlloc allocator;
    Copy compressor;
    Flags process;
    dtTileCache cache;
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();

    // Reads the header, sets up the cache and the mesh from it, adds the tiles, builds the
    // polygons and last binds the query. Each step needs the ones before it.
    explicit PlainDetour(const Bytes& file) {
        NavDataHeader h;
        // Copying the bytes out avoids any demand on the alignment of the file buffer.
        std::memcpy(&h, file.data() + NavDataFormat::PREFIX_SIZE, sizeof h);
        dtTileCacheParams cacheParams{};
        std::memcpy(cacheParams.orig, h.origin, sizeof h.origin);
        cacheParams.cs = h.cellSize;
        cacheParams.ch = h.cellHeight;
        cacheParams.width = cacheParams.height = h.tileSize;
        cacheParams.walkableHeight = h.walkableHeight;
        cacheParams.walkableRadius = h.walkableRadius;
        cacheParams.walkableClimb = h.walkableClimb;
        cacheParams.maxSimplificationError = h.maxSimplificationError;
        // Room for each layer of each grid cell: a grid of 4 by 3 with 2 layers needs 24 tiles.
        cacheParams.maxTiles = h.gridWidth * h.gridHeight * h.maxLayersPerTile;
        cacheParams.maxObstacles = std::max(h.maxObstacles, 1);
        cache.init(&cacheParams, &allocator, &compressor, &process);
        dtNavMeshParams meshParams{};
        std::memcpy(meshParams.orig, h.origin, sizeof h.origin);
        // Detour wants the tile's size in world units, so cells are multiplied by their size: 40
        // cells of 0.25 make 10 units.
        meshParams.tileWidth = meshParams.tileHeight = static_cast<float>(h.tileSize) * h.cellSize;
        meshParams.maxTiles = cacheParams.maxTiles;
        meshParams.maxPolys = h.maxPolysPerTile;
        mesh->init(&meshParams);
        for (int i = 0; i < h.tileCount; ++i) {
            NavDataTile tile;
            // The tile records lie in one array right behind the header, so record i starts i
            // record sizes further on.
            std::memcpy(&tile, file.data() + NavDataFormat::PREFIX_SIZE + sizeof h + i * sizeof tile, sizeof tile);
            // The tile is added with DT_COMPRESSEDTILE_FREE_DATA, which makes the cache its owner
            // and has it freed with dtFree. The memory must therefore come from dtAlloc.
            auto* data = static_cast<unsigned char*>(dtAlloc(tile.size, DT_ALLOC_PERM));
            std::memcpy(data, file.data() + tile.offset, tile.size);
            cache.addTile(data, static_cast<int>(tile.size), DT_COMPRESSEDTILE_FREE_DATA, nullptr);
        }
        // Turns the stored layers into mesh polygons, one grid column at a time, which works only
        // once the tiles are in the cache.
        for (int z = 0; z < h.gridHeight; ++z)
            for (int x = 0; x < h.gridWidth; ++x)
                cache.buildNavMeshTilesAt(x, z, mesh);
        // The second argument is the size of the node pool; a search that uses it up reports
        // DT_OUT_OF_NODES.
        query->init(mesh, 65535);
    }

    // The query refers to the mesh, so it is freed first.
    ~PlainDetour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

/// The polygons as a graph of their centres, searched the way one would without a navigation library.
struct PolygonGraph {
    // The four vectors share one numbering: entry i of each belongs to polygon i. The last two are
    // scratch space for Path.
    std::vector<Vector3> centres;
    std::vector<std::vector<std::pair<int, float>>> edges;
    std::vector<float> distance;
    std::vector<int> previous;

    // Needs two passes, because a link may lead to a polygon in a tile that comes later. The first
    // pass numbers the polygons and finds their centres, and the second turns links into edges.
    explicit PolygonGraph(const dtNavMesh& mesh) {
        std::unordered_map<dtPolyRef, int> index;
        for (int t = 0; t < mesh.getMaxTiles(); ++t) {
            const dtMeshTile* tile = mesh.getTile(t);
            // A tile slot without a header is unused and has no polygons to read.
            if (!tile->header)
                continue;
            // A polygon's reference is its tile's base with the polygon's index in the low bits,
            // so a bitwise or is enough to form it.
            const dtPolyRef base = mesh.getPolyRefBase(tile);
            for (int p = 0; p < tile->header->polyCount; ++p) {
                const dtPoly& poly = tile->polys[p];
                Vector3 centre = Vector3::Zero();
                for (int v = 0; v < poly.vertCount; ++v) {
                    const float* at = &tile->verts[poly.verts[v] * 3];
                    // Dividing each vertex by the count before adding gives the average of the
                    // corners, not the centre of the area.
                    centre += Vector3(at[0], at[1], at[2]) / static_cast<float>(poly.vertCount);
                }
                index[base | static_cast<dtPolyRef>(p)] = static_cast<int>(centres.size());
                centres.push_back(centre);
            }
        }
        edges.resize(centres.size());
        for (int t = 0; t < mesh.getMaxTiles(); ++t) {
            const dtMeshTile* tile = mesh.getTile(t);
            if (!tile->header)
                continue;
            const dtPolyRef base = mesh.getPolyRefBase(tile);
            for (int p = 0; p < tile->header->polyCount; ++p) {
                const int from = index[base | static_cast<dtPolyRef>(p)];
                // A polygon's links form a list through indices into the tile's link array, ending
                // at DT_NULL_LINK.
                for (unsigned link = tile->polys[p].firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
                    const int to = index[tile->links[link].ref];
                    edges[static_cast<std::size_t>(from)].push_back(
                        {to, Vector3::Distance(centres[static_cast<std::size_t>(from)],
                                               centres[static_cast<std::size_t>(to)])});
                }
            }
        }
        distance.resize(centres.size());
        previous.resize(centres.size());
    }

    // Looks at every centre and compares squared distances, which order the same way without a
    // root. On a tie the lower index wins. It finds the closest centre, which need not belong to
    // the polygon that contains the point.
    int Nearest(const float* point) const {
        int best = 0;
        float bestDistance = 1e30f;
        for (std::size_t i = 0; i < centres.size(); ++i) {
            const float dx = centres[i].x - point[0], dy = centres[i].y - point[1], dz = centres[i].z - point[2];
            if (const float d = dx * dx + dy * dy + dz * dz; d < bestDistance)
                bestDistance = d, best = static_cast<int>(i);
        }
        return best;
    }

    /// The number of polygons on the way.
    int Path(const float* start, const float* end) {
        // Dijkstra's search from the start polygon. It can end early, because edge lengths are
        // never negative and a node's distance is final when it leaves the queue with its smallest
        // entry.
        const int from = Nearest(start), to = Nearest(end);
        std::fill(distance.begin(), distance.end(), 1e30f);
        using Item = std::pair<float, int>;
        // With std::greater the queue gives the smallest distance first; the default order would
        // give the largest.
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        distance[static_cast<std::size_t>(from)] = 0;
        open.push({0, from});
        while (!open.empty()) {
            const auto [d, node] = open.top();
            open.pop();
            if (node == to)
                break;
            // Entries are not updated in place, so a node pushed at 9 and later at 7 is in the
            // queue twice. The one at 9 comes out second and is dropped here.
            if (d > distance[static_cast<std::size_t>(node)])
                continue;
            for (const auto& [next, length] : edges[static_cast<std::size_t>(node)])
                if (d + length < distance[static_cast<std::size_t>(next)]) {
                    distance[static_cast<std::size_t>(next)] = d + length;
                    previous[static_cast<std::size_t>(next)] = node;
                    open.push({d + length, next});
                }
        }
        // Counts back from the end, which makes 1 when both points share a polygon. Since previous
        // keeps values from earlier searches, the bound on the count ends the walk if this search
        // never reached the end.
        int count = 1;
        for (int node = to; node != from && count < static_cast<int>(centres.size());
             node = previous[static_cast<std::size_t>(node)])
            ++count;
        return count;
    }
};

struct Trip {
    float start[3], end[3];
};

/// Pairs of points whose paths turn at least `MIN_CORNERS` times, in the library's frame.
std::vector<Trip> Trips() {
    // The fixed seed gives the same sequence of random numbers on each run.
    std::mt19937 random(5);
    // Keeps the points at least one unit inside a square of SIDE centred on the origin.
    std::uniform_real_distribution<float> place(-SIDE / 2 + 1, SIDE / 2 - 1);
    std::vector<Trip> trips;
    // Tries random pairs until enough qualify, so the navigation data must be loaded before this
    // is called.
    while (static_cast<int>(trips.size()) < PATHS) {
        Trip trip{{place(random), 0, place(random)}, {place(random), 0, place(random)}};
        float* corners = nullptr;
        int length = 0;
        // The length counts floats, three to a corner, so 20 corners mean at least 60.
        if (FindNavPath(trip.start, trip.end, NavDataFormat::WALK, &corners, &length, 0) && length >= 3 * MIN_CORNERS)
            trips.push_back(trip);
        // Runs for rejected pairs too, since each query may have set the pointer.
        ClearIntPtr(corners);
    }
    return trips;
}

// Members are initialised in the order they are declared, and that order matters here: detour and
// loaded read file, and Trips searches the data that LoadNavData has loaded.
struct Level {
    Bytes file = test::PillarForest::Build();
    bool loaded = LoadNavData(file.data());
    PlainDetour detour{file};
    std::vector<Trip> trips = Trips();

    int Polygons() const {
        int count = 0;
        // The cast selects the const getTile, as Detour keeps the other overload private.
        for (int t = 0; t < detour.mesh->getMaxTiles(); ++t)
            if (const dtMeshTile* tile = static_cast<const dtNavMesh*>(detour.mesh)->getTile(t); tile->header)
                count += tile->header->polyCount;
        return count;
    }

    void Ours() const {
        for (const Trip& trip : trips) {
            float* corners = nullptr;
            int length = 0;
            FindNavPath(trip.start, trip.end, NavDataFormat::WALK, &corners, &length, 0);
            ClearIntPtr(corners);
        }
    }
};

/// The length of a path through `corners`.
float Length(const float* corners, int count) {
    // Adds up the straight pieces between neighbouring corners: (0,0,0), (3,0,0), (3,0,4) gives 3
    // + 4 = 7. With no corner or just one the result is 0.
    float length = 0;
    for (int i = 1; i < count; ++i)
        length += Vector3::Distance({corners[3 * i - 3], corners[3 * i - 2], corners[3 * i - 1]},
                                    {corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]});
    return length;
}

VELK_BENCHMARK(NavPath) {
    Level level;
    Report("polygons: " + std::to_string(level.Polygons()));
    // Detour takes these as half sizes, so the box searched around each point is 4 wide, 8 high
    // and 4 deep.
    const float extents[3] = {2, 4, 2};
    // Both buffers are made once out here and reused by each query, so the timed lambda does not
    // allocate them.
    std::vector<dtPolyRef> polys(MAX_POLYS);
    std::vector<float> corners(MAX_CORNERS * 3);
    // The library's own costs: ground costs its distance.
    dtQueryFilter filter;
    filter.setIncludeFlags(NavDataFormat::WALK);
    // Does the work of one query in three steps: snap both ends to the mesh, find the corridor of
    // polygons, then pull it straight into corners. The snapped points, not the trip's own, go
    // into the later steps. A negative result marks a search that ran out of nodes, which no real
    // length can be mistaken for.
    const auto direct = [&](const dtQueryFilter& costs, const Trip& trip) {
        dtNavMeshQuery& query = *level.detour.query;
        dtPolyRef from = 0, to = 0;
        float start[3], end[3];
        query.findNearestPoly(trip.start, extents, &costs, &from, start);
        query.findNearestPoly(trip.end, extents, &costs, &to, end);
        int count = 0, cornerCount = 0;
        const dtStatus status = query.findPath(from, to, start, end, &costs, polys.data(), &count, MAX_POLYS);
        query.findStraightPath(start, end, polys.data(), count, corners.data(), nullptr, nullptr, &cornerCount,
                               MAX_CORNERS);
        return (status & DT_OUT_OF_NODES) ? -1.0f : Length(corners.data(), cornerCount);
    };
    // A search that runs out of nodes ends at the nearest it got to: such a path would be wrong.
    int cut = 0;
    for (const Trip& trip : level.trips)
        cut += direct(filter, trip) < 0;
    Report("paths cut short by the search's nodes: " + std::to_string(cut));

    Compare(
        {.target = 1.2, .noAllocation = true}, [&] { level.Ours(); },
        [&] {
            for (const Trip& trip : level.trips)
                benchmark::DoNotOptimize(direct(filter, trip));
        });
}

VELK_BENCHMARK(NavPathGraph) {
    Level level;
    // Built from the mesh that Detour uses, so the graph has the same polygons and links. Its
    // search yields only a polygon count, with no corners.
    PolygonGraph graph(*level.detour.mesh);
    const Times times = Compare(
        {.target = 1}, [&] { level.Ours(); },
        [&] {
            for (const Trip& trip : level.trips)
                benchmark::DoNotOptimize(graph.Path(trip.start, trip.end));
        });
    // Times cover a whole batch in seconds, so 0.02 for 1000 paths prints as 20 us for one.
    Report("one path: " + std::to_string(times.velk * 1e6 / PATHS) + " us ours, " +
           std::to_string(times.baseline * 1e6 / PATHS) + " us by the graph");
}

}  // namespace
}  // namespace velk::bench
