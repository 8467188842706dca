#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/math/vector.h"

namespace velk::Quarv {

/// Checks every static level-of-detail group in one integer pass. Each group files a record with its position and
/// three squared thresholds; when the reference has moved 0.5 m since the last pass, or a record changed, the pass
/// calls back only the groups that must step a level or load or give back their next finer level. Also hosts the two
/// routines of the level decision. Main thread only.
class LodDisUpdater {
public:
    static constexpr int MaxLodIndex = 4;
    static constexpr int StartLodBufferSize = 256;
    static constexpr std::uint16_t InValidIndex = 65535;
    static constexpr std::uint32_t HandleIndexMask = 65535;
    static constexpr int FloatToIntMul = 8;
    static constexpr float DisFarInfinity = 1e8f;
    static constexpr int DisIntFarInfinity = 65535;
    static constexpr std::uint32_t DisSQIntFarInfinity = 4294967295u;
    static constexpr float SkipUpdateDistance = 0.5f;
    /// Positions and slots are 16-bit with 65535 meaning "free", so this many records at most.
    static constexpr int MaxStaticLods = 65535;
    /// What a failed add returns.
    static constexpr std::uint32_t InvalidHandle = 0xFFFFFFFFu;

    using DOnLodChanged = std::function<void(int change, bool nextLodLoad)>;

    using Int3 = std::array<std::int32_t, 3>;
    using UInt3 = std::array<std::uint32_t, 3>;

    struct Lod {
        Int3 pos{};          ///< world position in eighths of a metre, inside the map box
        UInt3 checkDisSQ{};  ///< inner, outer and load-or-release thresholds, square metres × 64
        std::uint32_t loadCheckDis() const { return checkDisSQ[2]; }
        std::uint32_t releaseCheckDis() const { return checkDisSQ[2]; }
    };

    struct HandleData {
        std::uint16_t index = InValidIndex;  ///< the record's position, 65535 when free
        std::uint16_t counter = 1;           ///< generation, never 0
        DOnLodChanged onLodChanged;
        void Release();
    };

    struct LodCheckResult {
        std::uint16_t index = 0;             ///< record position at the pass
        std::int16_t changeAndNextLoad = 0;  ///< high byte the change, low byte 1 to load the next finer level
        int Change() const { return static_cast<std::int8_t>(static_cast<std::uint16_t>(changeAndNextLoad) >> 8); }
        bool NextLoad() const { return (changeAndNextLoad & 0xFF) != 0; }
    };

    LodDisUpdater();

    int StaticLodsCount() const { return m_StaticLodsCount; }
    int StaticLodsNextLodLoadCount() const { return m_StaticLodsNextLodLoadCount; }
    int Capacity() const { return static_cast<int>(m_LodToHandle.size()); }

    /// The new record's handle, or `InvalidHandle` ("AddStaticLod Error") when no slot is left.
    std::uint32_t AddStaticLod(Vector3 pos, Vector3 checkDisSQ, DOnLodChanged onLodChanged);
    bool ResetStaticLod(std::uint32_t handle, Vector3 pos, Vector3 checkDisSQ, DOnLodChanged onLodChanged);
    bool RemoveStaticLod(std::uint32_t handle);
    void RemoveStaticLodFast(int slot);
    void ClearStaticLods();
    bool ValidateHandle(std::uint32_t handle) const;
    bool ValidateHandle(const HandleData& data) const { return data.index < m_StaticLodsCount; }
    int FindNextHandler() const;

    /// The pass, once a frame.
    void UpdateStaticLods(Vector3 checkPos);

    /// Grows or keeps the capacity; a size below the record count or above `MaxStaticLods` is ignored.
    void ResetBufferSize(int newSize);
    void ResetMapCenterPos(Vector3 pos, bool force);
    void ResetMapCenterPos(Vector3 pos) { ResetMapCenterPos(pos, false); }

    Lod CalculateLodData(Vector3 pos, Vector3 checkDisSQ) const;
    Lod RecordAt(int index) const;
    /// The record of a valid handle, else none.
    std::optional<Lod> FindRecord(std::uint32_t handle) const;

    /// Squared thresholds in square metres; a negative z means "next level loaded".
    static Vector3 CalculateCheckDisSQ(int curLod, bool nextLodLoad, int minLod, int maxLod, Vector4 checkDis,
                                       Vector3 bufferDis);
    /// The full level decision: `curLod` and `nextLodLoad` are read and replaced.
    static void CalculateLod(int& curLod, bool& nextLodLoad, int minLod, int maxLod, Vector3 pos, Vector3 checkPos,
                             Vector4 checkDis, Vector3 bufferDis);

private:
    void CopyLodImpl(int from, int to);
    void SwapLods(int a, int b);
    void StoreLod(int index, const Lod& lod);
    Int3 ToIntPos(Vector3 pos) const;

    std::vector<HandleData> m_HandleData;
    int m_NextHandle = 0;
    std::vector<std::uint16_t> m_LodToHandle;
    // The records by column, so that the pass reads each field as one run.
    std::array<std::vector<std::int32_t>, 3> m_StaticLodPos;
    std::array<std::vector<std::uint32_t>, 3> m_StaticLodDis;
    int m_StaticLodsNextLodLoadCount = 0;
    int m_StaticLodsCount = 0;
    std::vector<LodCheckResult> m_BufferResult;
    std::vector<std::uint32_t> m_DeliverHandles;
    std::vector<std::uint16_t> m_Candidates;
    std::vector<std::uint8_t> m_Flags;
    bool m_StaticLodsDirty = true;
    Vector3 m_MapCenterPos{};
    Int3 m_MapPosIntMin{};
    Int3 m_MapPosIntMax{};
    Int3 m_LastCheckPos{};
};

}  // namespace velk::Quarv
