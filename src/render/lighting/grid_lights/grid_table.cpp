/*
 * Bins lights into a grid of cells and packs the result into a texture with two layers. The first
 * rows hold one texel for each block of 4 by 4 by 4 cells: either up to four lights that the whole
 * block shares, or a pointer to a run of texels further down, one for each cell. CreateGridTable
 * builds into a waiting texture, and UpdateGridTableNextParamsToCur later puts it in use. Texture,
 * grid parameters and light arrays have to change together, because the cells hold indices into
 * the arrays.
 */
#include "render/lighting/grid_lights/grid_table.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/text/format.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/graphics/pipeline/render_pipeline.h"
#include "runtime/graphics/resources/shader.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"

namespace velk {
namespace {

using GridTable = GridLightsMgr::GridTable;

constexpr const char* KEYWORD = "_GRID_LIGHT_TABLE";
constexpr float SWAP_DELAY = 0.06f;
// Colours follow a changing light in steps of this many seconds, while positions are redone for
// each camera served.
constexpr float COLOR_REFRESH = 1;
// Bounded by the pointer texel too: it keeps the row as row / 256 * 4 in one byte, which is at
// most 31 * 4 = 124 here, and row % 256 in another.
constexpr int MAX_ROWS = 8192;

const PropertyId& LightsTableId() {
    static const PropertyId id("_LightsTable");
    return id;
}

std::string Float3(Vector3 v) {
    return Format("float3({0}f, {1}f, {2}f)", v.x, v.y, v.z);
}

float Axis(Vector3 v, int axis) {
    return v[axis];
}

void SetAxis(Vector3& v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
}

/// Slot 0 to 3 is R, G, B, A: the four bytes in their order.
std::uint8_t& Channel(Color32& c, int slot) {
    // Access by slot, and the copy of whole rows into an RGBA32 texture, need four packed bytes
    // with alpha last. Another layout has to fail at compile time.
    static_assert(sizeof(Color32) == 4 && offsetof(Color32, a) == 3);
    return reinterpret_cast<std::uint8_t*>(&c)[slot];
}

/// Also false for a coordinate that is not a number.
bool Inside(Vector3 p, Vector3 min, Vector3 max) {
    for (int axis = 0; axis < 3; ++axis)
        if (!(Axis(p, axis) >= Axis(min, axis) && Axis(p, axis) <= Axis(max, axis)))
            return false;
    return true;
}

float Grey(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

/// The exact curve of the sRGB standard, channel by channel; alpha stays.
Color GammaToLinear(Color c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return {linear(c.r), linear(c.g), linear(c.b), c.a};
}

// The lower bound of 1 keeps a tiny range from dividing by almost nothing. With a pair of (0, 1),
// a range of 10 gives 1 / 100 = 0.01, and a range of 0.5 gives 1 instead of 4.
float AttenuationTerm(float range, Vector2 pair) {
    const float reach = range + pair.x;
    return pair.y / std::max(1.0f, reach * reach);
}

// The alpha channel is free for the attenuation term, so a light's colour and falloff travel in
// one vector.
Vector4 LightColor(const Light& light, float range, Vector2 pair) {
    const Color linear = GammaToLinear(light.color) * light.intensity;
    return {linear.r, linear.g, linear.b, AttenuationTerm(range, pair)};
}

}  // namespace

// The arrays get their full length once and keep it, whatever the number of lights;
// m_GridLightsCountCur tells how many entries count. The line list likewise has one entry for each
// row the table may ever have.
GridTable::GridTable()
    : m_AreaLimitMin(DefaultAreaLimitCenter - DefaultAreaLimitHalfSize),
      m_AreaLimitMax(DefaultAreaLimitCenter + DefaultAreaLimitHalfSize),
      m_BlockLightsDataBuffer0(GridBlockGridCount),
      m_GridTableLines(MAX_ROWS),
      m_GridLightsPosSaved(MaxLightsCount),
      m_GridLightsPos(MaxLightsCount),
      m_GridLightsColor(MaxLightsCount),
      m_GridLightsSpotDir(MaxLightsCount) {
    m_Lights.reserve(MaxLightsCount);
    m_BlockLightsIdxBuffer.reserve(MaxLightsCount);
    ResetGridTableBuffer();
}

GridTable::~GridTable() = default;

// The steps depend on each other: the box fixes the grid and the row width, the blocks fill the
// rows, and the texture copies them. A zero block count is the sign that no light was usable. The
// table in use stays as it is until the swap, but m_Lights already describes the new build.
void GridTable::CreateGridTable(std::span<const Ref<Light>> lights) {
    UpdateMapAndLightsData(lights);
    if (m_AreaTopGridCount[0] <= 0 || m_AreaTopGridCount[1] <= 0 || m_AreaTopGridCount[2] <= 0) {
        ClearGridTable();
        return;
    }
    UpdateTopLayerGridBlockLights();
    CreateGridTableTexture();
}

void GridTable::ClearGridTable() {
    m_Lights.clear();
    // Each reference is emptied before its texture is destroyed, so that no member is left
    // pointing at a dead one and CheckCurrentEnable turns false.
    for (Ref<Texture2D>* texture : {&m_GridTableTexCur, &m_GridTableTexNext})
        if (*texture)
            DestroyNow(std::exchange(*texture, {}));
    m_HasGridTableTexNext = false;
    // Must fall to zero along with m_Lights, because RefreshArrays indexes the list up to this
    // count.
    m_GridLightsCountCur = 0;
}

// Takes over the usable lights, lays the grid around them and sets each light's range of cells.
// Skipped lights leave no gap, so a light's index is its place in m_Lights, not in the list passed
// in.
void GridTable::UpdateMapAndLightsData(std::span<const Ref<Light>> lights) {
    m_Lights.clear();
    // The box starts inside out, so the first light sets both corners.
    Vector3 boxMin(1e8f, 1e8f, 1e8f), boxMax(-1e8f, -1e8f, -1e8f), sum;
    std::size_t next = 0;
    for (; next < lights.size() && m_Lights.size() < MaxLightsCount; ++next) {
        const Ref<Light>& light = lights[next];
        if (!light)
            continue;
        LightData data;
        data.light = light;
        data.pos = light->GetTransform()->Position();
        data.rotation = light->GetTransform()->Rotation();
        data.range = light->range;
        data.intensity = light->intensity * Grey(light->color);
        // Not-a-number counts as too long, so that it can't spread into the grid's box.
        if (!(data.range <= LightMaxAllowedRange)) {
            Log::Error(Format("Light range exceed area light max range: {0}, {1}", light->Name(), data.range));
            data.range = LightMaxAllowedRange;
        }
        if (!Inside(data.pos, m_AreaLimitMin, m_AreaLimitMax)) {
            Log::Error("Light position exceed area limit: " + light->Name() + ", " + data.pos.ToString());
            continue;
        }
        // The padded range is used for the box, the cell range and the distance test alike. If one
        // of them differed, cells that a light reaches could be left without it.
        const float reach = data.range + GridLightRangeAdd;
        data.rangeAddSQ = reach * reach;
        const Vector3 r(reach, reach, reach);
        boxMin = Vector3::Min(boxMin, data.pos - r);
        boxMax = Vector3::Max(boxMax, data.pos + r);
        sum += data.pos;
        m_Lights.push_back(std::move(data));
    }
    if (m_Lights.empty()) {
        m_AreaMin = {};
        m_AreaGridCount = m_AreaTopGridCount = {};
        return;
    }
    // A list that ends exactly at the limit is no error: next has then reached its size.
    if (m_Lights.size() == MaxLightsCount && next < lights.size())
        Log::Error("Map lights count exceed! ");

    const Vector3 mean = sum / static_cast<float>(m_Lights.size());
    const Vector3 size = boxMax - boxMin;
    // An axis that is too long is cut to its maximum around the mean position, without leaving the
    // box. With a maximum of 100 and a box from 0 to 300, a mean of 40 gives 0 to 100 and a mean
    // of 280 gives 200 to 300. Lights outside the cut stay in the list.
    if (size.x > MapAreaMaxSize.x || size.y > MapAreaMaxSize.y || size.z > MapAreaMaxSize.z) {
        Log::Error("Map light area exceed area limit, min: " + Float3(boxMin) + ", max: " + Float3(boxMax) +
                   ", avg: " + Float3(mean));
        for (int axis = 0; axis < 3; ++axis) {
            const float s = Axis(MapAreaMaxSize, axis);
            if (Axis(size, axis) <= s)
                continue;
            const float min = std::max(Axis(boxMin, axis), std::min(Axis(mean, axis) - s / 2, Axis(boxMax, axis) - s));
            SetAxis(boxMin, axis, min);
            SetAxis(boxMax, axis, std::min(Axis(boxMax, axis), min + s));
        }
    }

    for (int axis = 0; axis < 3; ++axis) {
        const float origin =
            static_cast<float>(Math::FloorToInt((Axis(boxMin, axis) - Grid2Size) * GridSizeInv)) * GridSize;
        // Counted from the origin already rounded down, so the rounding there can't cost a cell at
        // the far end.
        const int cells = Math::CeilToInt((Axis(boxMax, axis) + Grid2Size - origin) * GridSizeInv);
        // Whole blocks only: 10 cells need (10 + 3) / 4 = 3 blocks, which makes the axis 12 cells
        // long.
        const int blocks = (cells + BlockSize - 1) / BlockSize;
        m_AreaTopGridCount[axis] = blocks;
        m_AreaGridCount[axis] = blocks * BlockSize;
        SetAxis(m_AreaMin, axis, origin - static_cast<float>((m_AreaGridCount[axis] - cells) / 2));
    }

    // Only lights whose ranges reach less than nothing give an empty box; the caller clears the table.
    if (m_AreaTopGridCount[0] <= 0 || m_AreaTopGridCount[1] <= 0 || m_AreaTopGridCount[2] <= 0)
        return;
    const auto [tx, ty, tz] = m_AreaTopGridCount;
    // One row for each layer of blocks in y, with the x and z blocks of that layer side by side.
    int width = tx * tz;
    if (width < MinGridTableWidth) {
        width = MinGridTableWidth;
    } else if (width > MaxGridTableWidth) {
        Log::Error("Grid table width exceed max allowed width! " + Format("int3({0}, {1}, {2})", tx, ty, tz));
        width = MaxGridTableWidth;
    } else {
        // Rounded up to a multiple of a block's texels, so that the rows below the top layer
        // divide into whole blocks.
        width = (width + GridBlockGridCount - 1) / GridBlockGridCount * GridBlockGridCount;
    }
    m_GridTableSize = {width, ty};
    // Stands past the end of the last top row, so that the first block asked for opens a new row
    // instead of landing among the top texels.
    m_GridTableLast = {width, ty - 1};
    // Has to come before any block is reserved, as the top layer owns the first rows; it needs the
    // size set above.
    AllocGridTableTopLayer();

    const Vector3 originCells = m_AreaMin * GridSizeInv;
    for (LightData& light : m_Lights) {
        // Everything here is in cells, counted from the corner of the grid. A light at 5.5 with a
        // reach of 2.2 spans 3.3 to 7.7 and gets columns 3 to 8.
        const float reach = (light.range + GridLightRangeAdd) * GridSizeInv;
        for (int axis = 0; axis < 3; ++axis) {
            const float p = Axis(light.pos, axis) * GridSizeInv - Axis(originCells, axis);
            const int last = m_AreaGridCount[axis] - 1;
            // A light wholly outside a cut box ends up on the border cells; the distance test
            // later keeps it out of them.
            light.gridMin[axis] = std::clamp(Math::FloorToInt(p - reach), 0, last);
            light.gridMax[axis] = std::clamp(Math::CeilToInt(p + reach), 0, last);
        }
    }
}

// Marks for each block the lights whose cell range touches it, one bit for each light. This is a
// coarse choice by box, so a marked light may still reach no cell of the block. The span returned
// views a member buffer and holds until the next call.
std::span<GridTable::GridLightsFlags> GridTable::UpdateTopLayerGridLightsFlags() {
    const auto [tx, ty, tz] = m_AreaTopGridCount;
    const auto count = static_cast<std::size_t>(tx) * static_cast<std::size_t>(ty) * static_cast<std::size_t>(tz);
    // The buffer grows but never shrinks; the span covers just the blocks of this grid, and those
    // are cleared below.
    if (m_TopLayerGridLights.size() < count)
        m_TopLayerGridLights.resize(count);
    const std::span<GridLightsFlags> flags(m_TopLayerGridLights.data(), count);
    for (GridLightsFlags& block : flags)
        block.Reset();
    for (int i = 0; i < static_cast<int>(m_Lights.size()); ++i) {
        const LightData& light = m_Lights[static_cast<std::size_t>(i)];
        Int3 lo, hi;
        for (int axis = 0; axis < 3; ++axis) {
            // From cells to blocks: columns 3 to 8 touch blocks 0 to 2.
            lo[axis] = std::clamp(light.gridMin[axis] / BlockSize, 0, m_AreaTopGridCount[axis] - 1);
            hi[axis] = std::clamp(light.gridMax[axis] / BlockSize, 0, m_AreaTopGridCount[axis] - 1);
        }
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z)
                for (int x = lo[0]; x <= hi[0]; ++x)
                    flags[static_cast<std::size_t>(x + tx * z + tx * tz * y)].SetIdx(i);
    }
    return flags;
}

// Writes one texel for each block into the top rows and appends the cells of those blocks that
// need their own. The block index x + tx * z + tx * tz * y must match the one used when the flags
// were set.
void GridTable::UpdateTopLayerGridBlockLights() {
    const std::span<GridLightsFlags> flags = UpdateTopLayerGridLightsFlags();
    const auto [tx, ty, tz] = m_AreaTopGridCount;
    const int width = m_GridTableSize[0];
    // Carried from block to block: space reserved for one that turned out uniform serves the next
    // that has lights.
    BlockReservation reservation;
    for (int y = 0; y < ty; ++y) {
        for (int z = 0; z < tz; ++z)
            for (int x = 0; x < tx; ++x) {
                const Color32 texel = UpdateTopLayerOneGridBlockLights(
                    x * BlockSize, y * BlockSize, z * BlockSize,
                    flags[static_cast<std::size_t>(x + tx * z + tx * tz * y)], reservation);
                // Looked up each time: a block may have opened a new chunk meanwhile.
                BufferAt(ConvertGridTableBufPtrToInt2(m_GridTableLines[static_cast<std::size_t>(y)]))[x + z * tx] =
                    texel;
            }
        // Nothing points past the blocks; zeroed so that the same lights always give the same bytes.
        Color32* row = BufferAt(ConvertGridTableBufPtrToInt2(m_GridTableLines[static_cast<std::size_t>(y)]));
        std::fill(row + tx * tz, row + width, Color32{});
    }
    // The last reservation was never filled with cells that a pointer refers to, so its place is
    // given back.
    if (reservation.held)
        ReleaseLastGridTableBlock();
}

// Returns the block's top texel: zero without lights, the shared lights if all its cells agree,
// otherwise a pointer to its cells. A uniform block thus takes no space below the top layer.
Color32 GridTable::UpdateTopLayerOneGridBlockLights(int startX, int startY, int startZ, const GridLightsFlags& flags,
                                                    BlockReservation& reservation) {
    m_BlockLightsIdxBuffer.clear();
    // Clearing the lowest set bit each round lists the lights in rising order; bit 3 of word 1 is
    // light 64 + 3 = 67.
    for (int word = 0; word < 4; ++word)
        for (std::uint64_t bits = flags.f[static_cast<std::size_t>(word)]; bits; bits &= bits - 1)
            m_BlockLightsIdxBuffer.push_back(word * 64 + std::countr_zero(bits));
    if (m_BlockLightsIdxBuffer.empty())
        return {};
    if (!reservation.held) {
        reservation.tablePos = AllocGridTableBlock();
        reservation.bufferPos = GridTableIdxToBufferIdx(reservation.tablePos);
        reservation.held = true;
    }
    const int count = UpdateLightsBufferOfGridBlockLastLayer(m_BlockLightsIdxBuffer, startX, startY, startZ);
    Color32 shared;
    // The reservation stays held here, and the next block overwrites the cells just written.
    if (UpdateGridBlockLights(reservation.bufferPos, count, shared))
        return AdjustColor32ForNotLastLayer(shared);
    // The pointer about to be returned now owns the space, so the next block has to reserve its
    // own.
    reservation.held = false;
    return GridTableIdxToBufferIdxToColor32(reservation.tablePos);
}

// Prepares for each light what the cell loop needs: the columns it may reach on each axis and its
// squared distance to each of the four columns. With the axes apart, 12 distances serve all 64
// cells. Returns how many entries are filled, in the order of the indices.
int GridTable::UpdateLightsBufferOfGridBlockLastLayer(std::span<const int> lightIndices, int startX, int startY,
                                                      int startZ) {
    const Int3 start{startX, startY, startZ};
    // Grown in bigger steps than needed, so that a slowly rising number of lights doesn't resize
    // it for each block.
    if (m_BlockLightsDataBuffer0.size() < lightIndices.size())
        m_BlockLightsDataBuffer0.resize(std::max<std::size_t>(64, 2 * lightIndices.size()));
    float firsts[3];
    for (int axis = 0; axis < 3; ++axis)
        firsts[axis] = Axis(m_AreaMin, axis) + static_cast<float>(GridSize * start[axis]);
#if defined(__SSE2__)
    const __m128 columns = _mm_setr_ps(0, GridSize, 2 * GridSize, 3 * GridSize);
    const __m128 size = _mm_set1_ps(GridSize);
    __m128 columnMins[3];
    for (int axis = 0; axis < 3; ++axis)
        columnMins[axis] = _mm_add_ps(_mm_set1_ps(firsts[axis]), columns);
#endif
    int count = 0;
    for (const int index : lightIndices) {
        const LightData& light = m_Lights[static_cast<std::size_t>(index)];
        lightGridsBuffer& entry = m_BlockLightsDataBuffer0[static_cast<std::size_t>(count)];
        unsigned masks = 0;
        bool reaches = true;
        for (int axis = 0; axis < 3; ++axis) {
            // The block's columns from lo to hi, as bits.
            const int from = std::max(light.gridMin[axis] - start[axis], 0);
            const int to = std::min(light.gridMax[axis] - start[axis], BlockSize - 1);
            if (from > to) {
                reaches = false;
                break;
            }
            // Four bits for each axis: x in bits 0 to 3, y in 4 to 7, z in 8 to 11. Columns 1 to 2
            // give (2 << 2) - (1 << 1) = 6, binary 0110.
            masks |= ((2u << to) - (1u << from)) << (axis * 4);
        }
        // The count hasn't moved yet, so the next light takes this entry. The block and cell
        // ranges are clamped apart, hence the test for an empty overlap.
        if (!reaches)
            continue;
        entry.idx = static_cast<std::uint8_t>(index);
        entry.rangeAddSQ = light.rangeAddSQ;
        entry.b = static_cast<std::uint16_t>(masks);
        std::array<float, 4>* distances[] = {&entry.disSQX, &entry.disSQY, &entry.disSQZ};
        // The distance is to the nearest point of the column and zero inside it. For a column from
        // 8 to 16, a light at 20 gives 4 * 4 = 16 and one at 10 gives 0.
        for (int axis = 0; axis < 3; ++axis) {
            const float p = Axis(light.pos, axis);
#if defined(__SSE2__)
            // The four columns at once, each summed as the one-axis distance sums it.
            const __m128 at = _mm_set1_ps(p);
            const __m128 d = _mm_max_ps(
                _mm_max_ps(_mm_sub_ps(columnMins[axis], at), _mm_sub_ps(at, _mm_add_ps(columnMins[axis], size))),
                _mm_setzero_ps());
            _mm_storeu_ps(distances[axis]->data(), _mm_mul_ps(d, d));
#else
            for (int c = 0; c < BlockSize; ++c)
                (*distances[axis])[static_cast<std::size_t>(c)] =
                    CalculatePosToGridDis2(p, firsts[axis] + static_cast<float>(GridSize * c), GridSize);
#endif
        }
        ++count;
    }
    return count;
}

// Fills the 64 cells and copies them to the reserved place. Returns true when all are the same,
// with that value in shared; the caller then doesn't keep the place. While a cell has at most four
// lights, lInten holds their squared distances; once a fifth comes it holds intensities.
bool GridTable::UpdateGridBlockLights(Int2 bufferPos, int count, Color32& shared) {
    BlockCells& cells = m_BlockCells;
    cells.l.fill({});
    cells.count.fill(0);
    cells.exceeded = 0;
    // Light by light over the cells that its columns reach: each cell still meets its lights in index order.
    for (const lightGridsBuffer& entry : std::span(m_BlockLightsDataBuffer0.data(), static_cast<std::size_t>(count))) {
#if defined(__SSE2__)
        const __m128 alongX = _mm_loadu_ps(entry.disSQX.data());
        const __m128 range = _mm_set1_ps(entry.rangeAddSQ);
#endif
        // Each loop visits only the set bits: y = 0110 runs for b = 1 and b = 2.
        for (unsigned ys = entry.b >> 4 & 0xF; ys; ys &= ys - 1) {
            const int b = std::countr_zero(ys);
            for (unsigned zs = entry.b >> 8 & 0xF; zs; zs &= zs - 1) {
                const int c = std::countr_zero(zs);
                const float disSQYZ =
                    entry.disSQY[static_cast<std::size_t>(b)] + entry.disSQZ[static_cast<std::size_t>(c)];
                // A row of four cells at once: the x distance plus the rest, and which of them the light reaches.
#if defined(__SSE2__)
                const __m128 row = _mm_add_ps(alongX, _mm_set1_ps(disSQYZ));
                // The comparison is strict, so a light exactly at its padded range is out. The
                // mask from the cell range still applies, so both tests must pass.
                unsigned xs = static_cast<unsigned>(_mm_movemask_ps(_mm_cmplt_ps(row, range))) & entry.b & 0xF;
                if (!xs)
                    continue;
                alignas(16) float disSQ[4];
                _mm_store_ps(disSQ, row);
#else
                float disSQ[4];
                unsigned xs = 0;
                for (int a = 0; a < 4; ++a) {
                    disSQ[a] = entry.disSQX[static_cast<std::size_t>(a)] + disSQYZ;
                    xs |= static_cast<unsigned>(disSQ[a] < entry.rangeAddSQ) << a;
                }
                xs &= entry.b & 0xF;
#endif
                for (; xs; xs &= xs - 1) {
                    const int a = std::countr_zero(xs);
                    const auto at = static_cast<std::size_t>(a + 4 * c + 16 * b);
                    // The common case, a cell with a free slot, is filled here; a full one ranks its lights.
                    if (const std::uint8_t slot = cells.count[at]; slot < 4) {
                        // Stored as index + 1, because 0 marks an empty slot.
                        Channel(cells.l[at], slot) = static_cast<std::uint8_t>(entry.idx + 1);
                        cells.lInten[at][slot] = disSQ[a];
                        cells.count[at] = static_cast<std::uint8_t>(slot + 1);
                    } else {
                        AddLightToGrid(static_cast<int>(at), entry.idx, disSQ[a]);
                    }
                }
            }
        }
    }
    // Copied before the cells are compared; for a uniform block the copy is simply written over or
    // given back later.
    std::memcpy(BufferAt(bufferPos), cells.l.data(), sizeof(cells.l));
    const std::uint32_t first = Color32ToUInt(cells.l[0]);
    // Collects the bits in which a cell differs from the first, so it stays zero only if all 64
    // are equal. The same lights in another slot order count as different.
    std::uint32_t differs = 0;
    for (const Color32 cell : cells.l)
        differs |= Color32ToUInt(cell) ^ first;
    shared = cells.l[0];
    return differs == 0;
}

// Takes in a light for one cell. UpdateGridBlockLights fills free slots itself and comes here once
// the cell is full.
void GridTable::AddLightToGrid(int cellIndex, int lightIndex, float disSQ) {
    const auto at = static_cast<std::size_t>(cellIndex);
    BlockCells& cells = m_BlockCells;
    if (cells.count[at] < 4) {
        Channel(cells.l[at], cells.count[at]) = static_cast<std::uint8_t>(lightIndex + 1);
        cells.lInten[at][cells.count[at]++] = disSQ;
        return;
    }
    // Rare: more than four lights reach the cell, which then ranks them by intensity.
    LastLayerGridBuffer cell{4, cells.l[at], cells.lInten[at], (cells.exceeded >> at & 1) != 0};
    // The four stored distances are turned into intensities once, at the fifth light. The bit in
    // exceeded remembers it; a second conversion would treat intensities as distances.
    if (!cell.bExceed) {
        CalculateAllRefIntensity(cell);
        cell.bExceed = true;
        cells.exceeded |= std::uint64_t{1} << at;
    }
    ReplaceLightInGrid(cell, lightIndex, disSQ);
    cells.l[at] = cell.l;
    cells.lInten[at] = cell.lInten;
}

// Overwrites each distance with the intensity worked out from it. All four slots must be filled,
// as an empty one would give index -1.
void GridTable::CalculateAllRefIntensity(LastLayerGridBuffer& cell) const {
    for (int slot = 0; slot < 4; ++slot) {
        const int index = Channel(cell.l, slot) - 1;
        float& value = cell.lInten[static_cast<std::size_t>(slot)];
        value = CalculateRefIntensity(value, m_Lights[static_cast<std::size_t>(index)].intensity);
    }
}

// Puts the light in place of the weakest of the four, if it is stronger. For 5, 2, 2, 7 the
// weakest is slot 1: a new light of 3 takes it, while one of 2 is dropped, so on a tie the light
// already there stays.
void GridTable::ReplaceLightInGrid(LastLayerGridBuffer& cell, int lightIndex, float disSQ) const {
    const float value = CalculateRefIntensity(disSQ, m_Lights[static_cast<std::size_t>(lightIndex)].intensity);
    const auto& v = cell.lInten;
    std::size_t smallest = v[1] <= v[0] ? 1 : 0;
    for (std::size_t slot = 2; slot < 4; ++slot)
        if (v[slot] < v[smallest])
            smallest = slot;
    if (value > v[smallest]) {
        Channel(cell.l, static_cast<int>(smallest)) = static_cast<std::uint8_t>(lightIndex + 1);
        cell.lInten[smallest] = value;
    }
}

// Moves the finished rows into the waiting texture. After a swap that is the one formerly in use,
// so two textures take turns and are only resized when the grid's size changes.
void GridTable::CreateGridTableTexture() {
    const auto [width, height] = m_GridTableSize;
    Ref<Texture2D>& texture = m_GridTableTexNext;
    if (!texture) {
        texture = MakeRef<Texture2D>(width, height, TextureFormat::RGBA32, false);
        texture->SetName("GridLightsTable");
        // The texels are indices and pointers, and blending neighbours would give numbers that
        // mean nothing.
        texture->filterMode = FilterMode::Point;
    } else if (texture->Width() != width || texture->Height() != height) {
        texture->Reinitialize(width, height);
    }
    const std::span<std::uint8_t> bytes = texture->RawDataToWrite();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Color32);
    int runStart = 0;
    Int2 runPos = ConvertGridTableBufPtrToInt2(m_GridTableLines[0]);
    // Rows that follow each other in one chunk are copied in one go; a run ends where the next row
    // lies in another chunk.
    const auto copyRun = [&](int end) {
        std::memcpy(bytes.data() + static_cast<std::size_t>(runStart) * rowBytes, BufferAt(runPos),
                    static_cast<std::size_t>(end - runStart) * rowBytes);
    };
    if (runPos[0] != 0)
        Log::Error("CreateGridTableTexture buffer idx error2!");
    for (int row = 1; row < height; ++row) {
        const Int2 pos = ConvertGridTableBufPtrToInt2(m_GridTableLines[static_cast<std::size_t>(row)]);
        const Int2 previous = ConvertGridTableBufPtrToInt2(m_GridTableLines[static_cast<std::size_t>(row - 1)]);
        if (pos[1] == runPos[1]) {
            if (pos[0] != previous[0] + width)
                Log::Error("CreateGridTableTexture buffer idx error1!");
            continue;
        }
        if (pos[0] != 0)
            Log::Error("CreateGridTableTexture buffer idx error2!");
        copyRun(row);
        runStart = row;
        runPos = pos;
    }
    // The loop copies a run only when the next one begins, so the last run is still due.
    copyRun(height);
    texture->Apply();
    m_HasGridTableTexNext = true;
    m_GridTableTexLastUpdateTime = Time::RealTime();
}

// Looks like a full chunk before the first, so the next line requested opens chunk 0 at offset 0.
// The chunks themselves stay allocated and are filled again.
void GridTable::ResetGridTableBuffer() {
    m_GridTableBufferLast = {GridTableBufferMemSize, -1};
}

// Hands out the next row-wide piece of the buffer as offset and chunk. A line never straddles two
// chunks: if a chunk held 1000 texels, lines of 256 would start at 0, 256 and 512, and the fourth
// would open the next chunk.
GridTable::Int2 GridTable::AllocGridTableLine() {
    const int width = m_GridTableSize[0];
    auto& [offset, chunk] = m_GridTableBufferLast;
    offset += width;
    if (offset > GridTableBufferMemSize - width) {
        offset = 0;
        ++chunk;
        if (chunk >= static_cast<int>(m_GridTableBuffer.size()))
            m_GridTableBuffer.emplace_back(static_cast<std::size_t>(GridTableBufferMemSize));
    }
    return m_GridTableBufferLast;
}

void GridTable::ReleaseLastGridTableLine() {
    const int width = m_GridTableSize[0];
    auto& [offset, chunk] = m_GridTableBufferLast;
    if (offset >= width) {
        offset -= width;
    } else if (chunk > 0) {
        --chunk;
        // The start of the last line that fits in the previous chunk; with 1000 texels and a width
        // of 256 that is (3 - 1) * 256 = 512.
        offset = (GridTableBufferMemSize / width - 1) * width;
    } else {
        ResetGridTableBuffer();
    }
}

// Starts the buffer afresh, which gives up all lines of the build before. The row width must be
// final by now.
void GridTable::AllocGridTableTopLayer() {
    ResetGridTableBuffer();
    for (int y = 0; y < m_GridTableSize[1]; ++y)
        m_GridTableLines[static_cast<std::size_t>(y)] = ConvertGridTableBufPtrToInt(AllocGridTableLine());
}

// Steps to the next block place in the table, from left to right, and adds a row when the current
// one is full. The result is a table position; GridTableIdxToBufferIdx turns it into a place to
// write.
GridTable::Int2 GridTable::AllocGridTableBlock() {
    const int width = m_GridTableSize[0];
    auto& [column, row] = m_GridTableLast;
    column += GridBlockGridCount;
    if (column >= width) {
        column = 0;
        ++row;
        if (row >= m_GridTableSize[1]) {
            // m_GridTableLines has no entry for a further row.
            if (m_GridTableSize[1] >= MAX_ROWS) {
                Log::Error("Grid table size y exceed limit!");
                row = m_GridTableSize[1] - 1;
            } else {
                m_GridTableLines[static_cast<std::size_t>(row)] = ConvertGridTableBufPtrToInt(AllocGridTableLine());
                ++m_GridTableSize[1];
            }
        }
    }
    return m_GridTableLast;
}

// Undoes the latest reservation. If that block had opened its row, the row's line goes back as
// well.
void GridTable::ReleaseLastGridTableBlock() {
    auto& [column, row] = m_GridTableLast;
    column -= GridBlockGridCount;
    if (column < 0) {
        ReleaseLastGridTableLine();
        column = m_GridTableSize[0] - GridBlockGridCount;
        --row;
    }
}

// Table rows may lie in different chunks, so the row's line gives the chunk and the offset to add
// to the column.
GridTable::Int2 GridTable::GridTableIdxToBufferIdx(Int2 tablePos) const {
    const Int2 line = ConvertGridTableBufPtrToInt2(m_GridTableLines[static_cast<std::size_t>(tablePos[1])]);
    return {tablePos[0] + line[0], line[1]};
}

// Block column in red, row in green and blue, and 255 in alpha as the mark of a pointer. Row 600
// gives green 600 / 256 * 4 = 8 and blue 600 % 256 = 88.
Color32 GridTable::GridTableIdxToBufferIdxToColor32(Int2 tablePos) {
    return {static_cast<std::uint8_t>(tablePos[0] / GridBlockGridCount),
            static_cast<std::uint8_t>(tablePos[1] / 256 * 4), static_cast<std::uint8_t>(tablePos[1] % 256), 255};
}

// Light 254 is stored as 255, which in alpha would make a shared texel look like a pointer.
// Swapping blue and alpha avoids that: 3, 9, 40, 255 becomes 3, 9, 255, 40. A cell holds a light
// only once, so blue can't be 255 too.
Color32 GridTable::AdjustColor32ForNotLastLayer(Color32 value) {
    return value.a == 255 ? Color32{value.r, value.g, 255, value.b} : value;
}

float GridTable::CalculatePosToGridDis2(Vector3 p, Vector3 minimum, Vector3 size) {
    float sum = 0;
    for (int axis = 0; axis < 3; ++axis)
        sum += CalculatePosToGridDis2(Axis(p, axis), Axis(minimum, axis), Axis(size, axis));
    return sum;
}

bool GridTable::CheckCurrentEnable() const {
    return static_cast<bool>(m_GridTableTexCur);
}

// Puts the waiting table in use once its delay has passed. The delay is skipped when forced, when
// no table is in use yet, or when the clock stands before the time of the build.
void GridTable::UpdateGridTableNextParamsToCur(bool forceUpdate) {
    if (!m_HasGridTableTexNext)
        return;
    const float now = Time::RealTime();
    if (!forceUpdate && CheckCurrentEnable() && now >= m_GridTableTexLastUpdateTime &&
        now < m_GridTableTexLastUpdateTime + SWAP_DELAY)
        return;
    // The old texture isn't destroyed but becomes the target of the next build; the flag, not the
    // reference, tells whether a table is waiting.
    std::swap(m_GridTableTexCur, m_GridTableTexNext);
    m_HasGridTableTexNext = false;
    const auto [tx, ty, tz] = m_AreaTopGridCount;
    // The build's own values may change at the next rebuild, while this table is still in use, so
    // they are copied here at the moment of the swap.
    m_LightsTableTopLayerMaxCur = {static_cast<float>(tx), static_cast<float>(ty), static_cast<float>(tz),
                                   static_cast<float>(m_GridTableSize[0])};
    m_LightsTableTransformCur = {-m_AreaMin.x * 0.03125f, -m_AreaMin.y * 0.03125f, -m_AreaMin.z * 0.03125f, 0.25f};
    m_AreaSizeCur = Vector3(static_cast<float>(m_AreaGridCount[0]), static_cast<float>(m_AreaGridCount[1]),
                            static_cast<float>(m_AreaGridCount[2])) *
                    static_cast<float>(GridSize);
    m_AreaCenterCur = m_AreaMin + m_AreaSizeCur / 2;
    m_GridLightsCountCur = static_cast<int>(m_Lights.size());
    const Vector2 pair = RenderPipeline::PointLightRangePair();
    for (std::size_t i = 0; i < m_Lights.size(); ++i) {
        ApplyLightParams(m_Lights[i], pair, m_GridLightsPos[i], m_GridLightsColor[i], m_GridLightsSpotDir[i]);
        // Kept apart because m_GridLightsPos is later rewritten relative to each camera, and that
        // needs the absolute position to start from.
        m_GridLightsPosSaved[i] = m_GridLightsPos[i].Xyz();
    }
    m_LastUpdateLightsColorTime = now;
}

// Tests the box of the whole grid, given as centre and half size, and not the single lights.
bool GridTable::CullByCamera(const Camera& camera) {
    if (!CheckCurrentEnable())
        return false;
    return camera.GetFrustum().Intersects({m_AreaCenterCur, m_AreaSizeCur / 2});
}

// Records all that the table needs for one camera. The arrays are sent again each time, because
// the light positions in them are relative to that camera.
void GridTable::UpdateGridTableTransformParams(CommandBuffer& buffer, Vector3 cameraPosition) {
    if (!CheckCurrentEnable()) {
        DisableGridTable(&buffer);
        return;
    }
    static const PropertyId topLayerMax("_LightsTableTopLayerMax"), transform("_LightsTableTransform"),
        positions("_GridLightsPositionCSS"), colors("_GridLightsColor"), spotDirs("_GridLightsSpotDir");
    buffer.EnableKeyword(KEYWORD);
    buffer.SetGlobalTexture(LightsTableId(), m_GridTableTexCur);
    buffer.SetGlobalVector(topLayerMax, m_LightsTableTopLayerMaxCur);
    const Vector4& cur = m_LightsTableTransformCur;
    const Vector3 camera = cameraPosition * CommonPosScale;
    // For a scaled position p relative to the camera, p * w + xyz comes out the same as (p +
    // camera) * w + offset, so the camera's own position cancels out.
    buffer.SetGlobalVector(transform, Vector4(cur.Xyz() + camera * cur.w, cur.w));
    // While a built table waits, m_Lights belongs to it and the arrays still belong to the one in
    // use. Refreshing now would put other lights behind the indices, or run past the end of a
    // shorter list.
    if (!m_HasGridTableTexNext)
        RefreshArrays(camera);
    buffer.SetGlobalVectorArray(positions, m_GridLightsPos);
    buffer.SetGlobalVectorArray(colors, m_GridLightsColor);
    buffer.SetGlobalVectorArray(spotDirs, m_GridLightsSpotDir);
}

// Positions come from the saved ones and not from the lights, as the cells were filled for those
// places. The colours stay in the array between refreshes, so one camera's refresh serves the
// following ones.
void GridTable::RefreshArrays(Vector3 camera) {
    const float now = Time::RealTime();
    const bool refreshColors = now - m_LastUpdateLightsColorTime > COLOR_REFRESH;
    const Vector2 pair = RenderPipeline::PointLightRangePair();
    if (refreshColors)
        m_LastUpdateLightsColorTime = now;
    for (std::size_t i = 0; i < static_cast<std::size_t>(m_GridLightsCountCur); ++i) {
        const LightData& light = m_Lights[i];
        // The range is the one from the build, so the falloff fits the cells. A light that is gone
        // keeps its last colour until the next build.
        if (refreshColors && light.light)
            ApplyLightParamsFrame(*light.light, light.range, pair, camera, m_GridLightsPosSaved[i], m_GridLightsPos[i],
                                  m_GridLightsColor[i]);
        else
            m_GridLightsPos[i] = Vector4(m_GridLightsPosSaved[i] - camera, 1);
    }
}

// With a buffer the change happens when its commands run, in order with the rest; without one it
// applies to the globals at once.
void GridTable::DisableGridTable(CommandBuffer* buffer) {
    if (buffer) {
        buffer->SetGlobalTexture(LightsTableId(), Texture2D::Black());
        buffer->DisableKeyword(KEYWORD);
        return;
    }
    Shader::Globals().SetTexture(LightsTableId(), Texture2D::Black());
    Shader::SetGlobalKeyword(KEYWORD, false);
}

void GridTable::ApplyLightParams(const LightData& light, Vector2 rangePair, Vector4& pos, Vector4& color,
                                 Vector4& spotDir) {
    if (!light.light) {
        pos = color = spotDir = {};
        return;
    }
    pos = Vector4(light.pos * CommonPosScale, 1);
    color = LightColor(*light.light, light.range, rangePair);
    if (light.light->type != LightType::Spot) {
        // Any direction multiplied with a zero vector, plus 1, gives 1: a point light isn't dimmed
        // by angle.
        spotDir = {0, 0, 0, 1};
        return;
    }
    const Vector3 backward = light.rotation * Vector3(0, 0, -1);
    // The angles are full cone angles in degrees, so PI / 360 both halves them and converts to
    // radians.
    const float outer = std::cos(light.light->spotAngle * Math::PI / 360);
    const float inner = std::cos(light.light->innerSpotAngle * Math::PI / 360);
    // Scales the cone so that the dot product with xyz, plus w, is 0 at the outer edge and 1 at
    // the inner one. With an outer angle of 60 and an inner of 0, k is 1 - 0.866 = 0.134. The
    // minimum prevents a division by zero when both angles are equal.
    const float k = std::max(0.001f, inner - outer);
    spotDir = Vector4(backward / k, -outer / k);
}

// The part that is redone between builds; the spot direction is left as ApplyLightParams set it.
void GridTable::ApplyLightParamsFrame(const Light& light, float range, Vector2 rangePair, Vector3 cameraPosScaled,
                                      Vector3 savedPosScaled, Vector4& pos, Vector4& color) {
    pos = Vector4(savedPosScaled - cameraPosScaled, 1);
    color = LightColor(light, range, rangePair);
}

}  // namespace velk
