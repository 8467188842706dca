#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base/math/color.h"
#include "base/math/quaternion.h"
#include "base/math/shapes.h"
#include "render/lighting/grid_lights/grid_lights_mgr.h"

namespace velk {

class Texture2D;
struct CommandBuffer;

/// Bins up to 255 point and spot lights into a grid of 8-unit cells and writes it as an RGBA8 texture that a shader
/// follows from a world position to at most four lights. The first `Ty` rows hold one texel per block of 4 x 4 x 4
/// cells: zero for no light, the block's shared light indices + 1, or (with A = 255) a pointer to 64 texels of the
/// block's cells further down. docs/lighting.md gives the layout. Buffers are kept and only grow from build to build.
/// Main thread only.
class GridLightsMgr::GridTable {
public:
    using Int3 = std::array<int, 3>;
    using Int2 = std::array<int, 2>;

    static constexpr int MaxLightsCount = 255;
    static constexpr int _LightsTableLayerCount = 2;
    static constexpr int _LightsTableTopLayerUVType = 1;
    static constexpr int GridSize = 8;
    static constexpr float GridSizeInv = 0.125f;
    static constexpr int BlockSize = 4;
    static constexpr int GridBlockGridCount = 64;
    static constexpr int Grid2Size = 32;
    static constexpr int Grid3Size = 128;
    static constexpr float GridLightRangeAdd = 2.0f;
    static constexpr int MinGridTableWidth = 128;
    static constexpr int MaxGridTableWidth = 8192;
    static constexpr float LightMaxAllowedRange = 64.0f;
    static constexpr int GridTableBufferMemSize = 16384;
    static constexpr float CommonPosScale = 0.125f;
    static constexpr float CommonPosScaleInv = 8;
    static constexpr bool IsLightsTable2Layer = true;
    static constexpr int TopLayerUnitGridCount = 4;
    static constexpr int TopGridSize = 32;
    static inline Vector3 DefaultAreaLimitCenter{1024, 128, 1024};
    static inline Vector3 DefaultAreaLimitHalfSize{2048, 256, 2048};
    static inline Vector3 MapAreaMaxSize{1024, 256, 1024};

    /// One placed light; its place in `Lights()` is its index in the table.
    struct LightData {
        Ref<Light> light;
        Vector3 pos;
        Quaternion rotation;
        /// At most 64.
        float range = 0;
        /// (range + 2)².
        float rangeAddSQ = 0;
        /// Intensity times the grey value of the colour; it only ranks the lights of a cell.
        float intensity = 0;
        Int3 gridMin{};
        /// Inclusive.
        Int3 gridMax{};
    };

    /// A set of light indices 0..255.
    struct GridLightsFlags {
        std::array<std::uint64_t, 4> f{};
        void Reset() { f = {}; }
        void SetIdx(int i) { f[static_cast<std::size_t>(i) >> 6] |= std::uint64_t{1} << (i & 63); }
        bool HasIdx(int i) const { return f[static_cast<std::size_t>(i) >> 6] >> (i & 63) & 1; }
    };

    /// One light as seen by the block being built: which of its cell columns it reaches on each axis, and how far.
    struct lightGridsBuffer {
        std::uint8_t idx = 0;
        /// Bit c for x column c, 4 + c for y, 8 + c for z.
        std::uint16_t b = 0;
        float rangeAddSQ = 0;
        std::array<float, 4> disSQX{};
        std::array<float, 4> disSQY{};
        std::array<float, 4> disSQZ{};
    };

    /// One cell being filled: up to four lights, ranked by squared distance until more arrive, then by intensity.
    struct LastLayerGridBuffer {
        int count = 0;
        Color32 l;
        std::array<float, 4> lInten{};
        bool bExceed = false;
        static LastLayerGridBuffer Default() { return {}; }
    };

    /// Where a reserved block of the last layer lives: its table position and its place in memory.
    struct BlockReservation {
        Int2 tablePos{};
        Int2 bufferPos{};
        bool held = false;
    };

    GridTable();
    ~GridTable();

    /// Builds the next table from `lights` (missing ones are skipped); an empty result clears the table.
    void CreateGridTable(std::span<const Ref<Light>> lights);
    /// Forgets the lights and destroys both textures.
    void ClearGridTable();
    bool CheckCurrentEnable() const;
    /// Swaps a waiting table in, unless it was built less than 0.06 s ago while another is in use.
    void UpdateGridTableNextParamsToCur(bool forceUpdate);
    /// Whether the box of the table in use meets the camera's view.
    bool CullByCamera(const Camera& camera);
    /// Records the globals for a camera at `cameraPosition`.
    void UpdateGridTableTransformParams(CommandBuffer& buffer, Vector3 cameraPosition);
    /// The black texture and the keyword off, through `buffer`, or directly without one.
    static void DisableGridTable(CommandBuffer* buffer);

    /// A light's three array entries; zeros without an engine light.
    static void ApplyLightParams(const LightData& light, Vector2 rangePair, Vector4& pos, Vector4& color,
                                 Vector4& spotDir);
    /// Colour, term and camera-relative position of one engine light from its saved position (both × 0.125).
    static void ApplyLightParamsFrame(const Light& light, float range, Vector2 rangePair, Vector3 cameraPosScaled,
                                      Vector3 savedPosScaled, Vector4& pos, Vector4& color);

    void UpdateMapAndLightsData(std::span<const Ref<Light>> lights);
    std::span<GridLightsFlags> UpdateTopLayerGridLightsFlags();
    void UpdateTopLayerGridBlockLights();
    Color32 UpdateTopLayerOneGridBlockLights(int startX, int startY, int startZ, const GridLightsFlags& flags,
                                             BlockReservation& reservation);
    int UpdateLightsBufferOfGridBlockLastLayer(std::span<const int> lightIndices, int startX, int startY, int startZ);
    /// Fills the 64 texels at `bufferPos` from the first `count` gathered entries; true when all are the same.
    bool UpdateGridBlockLights(Int2 bufferPos, int count, Color32& shared);
    /// Into one of the block cell's four slots, or in place of the weakest once more reach it.
    void AddLightToGrid(int cellIndex, int lightIndex, float disSQ);
    void CalculateAllRefIntensity(LastLayerGridBuffer& cell) const;
    void ReplaceLightInGrid(LastLayerGridBuffer& cell, int lightIndex, float disSQ) const;
    void CreateGridTableTexture();

    void ResetGridTableBuffer();
    Int2 AllocGridTableLine();
    void ReleaseLastGridTableLine();
    void AllocGridTableTopLayer();
    Int2 AllocGridTableBlock();
    void ReleaseLastGridTableBlock();
    Int2 GridTableIdxToBufferIdx(Int2 tablePos) const;
    static int ConvertGridTableBufPtrToInt(Int2 bufferPos) { return bufferPos[1] * 65536 + bufferPos[0]; }
    static Int2 ConvertGridTableBufPtrToInt2(int value) { return {value % 65536, value / 65536}; }
    static Color32 GridTableIdxToBufferIdxToColor32(Int2 tablePos);
    static Color32 AdjustColor32ForNotLastLayer(Color32 value);
    static std::uint32_t Color32ToUInt(Color32 c) {
        return c.r | static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b) << 16 |
               static_cast<std::uint32_t>(c.a) << 24;
    }
    static Color32 UIntToColor32(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
                static_cast<std::uint8_t>(v >> 24)};
    }

    /// Squared distance from `p` to [minimum, minimum + size]; 0 inside. Inline: the build calls it per block cell.
    static float CalculatePosToGridDis2(float p, float minimum, float size) {
        const float d = std::max(std::max(minimum - p, p - (minimum + size)), 0.0f);
        return d * d;
    }
    static float CalculatePosToGridDis2(Vector3 p, Vector3 minimum, Vector3 size);
    static float CalculateRefIntensity(float disSQ, float intensity) {
        return disSQ > 1 ? intensity / disSQ : intensity;
    }

    const std::vector<LightData>& Lights() const { return m_Lights; }
    Vector3 AreaMin() const { return m_AreaMin; }
    Int3 AreaGridCount() const { return m_AreaGridCount; }
    Int3 AreaTopGridCount() const { return m_AreaTopGridCount; }
    Int2 GridTableSize() const { return m_GridTableSize; }
    const Ref<Texture2D>& CurrentTexture() const { return m_GridTableTexCur; }
    const Ref<Texture2D>& NextTexture() const { return m_GridTableTexNext; }
    bool HasNext() const { return m_HasGridTableTexNext; }
    float NextBuildTime() const { return m_GridTableTexLastUpdateTime; }
    int CurrentLightCount() const { return m_GridLightsCountCur; }
    Vector3 AreaCenterCur() const { return m_AreaCenterCur; }
    Vector3 AreaSizeCur() const { return m_AreaSizeCur; }
    std::span<const Vector4> PositionArray() const { return m_GridLightsPos; }
    std::span<const Vector4> ColorArray() const { return m_GridLightsColor; }
    std::span<const Vector4> SpotDirArray() const { return m_GridLightsSpotDir; }

private:
    Color32* BufferAt(Int2 bufferPos) {
        return m_GridTableBuffer[static_cast<std::size_t>(bufferPos[1])].data() + bufferPos[0];
    }
    void RefreshArrays(Vector3 cameraPos);

    Vector3 m_AreaLimitMin;
    Vector3 m_AreaLimitMax;
    Vector3 m_AreaMin;
    Int3 m_AreaGridCount{};
    Int3 m_AreaTopGridCount{};
    std::vector<LightData> m_Lights;
    std::vector<int> m_BlockLightsIdxBuffer;
    std::vector<lightGridsBuffer> m_BlockLightsDataBuffer0;
    /// The cells of the block being filled, kept apart so that clearing and comparing them is cheap.
    struct BlockCells {
        std::array<Color32, GridBlockGridCount> l{};
        std::array<std::uint8_t, GridBlockGridCount> count{};
        std::array<std::array<float, 4>, GridBlockGridCount> lInten{};
        std::uint64_t exceeded = 0;
    };
    BlockCells m_BlockCells;
    std::vector<GridLightsFlags> m_TopLayerGridLights;
    std::vector<std::vector<Color32>> m_GridTableBuffer;
    Int2 m_GridTableBufferLast{};
    std::vector<int> m_GridTableLines;
    Int2 m_GridTableSize{};
    Int2 m_GridTableLast{};

    Ref<Texture2D> m_GridTableTexCur;
    Ref<Texture2D> m_GridTableTexNext;
    bool m_HasGridTableTexNext = false;
    float m_GridTableTexLastUpdateTime = 0;

    Vector4 m_LightsTableTopLayerMaxCur;
    Vector4 m_LightsTableTransformCur;
    Vector3 m_AreaCenterCur;
    Vector3 m_AreaSizeCur;
    int m_GridLightsCountCur = 0;
    std::vector<Vector3> m_GridLightsPosSaved;
    std::vector<Vector4> m_GridLightsPos;
    std::vector<Vector4> m_GridLightsColor;
    std::vector<Vector4> m_GridLightsSpotDir;
    Bounds m_AreaBoxCur;
    float m_LastUpdateLightsColorTime = 0;
};

}  // namespace velk
