/*
 * Loads navigation data into a Detour tile cache and mesh, and answers path, ray, height and
 * obstacle calls through a C interface. The state sits in one Library object, whose lock each
 * exported function takes first. A query snaps its point to a polygon with Nearest, asks Detour,
 * and hands results out in pooled buffers that the caller gives back through ClearIntPtr. Adding
 * or removing an obstacle only queues a request: the mesh changes when UpdateObstacle runs.
 */
#include "runtime/navigation/library/path_finding.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/navigation/nav_data_format.h"

namespace {

using velk::NavDataFormat;
using velk::NavDataHeader;
using velk::NavDataTile;

// Sizes the polygon buffer that path and ray queries share. A path over more polygons is cut off
// there, and FindNavPath reports it.
constexpr int MAX_POLYS = 2048;
// Each corner takes three floats, so a pooled buffer holds 1536. A path with more corners ends at
// the last one that fits.
constexpr int MAX_CORNERS = 512;
/// The search keeps a node for each polygon that it reaches: with fewer than the polygons on its way, it would stop
/// early and hand out a path to wherever it had got. This is the most that Detour's node pool can hold.
constexpr int MAX_NODES = 65535;
constexpr float PI = 3.14159265358979f;
/// The largest pick extent: a search visits every tile position within it.
constexpr float MAX_EXTENT = 100;

// The layers are stored as they are: the file's own checks guard them.
struct PlainCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }

    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }

    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        // The sign is tested before the cast below, which would turn a negative size into a huge
        // one.
        if (compressedSize < 0 || compressedSize > maxBufferSize)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// The tile cache calls this for each mesh tile that it builds. It gives every polygon the flags
// that FilterFor's filters test, so a change here decides who may walk where.
struct FlagsFromAreas final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // Cells that are merely walkable become ground, so that the ground cost set in
            // FilterFor applies to them.
            if (areas[i] == NavDataFormat::WALKABLE_CELL)
                areas[i] = NavDataFormat::GROUND;
            switch (areas[i]) {
                case NavDataFormat::GROUND:
                case NavDataFormat::ROAD:
                case NavDataFormat::GRASS: flags[i] = NavDataFormat::WALK; break;
                case NavDataFormat::WATER: flags[i] = NavDataFormat::SWIM; break;
                // A filter passes a polygon that shares at least one bit with it, so a door is
                // open to walkers as well as to those who ask for doors alone.
                case NavDataFormat::DOOR: flags[i] = NavDataFormat::WALK | NavDataFormat::DOOR_FLAG; break;
                case NavDataFormat::JUMP: flags[i] = NavDataFormat::JUMP_FLAG; break;
                // With no bit set, no filter lets the polygon through.
                default: flags[i] = 0;
            }
        }
    }
};

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};

struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

/// One loaded mesh.
struct Mesh {
    // Kept after loading: the range checks and LayerHeight need the grid and cell sizes.
    NavDataHeader header{};
    // The cache keeps pointers to the allocator, the compressor and the process. They stand before
    // it so that they are destroyed after it, and the Mesh must stay at one address.
    dtTileCacheAlloc allocator;
    PlainCompressor compressor;
    FlagsFromAreas process;
    dtTileCache cache;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> navMesh{dtAllocNavMesh()};
    // Points into navMesh, so it is declared after it and destroyed first.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query{dtAllocNavMeshQuery()};
};

/// Buffers handed to callers, kept for the next call once they come back.
class BufferPool {
public:
    float* Take() {
        // Every block has room for the longest answer, so whichever is free will do. A new one is
        // made only when all are out.
        if (m_free.empty())
            m_blocks.push_back(std::make_unique<float[]>(MAX_CORNERS * 3));
        // The free list has not changed since the test above: if it is empty, the block just made
        // is the last one.
        float* block = m_free.empty() ? m_blocks.back().get() : m_free.back();
        if (!m_free.empty())
            m_free.pop_back();
        m_lent.push_back(block);
        return block;
    }

    /// False for a pointer that is not out.
    bool Give(void* pointer) {
        const auto found = std::find(m_lent.begin(), m_lent.end(), pointer);
        if (found == m_lent.end())
            return false;
        // The order of lent buffers does not matter, so the last fills the gap. With A, B and C
        // out, giving back A leaves C and B.
        m_free.push_back(*found);
        *found = m_lent.back();
        m_lent.pop_back();
        return true;
    }

private:
    // Owns the memory. The two lists below only point into it, and a block is in exactly one of
    // them between calls.
    std::vector<std::unique_ptr<float[]>> m_blocks;
    std::vector<float*> m_free;
    std::vector<float*> m_lent;
};

struct Library {
    // Held while the callback runs. It is recursive so that a callback which calls an exported
    // function on the same thread does not wait for itself.
    std::recursive_mutex lock;
    PathFindingDebugCallback callback = nullptr;
    std::unique_ptr<Mesh> mesh;
    // Half sizes of the search box around a point: 2, 4, 2 looks 2 units to each side and 4 up and
    // down. They outlast a change of mesh.
    float extents[3] = {2, 4, 2};
    BufferPool buffers;
    // Scratch space for paths and rays, good only under the lock and until the next query
    // overwrites it.
    dtPolyRef polys[MAX_POLYS];
    float corners[MAX_CORNERS * 3];

    void Report(const std::string& message) const {
        if (callback)
            callback(message.c_str());
    }
};

Library& TheLibrary() {
    // Never deleted, so buffers that callers still hold stay valid while the process shuts down.
    static Library* library = new Library();
    return *library;
}

bool Finite(const float* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// Loading.

int HexDigit(std::uint8_t c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // Only capital letters count as digits: 'a' gives -1, and the length is then refused.
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The stated length, read one byte at a time so that a zero byte stops it; 0 when the start is no navigation file.
std::uint32_t ReadPrefix(const std::uint8_t* data, std::string& error) {
    for (std::size_t i = 0; i < sizeof NavDataFormat::MAGIC; ++i)
        if (data[i] != static_cast<std::uint8_t>(NavDataFormat::MAGIC[i]))
            return error = "The navigation data does not start as a navigation file.", 0;
    for (std::size_t i = 0; i < sizeof NavDataFormat::VERSION; ++i)
        if (data[4 + i] != static_cast<std::uint8_t>(NavDataFormat::VERSION[i]))
            return error = "The navigation data is of another version.", 0;
    // Eight digits of four bits fill the 32 bits exactly, highest first: "000001A0" gives 1 * 256
    // + 10 * 16 = 416.
    std::uint32_t length = 0;
    for (int i = 0; i < 8; ++i) {
        const int digit = HexDigit(data[8 + i]);
        if (digit < 0)
            return error = "The navigation data's length is damaged.", 0;
        length = length << 4 | static_cast<std::uint32_t>(digit);
    }
    return length;
}

bool CheckHeader(const NavDataHeader& h, std::string& error) {
    const auto fail = [&](const char* what) { return error = std::string("The navigation data's ") + what, false; };
    // Neighbouring fields are read as arrays: two from cellSize, four from walkableHeight.
    // Changing the order of fields in NavDataHeader would change what is checked here.
    if (!Finite(h.origin, 3) || !Finite(&h.cellSize, 2) || !Finite(&h.walkableHeight, 4))
        return fail("header holds a number that is not finite.");
    if (!(h.cellSize > 0) || !(h.cellHeight > 0) || h.walkableHeight < 0 || h.walkableRadius < 0 ||
        h.walkableClimb < 0 || h.maxSimplificationError < 0)
        return fail("cell sizes or agent are out of range.");
    if (h.tileSize < 1 || h.tileSize > NavDataFormat::MAX_TILE_SIZE || h.gridWidth < 1 ||
        h.gridWidth > NavDataFormat::MAX_GRID || h.gridHeight < 1 || h.gridHeight > NavDataFormat::MAX_GRID ||
        h.maxLayersPerTile < 1 || h.maxLayersPerTile > NavDataFormat::MAX_LAYERS)
        return fail("tile grid is out of range.");
    // The product is taken in 64 bits, so it cannot wrap before it is compared. Once it has
    // passed, Load can repeat it in int for the number of tiles.
    const long long slots = static_cast<long long>(h.gridWidth) * h.gridHeight * h.maxLayersPerTile;
    if (slots > NavDataFormat::MAX_TILES || h.tileCount < 0 || h.tileCount > slots)
        return fail("tile count is out of range.");
    if (h.maxObstacles < 0 || h.maxObstacles > NavDataFormat::MAX_OBSTACLES || h.maxPolysPerTile < 1 ||
        h.maxPolysPerTile > 1 << 14)
        return fail("limits are out of range.");
    return true;
}

/// Checks one layer against the header, and keeps its connections on the grid.
bool CheckLayer(const NavDataHeader& h, std::uint8_t* bytes, std::uint32_t size, std::string& error) {
    const auto fail = [&](const char* what) { return error = std::string("A navigation tile ") + what, false; };
    // The header's size is rounded up to a multiple of 4, which is where the tile cache expects
    // the cells to begin.
    const std::uint32_t headerSize = static_cast<std::uint32_t>((sizeof(dtTileCacheLayerHeader) + 3) & ~std::size_t{3});
    if (size < headerSize)
        return fail("is too short.");
    dtTileCacheLayerHeader layer;
    std::memcpy(&layer, bytes, sizeof layer);
    if (layer.magic != DT_TILECACHE_MAGIC || layer.version != DT_TILECACHE_VERSION)
        return fail("is damaged.");
    if (layer.tx < 0 || layer.tx >= h.gridWidth || layer.ty < 0 || layer.ty >= h.gridHeight || layer.tlayer < 0 ||
        layer.tlayer >= h.maxLayersPerTile)
        return fail("lies outside the grid.");
    const int w = layer.width, d = layer.height;
    if (w != h.tileSize || d != h.tileSize || layer.minx > layer.maxx || layer.maxx >= w || layer.miny > layer.maxy ||
        layer.maxy >= d || layer.hmin > layer.hmax || !Finite(layer.bmin, 3) || !Finite(layer.bmax, 3))
        return fail("has a bad size.");
    const std::uint32_t cells = static_cast<std::uint32_t>(w * d);
    // After the header come three planes of one byte a cell: heights, areas and connections. A
    // layer of 48 by 48 cells must hold 3 * 2304 = 6912 bytes after its header.
    if (size != headerSize + 3 * cells)
        return fail("holds the wrong number of cells.");
    // A connection across the tile's side would lead off the grid.
    std::uint8_t* cons = bytes + headerSize + 2 * cells;
    for (int z = 0; z < d; ++z)
        for (int x = 0; x < w; ++x) {
            std::uint8_t& con = cons[z * w + x];
            // Bit 0 leads to -x, bit 1 to +z, bit 2 to +x and bit 3 to -z, the order in which
            // Detour numbers directions.
            const int dx[4] = {-1, 0, 1, 0}, dz[4] = {0, 1, 0, -1};
            // The cell at (0, 0) loses bits 0 and 3, while one inside the tile keeps all. The
            // upper four bits, which mark portals to neighbouring tiles, stay as they are.
            for (int dir = 0; dir < 4; ++dir)
                if (x + dx[dir] < 0 || x + dx[dir] >= w || z + dz[dir] < 0 || z + dz[dir] >= d)
                    con = static_cast<std::uint8_t>(con & ~(1u << dir));
        }
    return true;
}

// The length comes from the data's own prefix, so `data` must point to at least that many bytes.
// On failure the result is null, `error` says why, and the half-made mesh is freed on return.
std::unique_ptr<Mesh> Load(const std::uint8_t* data, std::string& error) {
    const std::uint32_t length = ReadPrefix(data, error);
    // A stated length of 0 sets no error, so the text and not the number tells whether the prefix
    // was read. The size test below then refuses the 0.
    if (!error.empty())
        return nullptr;
    const std::uint64_t headerEnd = NavDataFormat::PREFIX_SIZE + sizeof(NavDataHeader);
    if (length < headerEnd)
        return error = "The navigation data is shorter than its header.", nullptr;
    auto mesh = std::make_unique<Mesh>();
    NavDataHeader& h = mesh->header;
    std::memcpy(&h, data + NavDataFormat::PREFIX_SIZE, sizeof h);
    if (!CheckHeader(h, error))
        return nullptr;
    // Summed in 64 bits, so that a large tile count cannot wrap round to a small table end.
    const std::uint64_t tableEnd = headerEnd + static_cast<std::uint64_t>(h.tileCount) * sizeof(NavDataTile);
    if (tableEnd > length)
        return error = "The navigation data is shorter than its tile table.", nullptr;

    dtTileCacheParams cacheParams{};
    std::memcpy(cacheParams.orig, h.origin, sizeof h.origin);
    cacheParams.cs = h.cellSize;
    cacheParams.ch = h.cellHeight;
    cacheParams.width = cacheParams.height = h.tileSize;
    cacheParams.walkableHeight = h.walkableHeight;
    cacheParams.walkableRadius = h.walkableRadius;
    cacheParams.walkableClimb = h.walkableClimb;
    cacheParams.maxSimplificationError = h.maxSimplificationError;
    cacheParams.maxTiles = h.gridWidth * h.gridHeight * h.maxLayersPerTile;
    // The cache gets at least one obstacle slot, even when the header asks for 0.
    cacheParams.maxObstacles = std::max(h.maxObstacles, 1);
    if (dtStatusFailed(mesh->cache.init(&cacheParams, &mesh->allocator, &mesh->compressor, &mesh->process)))
        return error = "The navigation data's tile cache could not be made.", nullptr;

    dtNavMeshParams meshParams{};
    std::memcpy(meshParams.orig, h.origin, sizeof h.origin);
    // A tile's side in world units: 48 cells of 0.25 make 12. It must agree with the cache's cell
    // size and tile size, or the built tiles would not line up with the grid.
    meshParams.tileWidth = meshParams.tileHeight = static_cast<float>(h.tileSize) * h.cellSize;
    meshParams.maxTiles = cacheParams.maxTiles;
    meshParams.maxPolys = h.maxPolysPerTile;
    // A 32-bit polygon reference holds the tile, the polygon and at least 10 bits of salt. With
    // 16384 polygons a tile (14 bits), 8 bits remain for tiles, so more than 256 of them fail
    // here.
    if (!mesh->navMesh || dtStatusFailed(mesh->navMesh->init(&meshParams)))
        return error = "The navigation data asks for more tiles and polygons than a mesh can hold.", nullptr;

    for (int i = 0; i < h.tileCount; ++i) {
        NavDataTile tile;
        // Copied out because the table may start at an address that does not suit the struct's
        // alignment.
        std::memcpy(&tile, data + headerEnd + static_cast<std::uint64_t>(i) * sizeof tile, sizeof tile);
        // A tile may not overlap the header or the table. The sum is taken in 64 bits, so an
        // offset near the 32-bit limit cannot wrap and pass.
        if (tile.offset < tableEnd || static_cast<std::uint64_t>(tile.offset) + tile.size > length)
            return error = "A navigation tile lies outside the data.", nullptr;
        // The cache takes over this copy and frees it with dtFree, so it must come from dtAlloc.
        // CheckLayer also edits the connections, which leaves the caller's data untouched.
        auto* bytes = static_cast<std::uint8_t*>(dtAlloc(std::max<std::uint32_t>(tile.size, 1), DT_ALLOC_PERM));
        std::memcpy(bytes, data + tile.offset, tile.size);
        if (!CheckLayer(h, bytes, tile.size, error)) {
            dtFree(bytes);
            return nullptr;
        }
        // Only a successful call passes ownership of the bytes to the cache. After a failure, such
        // as a second layer at the same place, they are still to be freed here.
        if (dtStatusFailed(
                mesh->cache.addTile(bytes, static_cast<int>(tile.size), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(bytes);
            return error = "A navigation tile appears twice.", nullptr;
        }
    }
    // Polygons are made only once all layers are in the cache. A grid position without a layer
    // builds nothing and does not count as a failure.
    for (int z = 0; z < h.gridHeight; ++z)
        for (int x = 0; x < h.gridWidth; ++x)
            if (dtStatusFailed(mesh->cache.buildNavMeshTilesAt(x, z, mesh->navMesh.get())))
                return error = "A navigation tile could not be built.", nullptr;
    if (!mesh->query || dtStatusFailed(mesh->query->init(mesh->navMesh.get(), MAX_NODES)))
        return error = "The navigation query could not be made.", nullptr;
    return mesh;
}

// Queries.

dtQueryFilter FilterFor(int flags, bool openRoad = false) {
    dtQueryFilter filter;
    // A polygon passes when it shares a bit with `flags`, so 0 finds nothing. Only the low 16 bits
    // of `flags` count.
    filter.setIncludeFlags(static_cast<unsigned short>(flags));
    filter.setExcludeFlags(0);
    // Ground costs its distance, which the search's estimate of the way left never exceeds: the path found is the
    // shortest. Only an open road costs less, and may then be left a little early.
    filter.setAreaCost(NavDataFormat::GROUND, 1);
    // Five units of water weigh as much as 50 of ground, so the search prefers a way round over
    // ground that is shorter than that.
    filter.setAreaCost(NavDataFormat::WATER, 10);
    filter.setAreaCost(NavDataFormat::ROAD, openRoad ? 0.5f : 1);
    filter.setAreaCost(NavDataFormat::DOOR, 1);
    filter.setAreaCost(NavDataFormat::GRASS, 2);
    filter.setAreaCost(NavDataFormat::JUMP, 1.5f);
    return filter;
}

/// Whether `point` lies near enough the mesh to be looked for on it: the search visits every tile position around a
/// point, so one far off would take forever.
bool NearTheMesh(const Mesh& mesh, const float* point) {
    const NavDataHeader& h = mesh.header;
    // CheckHeader has bounded the grid and the tile size, so these products are small enough for
    // int.
    const float width = static_cast<float>(h.gridWidth * h.tileSize) * h.cellSize;
    const float depth = static_cast<float>(h.gridHeight * h.tileSize) * h.cellSize;
    // Allows one mesh width beyond either side: with the origin at 0 and a width of 100, x may run
    // from -100 to 200. The same holds for z with the depth.
    return Finite(point, 3) && point[0] >= h.origin[0] - width && point[0] <= h.origin[0] + 2 * width &&
           point[2] >= h.origin[2] - depth && point[2] <= h.origin[2] + 2 * depth && std::abs(point[1]) < 1e7f;
}

/// The polygon nearest `point` within the pick extents, or 0; `nearest` gets the point on it.
dtPolyRef Nearest(Library& library, const float* point, const dtQueryFilter& filter, float* nearest) {
    // A result other than 0 proves that a mesh is loaded and `point` is not null. The callers rely
    // on that and test only the reference.
    if (!library.mesh || !point || !NearTheMesh(*library.mesh, point))
        return 0;
    // Stays 0 when no polygon in the box passes the filter. `nearest` is then not written, so
    // callers must look at the reference first.
    dtPolyRef ref = 0;
    library.mesh->query->findNearestPoly(point, library.extents, &filter, &ref, nearest);
    return ref;
}

// Copies an answer from scratch space into a pooled buffer that belongs to the caller until
// ClearIntPtr. `count` is in floats and at most MAX_CORNERS * 3.
float* Hand(Library& library, const float* values, int count) {
    float* buffer = library.buffers.Take();
    std::memcpy(buffer, values, static_cast<std::size_t>(count) * sizeof(float));
    return buffer;
}

/// The height of the ground under `point` from the cells of the polygon's layer, which are finer than its outline:
/// between the middles of the cells around it, each cell taken at the middle of its height step.
bool LayerHeight(Mesh& mesh, dtPolyRef ref, const float* point, float& height) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.navMesh->getTileAndPolyByRef(ref, &tile, &poly)))
        return false;
    // A mesh tile keeps the position and layer number of the cache layer it was built from, which
    // leads back to the cells.
    const dtCompressedTile* cell = mesh.cache.getTileAt(tile->header->x, tile->header->y, tile->header->layer);
    if (!cell || !cell->header)
        return false;
    const dtTileCacheLayerHeader& layer = *cell->header;
    const int w = layer.width, d = layer.height;
    // The heights are the first plane of the stored layer. They can be read in place only because
    // PlainCompressor stores bytes unchanged; a real compressor would need a decompression step
    // here.
    const std::uint8_t* heights = cell->compressed;
    const float cs = mesh.header.cellSize, ch = mesh.header.cellHeight;
    // A cell's middle lies half a cell from its edge. A point 3.7 cells along gives 3.2, so cell 3
    // counts for 0.8 and cell 4 for 0.2.
    const float fx = (point[0] - layer.bmin[0]) / cs - 0.5f, fz = (point[2] - layer.bmin[2]) / cs - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), z0 = static_cast<int>(std::floor(fz));
    const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
    float sum = 0, weights = 0;
    for (int dz = 0; dz < 2; ++dz)
        for (int dx = 0; dx < 2; ++dx) {
            // At the tile's rim the missing neighbour is replaced by the rim cell itself.
            const int x = std::clamp(x0 + dx, 0, w - 1), z = std::clamp(z0 + dz, 0, d - 1);
            const std::uint8_t h = heights[z * w + x];
            // 0xff marks a cell without ground. It is left out, and the division by the remaining
            // weights below keeps it from pulling the height down.
            if (h == 0xff)
                continue;
            const float weight = (dx ? tx : 1 - tx) * (dz ? tz : 1 - tz);
            // With a step of 0.2 and the layer's bottom at 0, a stored height of 5 gives 4.5 * 0.2
            // = 0.9.
            sum += weight * (layer.bmin[1] + (static_cast<float>(h) - 0.5f) * ch);
            weights += weight;
        }
    // No ground around the point, or only cells that carry no weight: GetPolyHeight then turns to
    // the polygon.
    if (!(weights > 1e-6f))
        return false;
    height = sum / weights;
    return true;
}

/// An obstacle must stand within the mesh and be no larger than it: the tile cache visits every tile position under
/// an obstacle's box, even those that hold no tile.
bool FitsTheMesh(const Mesh& mesh, const float* center, float halfX, float halfZ) {
    const NavDataHeader& h = mesh.header;
    const float width = static_cast<float>(h.gridWidth * h.tileSize) * h.cellSize;
    const float depth = static_cast<float>(h.gridHeight * h.tileSize) * h.cellSize;
    return halfX <= width && halfZ <= depth && center[0] >= h.origin[0] - width &&
           center[0] <= h.origin[0] + 2 * width && center[2] >= h.origin[2] - depth &&
           center[2] <= h.origin[2] + 2 * depth;
}

struct Obstacles {
    static bool Contains(const dtTileCacheObstacle& obstacle, const float* p) {
        switch (obstacle.type) {
            case DT_OBSTACLE_CYLINDER: {
                const dtObstacleCylinder& c = obstacle.cylinder;
                const float dx = p[0] - c.pos[0], dz = p[2] - c.pos[2];
                // The position is the middle of the cylinder's base, so the height counts upwards
                // from it.
                return dx * dx + dz * dz <= c.radius * c.radius && p[1] >= c.pos[1] && p[1] <= c.pos[1] + c.height;
            }
            case DT_OBSTACLE_BOX: {
                const dtObstacleBox& b = obstacle.box;
                return p[0] >= b.bmin[0] && p[0] <= b.bmax[0] && p[1] >= b.bmin[1] && p[1] <= b.bmax[1] &&
                       p[2] >= b.bmin[2] && p[2] <= b.bmax[2];
            }
            default: {
                // As the tile cache turns it: rotAux holds -sin(a) / 2 and cos(a) / 2.
                const dtObstacleOrientedBox& b = obstacle.orientedBox;
                // Doubling the offset makes up for the halves in rotAux. Unturned, rotAux is (0,
                // 0.5): a point 3 units along x gives px = 6 and x = 3.
                const float px = 2 * (p[0] - b.center[0]), pz = 2 * (p[2] - b.center[2]);
                const float x = b.rotAux[1] * px + b.rotAux[0] * pz, z = b.rotAux[1] * pz - b.rotAux[0] * px;
                return std::abs(x) <= b.halfExtents[0] && std::abs(z) <= b.halfExtents[2] &&
                       std::abs(p[1] - b.center[1]) <= b.halfExtents[1];
            }
        }
    }
};

}  // namespace

extern "C" {

PathFindingBool RegisterDebugCallback(PathFindingDebugCallback callback) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    // Null turns the reports off.
    library.callback = callback;
    return 1;
}

PathFindingBool LoadNavData(const std::uint8_t* data) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    // The old mesh goes before the new data is looked at, with its obstacles. After a failed load
    // nothing is loaded, and queries return 0.
    library.mesh.reset();
    if (!data) {
        library.Report("No navigation data was given.");
        return 0;
    }
    std::string error;
    library.mesh = Load(data, error);
    if (!library.mesh) {
        library.Report(error);
        return 0;
    }
    return 1;
}

void UnLoadNavData() {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    // The obstacles go with the mesh. Buffers that callers hold belong to the pool and stay valid.
    library.mesh.reset();
}

PathFindingBool FindNavPath(const float* start, const float* end, int flags, float** outarr, int* len,
                            PathFindingBool isOpenRoad) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    // Outputs are cleared before the first return, so after a failure the caller finds null and 0
    // instead of old values.
    if (outarr)
        *outarr = nullptr;
    if (len)
        *len = 0;
    const dtQueryFilter filter = FilterFor(flags, isOpenRoad != 0);
    float from[3], to[3];
    const dtPolyRef startRef = Nearest(library, start, filter, from);
    const dtPolyRef endRef = Nearest(library, end, filter, to);
    if (!startRef || !endRef || !outarr || !len)
        return 0;
    dtNavMeshQuery& query = *library.mesh->query;
    int count = 0;
    const dtStatus status = query.findPath(startRef, endRef, from, to, &filter, library.polys, &count, MAX_POLYS);
    // A path that stops short of the goal still counts as success; only an empty one fails.
    if (count == 0)
        return 0;
    if (dtStatusDetail(status, DT_OUT_OF_NODES) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL))
        library.Report("A path was cut short: the mesh has more polygons than one search can visit or keep.");
    // The goal was not reached. The end moves to the point of the last polygon that is closest to
    // the wished end, so the corners stop where the path does.
    if (library.polys[count - 1] != endRef)
        query.closestPointOnPoly(library.polys[count - 1], end, to, nullptr);
    // The length handed out is in floats, not points: 4 corners give 12.
    int corners = 0;
    query.findStraightPath(from, to, library.polys, count, library.corners, nullptr, nullptr, &corners, MAX_CORNERS);
    *outarr = Hand(library, library.corners, corners * 3);
    *len = corners * 3;
    return 1;
}

// Takes back a buffer that a query handed out. Null is ignored; an unknown pointer, or one already
// given back, is reported and left alone.
void ClearIntPtr(void* pointer) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    if (pointer && !library.buffers.Give(pointer))
        library.Report("A pointer that the navigation library did not hand out was given back.");
}

PathFindingBool Raycast(const float* start, const float* end, int flags, float** outarr, float** normalDir) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    if (outarr)
        *outarr = nullptr;
    if (normalDir)
        *normalDir = nullptr;
    const dtQueryFilter filter = FilterFor(flags);
    float on[3];
    const dtPolyRef startRef = Nearest(library, start, filter, on);
    // The end is only a direction here, never looked for on the mesh: a ray may reach far beyond its edge.
    if (!startRef || !end || !Finite(end, 3) || std::abs(end[0]) > 1e7f || std::abs(end[1]) > 1e7f ||
        std::abs(end[2]) > 1e7f)
        return 0;
    float t = 0, normal[3] = {0, 0, 0};
    int count = 0;
    // The ray runs from `start` itself, not from the snapped point. `startRef` only tells Detour
    // in which polygon to begin.
    library.mesh->query->raycast(startRef, start, end, &filter, &t, normal, library.polys, &count, MAX_POLYS);
    // Detour sets this value when the ray meets no wall before the end, so a result of 1 means
    // that something was hit.
    if (t == FLT_MAX)
        return 0;
    float hit[3];
    // From 2 to 10 with t = 0.25 the hit is at 4. The height is interpolated along the ray too, so
    // it need not be that of the ground.
    for (int axis = 0; axis < 3; ++axis)
        hit[axis] = end[axis] == start[axis] ? start[axis] : start[axis] + t * (end[axis] - start[axis]);
    normal[1] = 0;
    if (outarr)
        *outarr = Hand(library, hit, 3);
    if (normalDir)
        *normalDir = Hand(library, normal, 3);
    return 1;
}

float GetPolyHeight(const float* point, int flags) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    const dtQueryFilter filter = FilterFor(flags);
    float nearest[3];
    const dtPolyRef ref = Nearest(library, point, filter, nearest);
    // 0 also stands for no ground found, which a caller cannot tell from ground at height 0.
    if (!ref)
        return 0;
    // The cells come first because they are finer. The polygon's own surface is the second choice,
    // and the nearest point the last.
    if (float height = 0; LayerHeight(*library.mesh, ref, point, height))
        return height;
    float height = 0;
    if (dtStatusSucceed(library.mesh->query->getPolyHeight(ref, point, &height)))
        return height;
    // Reached when the point is beside the polygon and not over it.
    return nearest[1];
}

PathFindingBool IsWalkable(const float* point, int flags, PathFindingBool isAbsolute) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    const dtQueryFilter filter = FilterFor(flags);
    float nearest[3];
    const dtPolyRef ref = Nearest(library, point, filter, nearest);
    if (!ref)
        return 0;
    // Without `isAbsolute`, a polygon somewhere in the pick box is enough, even if the point
    // itself is off the mesh.
    if (!isAbsolute)
        return 1;
    float on[3];
    bool over = false;
    library.mesh->query->closestPointOnPoly(ref, point, on, &over);
    // The point must be over the polygon and within the vertical extent. With the default of 4 and
    // ground at 10, a height of 13.5 passes and 14.5 does not.
    return over && std::abs(on[1] - point[1]) <= library.extents[1];
}

PathFindingBool IsPosInBlock(const float* point) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    if (!library.mesh || !point || !Finite(point, 3))
        return 0;
    const dtTileCache& cache = library.mesh->cache;
    // The count is that of the slots, used or not; the state test below skips the empty ones. It
    // also skips obstacles still waiting for UpdateObstacle and those being removed.
    for (int i = 0; i < cache.getObstacleCount(); ++i) {
        const dtTileCacheObstacle& obstacle = *cache.getObstacle(i);
        if (obstacle.state == DT_OBSTACLE_PROCESSED && Obstacles::Contains(obstacle, point))
            return 1;
    }
    return 0;
}

float SetPolyPickExtern(float x, float y, float z) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    // Written as negated comparisons so that a NaN is refused too. A refusal leaves all three
    // extents as they were, and the x extent in force is returned either way.
    if (!(x > 0) || !(y > 0) || !(z > 0) || x > MAX_EXTENT || y > MAX_EXTENT || z > MAX_EXTENT)
        library.Report("Pick extents must be above 0 and at most 100.");
    else
        library.extents[0] = x, library.extents[1] = y, library.extents[2] = z;
    return library.extents[0];
}

int AddCylinderObstacle(const float* position, float radius, float height) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    // One finite test covers both sizes, since both are above 0 and cannot cancel out.
    if (!library.mesh || !position || !Finite(position, 3) || !(radius > 0) || !(height > 0) ||
        !std::isfinite(radius + height) || !FitsTheMesh(*library.mesh, position, radius, radius))
        return library.Report("A cylinder obstacle needs a mesh, a place on it and a size within it."), 0;
    dtObstacleRef ref = 0;
    // This only queues the obstacle. It fails when the cache's request queue is full or no slot is
    // free.
    if (dtStatusFailed(library.mesh->cache.addObstacle(position, radius, height, &ref)))
        return library.Report("Too many obstacles wait or stand."), 0;
    // A reference with its top bit set comes out negative, so only 0 means failure.
    // RemoveObstacle's cast restores the same bits.
    return static_cast<int>(ref);
}

int AddBoxObstacle(const float* center, const float* halfExtents, float yRot) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    // A turned box reaches as far as its half diagonal, so that is what must fit: half sizes of 3
    // and 4 reach 5 at some angle.
    if (!library.mesh || !center || !halfExtents || !Finite(center, 3) || !Finite(halfExtents, 3) ||
        !std::isfinite(yRot) || !(halfExtents[0] > 0) || !(halfExtents[1] > 0) || !(halfExtents[2] > 0) ||
        !FitsTheMesh(*library.mesh, center, std::hypot(halfExtents[0], halfExtents[2]),
                     std::hypot(halfExtents[0], halfExtents[2])))
        return library.Report("A box obstacle needs a mesh, a place on it and a size within it."), 0;
    // The angle is given in degrees and passed on in radians: 90 becomes about -1.571.
    dtObstacleRef ref = 0;
    // The x axis is mirrored, which turns a rotation the other way.
    if (dtStatusFailed(library.mesh->cache.addBoxObstacle(center, halfExtents, -yRot * PI / 180, &ref)))
        return library.Report("Too many obstacles wait or stand."), 0;
    return static_cast<int>(ref);
}

PathFindingBool RemoveObstacle(int obstacleRef) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    const auto ref = static_cast<dtObstacleRef>(obstacleRef);
    // A reference carries a salt that changes when its slot is freed, so an old one does not
    // remove a newer obstacle in the same slot.
    if (!library.mesh || !ref || !library.mesh->cache.getObstacleByRef(ref))
        return 0;
    // Removal is queued as well: the ground opens again only after UpdateObstacle.
    return dtStatusSucceed(library.mesh->cache.removeObstacle(ref)) ? 1 : 0;
}

void UpdateObstacle() {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    if (!library.mesh)
        return;
    // Each round rebuilds a bounded number of tiles.
    for (int round = 0; round < 1024; ++round) {
        bool upToDate = false;
        if (dtStatusFailed(library.mesh->cache.update(0, library.mesh->navMesh.get(), &upToDate))) {
            library.Report("An obstacle could not be applied.");
            return;
        }
        // No request waits and no tile is left to rebuild. Work that 1024 rounds do not finish
        // stays queued for the next call.
        if (upToDate)
            return;
    }
}

void FindNearestPoly(const float* start, const float* /*end*/, int flags, int* nearRef, float** pt) {
    Library& library = TheLibrary();
    const std::lock_guard guard(library.lock);
    if (nearRef)
        *nearRef = 0;
    if (pt)
        *pt = nullptr;
    float nearest[3];
    const dtPolyRef ref = Nearest(library, start, FilterFor(flags), nearest);
    if (!ref)
        return;
    // The reference goes stale once its tile is rebuilt for an obstacle or another mesh is loaded.
    if (nearRef)
        *nearRef = static_cast<int>(ref);
    if (pt)
        *pt = Hand(library, nearest, 3);
}
}
