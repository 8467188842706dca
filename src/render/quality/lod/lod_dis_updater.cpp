/*
 * Watches many fixed positions against one moving check position and calls back when a record's
 * squared distance leaves its allowed range. Records lie in per-axis arrays split into two blocks:
 * those with the next-load flag first, plain ones after m_StaticLodsNextLodLoadCount. Records move
 * to keep the blocks dense, so callers hold handles, which m_HandleData and m_LodToHandle link to
 * positions in both directions. CalculateCheckDisSQ makes the thresholds to file, with a negative
 * z choosing the first block, and UpdateStaticLods sweeps and reports. CalculateLod chooses a
 * level directly, without a record.
 */
#include "render/quality/lod/lod_dis_updater.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/math/scalar.h"
#include "runtime/system/log.h"

namespace velk::Quarv {
namespace {

// Half the width of the map in integer units. Two clamped coordinates differ by at most 32766, so
// three squares sum to at most 3220832268, which fits 32 unsigned bits; a half of 20000 would
// already overflow.
constexpr std::int32_t MAP_HALF = 16383;

float Axis(const Vector4& v, int index) {
    switch (index) {
        case 0: return v.x;
        case 1: return v.y;
        case 2: return v.z;
        default: return v.w;
    }
}

float Axis(const Vector3& v, int index) {
    return index == 0 ? v.x : index == 1 ? v.y : v.z;
}

std::uint64_t DistanceSQ(const LodDisUpdater::Int3& a, const LodDisUpdater::Int3& b) {
    std::uint64_t sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const std::int64_t d = static_cast<std::int64_t>(a[axis]) - b[axis];
        sum += static_cast<std::uint64_t>(d * d);
    }
    return sum;
}

// Thresholds as stored: a negative one is unreachable, the rest are capped before rounding.
std::uint32_t ToThreshold(float squareMetres) {
    // The negated test also catches not-a-number, for which every comparison is false.
    if (!(squareMetres >= 0))
        return LodDisUpdater::DisSQIntFarInfinity;
    // The multiplier is applied twice because the value is a squared distance. The work is done in
    // double so that large values reach the cap below before they are converted.
    const double scaled =
        static_cast<double>(squareMetres) * LodDisUpdater::FloatToIntMul * LodDisUpdater::FloatToIntMul;
    if (scaled >= static_cast<double>(LodDisUpdater::DisSQIntFarInfinity))
        return LodDisUpdater::DisSQIntFarInfinity;
    return Math::ToInt<std::uint32_t>(std::nearbyint(scaled));
}

// Flags the records whose squared distance lies outside [low, high]. Restrict-qualified so that the loop vectorises;
// the baseline x86-64 set has no 32-bit vector multiply, so a second copy is built for processors that do. The
// sanitized builds go without: the copy is chosen by a resolver that runs while the libraries are still being
// relocated, before the sanitizers' own start-up, and crashes there. The differences and squares are taken unsigned,
// where a wrap is defined.
#if defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default"), optimize("O3")))
#endif
void Sweep(int begin, int end, const std::int32_t* __restrict xs, const std::int32_t* __restrict ys,
           const std::int32_t* __restrict zs, const std::uint32_t* __restrict low,
           const std::uint32_t* __restrict high, const LodDisUpdater::Int3& p,
           std::uint8_t* __restrict flags) {
    const std::int32_t px = p[0], py = p[1], pz = p[2];
    for (int i = begin; i < end; ++i) {
        const auto dx = static_cast<std::uint32_t>(xs[i]) - static_cast<std::uint32_t>(px),
                   dy = static_cast<std::uint32_t>(ys[i]) - static_cast<std::uint32_t>(py),
                   dz = static_cast<std::uint32_t>(zs[i]) - static_cast<std::uint32_t>(pz);
        const std::uint32_t o = dx * dx + dy * dy + dz * dz;
        // Both bounds are inclusive: with 100 and 400, distances of 99 and 401 are flagged, 100
        // and 400 are not. The single | evaluates both sides and so avoids a branch.
        flags[i] = static_cast<std::uint8_t>((o < low[i]) | (o > high[i]));
    }
}

// Puts the signed step into the high byte and the next-load flag into the lowest bit. A step of -1
// without load gives 0xFF00, and +1 with load gives 0x0101.
std::int16_t Pack(int change, bool load) {
    return static_cast<std::int16_t>((static_cast<std::uint16_t>(static_cast<std::uint8_t>(change)) << 8) |
                                     (load ? 1 : 0));
}

}  // namespace

// Frees the slot and advances its counter, so handles given out earlier no longer match. The
// counter goes from 65535 to 1, passing over 0.
void LodDisUpdater::HandleData::Release() {
    index = InValidIndex;
    counter = counter == 65535 ? 1 : static_cast<std::uint16_t>(counter + 1);
    onLodChanged = nullptr;
}

LodDisUpdater::LodDisUpdater() {
    ResetBufferSize(StartLodBufferSize);
    // Forced, because a centre already equal to zero would otherwise return early and leave the
    // map limits unset.
    ResetMapCenterPos({0, 0, 0}, true);
}

LodDisUpdater::Int3 LodDisUpdater::ToIntPos(Vector3 pos) const {
    Int3 result{};
    for (int axis = 0; axis < 3; ++axis) {
        // Clamped in floating point first, so that far or not-a-number positions stay defined.
        const double scaled = static_cast<double>(Axis(pos, axis)) * FloatToIntMul;
        // Positions beyond the map are pulled to its edge: around a centre of 0, a scaled 20000
        // becomes 16383.
        const double lo = m_MapPosIntMin[axis], hi = m_MapPosIntMax[axis];
        const double clamped = std::isnan(scaled) ? 0.0 : std::clamp(std::nearbyint(scaled), lo, hi);
        result[axis] = Math::ToInt<std::int32_t>(clamped);
    }
    return result;
}

LodDisUpdater::Lod LodDisUpdater::CalculateLodData(Vector3 pos, Vector3 checkDisSQ) const {
    // The sign of z only selects the block, so its size alone is stored as the threshold.
    return {ToIntPos(pos), {ToThreshold(checkDisSQ.x), ToThreshold(checkDisSQ.y), ToThreshold(std::abs(checkDisSQ.z))}};
}

LodDisUpdater::Lod LodDisUpdater::RecordAt(int index) const {
    const auto i = static_cast<std::size_t>(index);
    Lod lod;
    for (int axis = 0; axis < 3; ++axis) {
        lod.pos[axis] = m_StaticLodPos[axis][i];
        lod.checkDisSQ[axis] = m_StaticLodDis[axis][i];
    }
    return lod;
}

void LodDisUpdater::StoreLod(int index, const Lod& lod) {
    const auto i = static_cast<std::size_t>(index);
    for (int axis = 0; axis < 3; ++axis) {
        m_StaticLodPos[axis][i] = lod.pos[axis];
        m_StaticLodDis[axis][i] = lod.checkDisSQ[axis];
    }
}

// Overwrites the target position and points the moved record's handle at it. The source keeps a
// stale copy, so the caller must refill that position or leave it outside the count.
void LodDisUpdater::CopyLodImpl(int from, int to) {
    const auto t = static_cast<std::size_t>(to), f = static_cast<std::size_t>(from);
    StoreLod(to, RecordAt(from));
    m_LodToHandle[t] = m_LodToHandle[f];
    m_HandleData[m_LodToHandle[t]].index = static_cast<std::uint16_t>(to);
}

void LodDisUpdater::SwapLods(int a, int b) {
    if (a == b)
        return;
    const auto i = static_cast<std::size_t>(a), j = static_cast<std::size_t>(b);
    const Lod first = RecordAt(a);
    StoreLod(a, RecordAt(b));
    StoreLod(b, first);
    std::swap(m_LodToHandle[i], m_LodToHandle[j]);
    // Each handle must follow its record; without these two lines both handles would name the
    // other's data.
    m_HandleData[m_LodToHandle[i]].index = static_cast<std::uint16_t>(a);
    m_HandleData[m_LodToHandle[j]].index = static_cast<std::uint16_t>(b);
}

// Searches from m_NextHandle to the end and then from the start up to it, so each slot is looked
// at no more than once. Returns -1 when none is free.
int LodDisUpdater::FindNextHandler() const {
    const int size = static_cast<int>(m_HandleData.size());
    for (int slot = m_NextHandle; slot < size; ++slot)
        if (m_HandleData[static_cast<std::size_t>(slot)].index == InValidIndex)
            return slot;
    for (int slot = 0; slot < std::min(m_NextHandle, size); ++slot)
        if (m_HandleData[static_cast<std::size_t>(slot)].index == InValidIndex)
            return slot;
    return -1;
}

std::uint32_t LodDisUpdater::AddStaticLod(Vector3 pos, Vector3 checkDisSQ, DOnLodChanged onLodChanged) {
    // Doubles the buffers when full. At the maximum size the request changes nothing, the count
    // still equals the capacity, and the add fails below with InvalidHandle.
    if (m_StaticLodsCount >= Capacity())
        ResetBufferSize(std::min(Capacity() * 2, MaxStaticLods));
    const int slot = m_StaticLodsCount < Capacity() ? FindNextHandler() : -1;
    if (slot < 0) {
        Log::Error("AddStaticLod Error");
        return InvalidHandle;
    }
    m_StaticLodsDirty = true;
    int position = m_StaticLodsCount++;
    // A next-load record must join the front block, so the first plain record moves to the end to
    // make room. With 2 next-load records among 5, record 2 moves to position 5, the new one takes
    // position 2, and the front block grows to 3.
    if (checkDisSQ.z < 0) {
        const int firstPlain = m_StaticLodsNextLodLoadCount;
        if (firstPlain != position)
            CopyLodImpl(firstPlain, position);
        position = firstPlain;
        ++m_StaticLodsNextLodLoadCount;
    }
    const auto p = static_cast<std::size_t>(position);
    auto& handle = m_HandleData[static_cast<std::size_t>(slot)];
    StoreLod(position, CalculateLodData(pos, checkDisSQ));
    m_LodToHandle[p] = static_cast<std::uint16_t>(slot);
    handle.index = static_cast<std::uint16_t>(position);
    handle.onLodChanged = std::move(onLodChanged);
    // The low half is the slot, the high half its counter: slot 5 with counter 3 gives 196613. The
    // slot stays the same while the record's position changes.
    return static_cast<std::uint32_t>(slot) | static_cast<std::uint32_t>(handle.counter) << 16;
}

bool LodDisUpdater::ValidateHandle(std::uint32_t handle) const {
    const std::uint32_t slot = handle & HandleIndexMask;
    if (slot >= m_HandleData.size())
        return false;
    const auto& data = m_HandleData[slot];
    // The first test rejects free slots, whose index is the invalid mark; the second rejects a
    // handle whose slot has since been given to another record.
    return data.index < m_StaticLodsCount && data.counter == (handle >> 16);
}

std::optional<LodDisUpdater::Lod> LodDisUpdater::FindRecord(std::uint32_t handle) const {
    if (!ValidateHandle(handle))
        return std::nullopt;
    // Returned by value, so the result is unaffected when records move later.
    return RecordAt(m_HandleData[handle & HandleIndexMask].index);
}

// Files new data under the same handle, moving the record to the other block when the sign of z
// asks for it.
bool LodDisUpdater::ResetStaticLod(std::uint32_t handle, Vector3 pos, Vector3 checkDisSQ, DOnLodChanged onLodChanged) {
    if (!ValidateHandle(handle))
        return false;
    m_StaticLodsDirty = true;
    auto& data = m_HandleData[handle & HandleIndexMask];
    int position = data.index;
    // Swapping with the record at the boundary moves only two. With 2 next-load records, one at
    // position 4 that gains the flag trades places with position 2, and the boundary becomes 3.
    // The other way, with 3, position 0 trades with position 2 and the boundary drops to 2.
    if (checkDisSQ.z < 0 && position >= m_StaticLodsNextLodLoadCount) {
        SwapLods(position, m_StaticLodsNextLodLoadCount);
        position = m_StaticLodsNextLodLoadCount++;
    } else if (checkDisSQ.z >= 0 && position < m_StaticLodsNextLodLoadCount) {
        --m_StaticLodsNextLodLoadCount;
        SwapLods(position, m_StaticLodsNextLodLoadCount);
        position = m_StaticLodsNextLodLoadCount;
    }
    StoreLod(position, CalculateLodData(pos, checkDisSQ));
    data.onLodChanged = std::move(onLodChanged);
    return true;
}

bool LodDisUpdater::RemoveStaticLod(std::uint32_t handle) {
    if (!ValidateHandle(handle))
        return false;
    RemoveStaticLodFast(static_cast<int>(handle & HandleIndexMask));
    return true;
}

// Fills the gap without shifting the rest, so order within a block is not kept; the slot must be
// in use. With 3 next-load records among 6, removing position 1 moves record 2 into 1 and then
// record 5 into 2, leaving 2 and 5.
void LodDisUpdater::RemoveStaticLodFast(int slot) {
    auto& data = m_HandleData[static_cast<std::size_t>(slot)];
    --m_StaticLodsCount;
    m_StaticLodsDirty = true;
    int r = data.index;
    if (r < m_StaticLodsNextLodLoadCount) {
        const int blockLast = --m_StaticLodsNextLodLoadCount;
        if (r != blockLast) {
            CopyLodImpl(blockLast, r);
            r = blockLast;
        }
    }
    // When the gap is already at the end, lowering the count was enough.
    if (r < m_StaticLodsCount)
        CopyLodImpl(m_StaticLodsCount, r);
    data.Release();
}

// Releasing each used slot advances its counter, so handles from before the clearing stay invalid
// after slots are reused. The buffers keep their size.
void LodDisUpdater::ClearStaticLods() {
    for (auto& data : m_HandleData)
        if (data.index != InValidIndex)
            data.Release();
    m_StaticLodsNextLodLoadCount = 0;
    m_StaticLodsCount = 0;
    m_NextHandle = 0;
    m_StaticLodsDirty = true;
}

void LodDisUpdater::ResetBufferSize(int newSize) {
    // Shrinking below what is in use would lose records; past the 16-bit positions the records would read as free.
    if (newSize == Capacity() || newSize < m_StaticLodsCount || newSize > MaxStaticLods || newSize < 0)
        return;
    m_StaticLodsDirty = true;
    const auto size = static_cast<std::size_t>(newSize);
    for (int axis = 0; axis < 3; ++axis) {
        m_StaticLodPos[axis].resize(size);
        m_StaticLodDis[axis].resize(size);
    }
    m_LodToHandle.resize(size, InValidIndex);
    // There are as many slots as positions, so a free slot can be found while the count is below
    // the capacity.
    m_HandleData.resize(size);
    m_Candidates.resize(size);
    // Padded so that the scan can read eight flags at a time.
    m_Flags.assign(size + 8, 0);
}

void LodDisUpdater::ResetMapCenterPos(Vector3 pos, bool force) {
    if (!force && pos == m_MapCenterPos)
        return;
    m_MapCenterPos = pos;
    m_StaticLodsDirty = true;
    for (int axis = 0; axis < 3; ++axis) {
        const double centre = std::nearbyint(static_cast<double>(Axis(pos, axis)) * FloatToIntMul);
        // Limited to a billion either way, so that adding or subtracting MAP_HALF stays within 32
        // bits.
        const auto c = Math::ToInt<std::int32_t>(std::clamp(centre, -1e9, 1e9));
        m_MapPosIntMin[axis] = c - MAP_HALF;
        m_MapPosIntMax[axis] = c + MAP_HALF;
    }
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < m_StaticLodsCount; ++i) {
            // Stored positions must follow the new limits, or their distance to a check position
            // could exceed what the 32-bit squares allow. When the centre's x moves from 0 to 1000
            // units, the lower limit becomes -15383 and a stored -16000 is raised to it.
            auto& value = m_StaticLodPos[axis][static_cast<std::size_t>(i)];
            value = std::clamp(value, m_MapPosIntMin[axis], m_MapPosIntMax[axis]);
        }
}

void LodDisUpdater::UpdateStaticLods(Vector3 checkPos) {
    if (m_StaticLodsCount == 0)
        return;
    m_BufferResult.clear();
    const Int3 p = ToIntPos(checkPos);
    // Moves of less than 4 units are ignored unless records changed. The last position is stored
    // only when a pass runs, so slow drift adds up: 3 units give 9 and are skipped, but 3 more the
    // same way give 36 and run.
    if (!m_StaticLodsDirty && DistanceSQ(m_LastCheckPos, p) < 16)
        return;
    m_LastCheckPos = p;
    // Cleared before the callbacks, so that records they change mark the data dirty for the next
    // call.
    m_StaticLodsDirty = false;

    // First a branch-free sweep flags the records that report anything, then the few of them are sorted into their
    // kinds. Squared distances fit 32 bits unsigned: 3 × 32766² < 2³².
    const std::int32_t* xs = m_StaticLodPos[0].data();
    const std::int32_t* ys = m_StaticLodPos[1].data();
    const std::int32_t* zs = m_StaticLodPos[2].data();
    const std::uint32_t* inner = m_StaticLodDis[0].data();
    const std::uint32_t* outer = m_StaticLodDis[1].data();
    const std::uint32_t* near = m_StaticLodDis[2].data();
    const int split = m_StaticLodsNextLodLoadCount;
    const int count = m_StaticLodsCount;
    std::uint16_t* candidates = m_Candidates.data();
    const std::int32_t px = p[0], py = p[1], pz = p[2];
    const auto distance = [&](int i) {
        // The clamped differences have squares below 2³¹, so the signed products cannot overflow;
        // only the sum needs the unsigned range.
        const std::int32_t dx = xs[i] - px, dy = ys[i] - py, dz = zs[i] - pz;
        return static_cast<std::uint32_t>(dx * dx) + static_cast<std::uint32_t>(dy * dy) +
               static_cast<std::uint32_t>(dz * dz);
    };
    std::uint8_t* flags = m_Flags.data();
    // Next-load block: reports below the inner or beyond the release threshold; plain block: below the load or
    // beyond the outer threshold.
    Sweep(0, split, xs, ys, zs, inner, near, p, flags);
    Sweep(split, count, xs, ys, zs, near, outer, p, flags);
    int found = 0, nextLoadFound = 0;
    for (int i = 0; i < count; i += 8) {
        std::uint64_t word;
        // Copying the bytes reads eight flags as one number without breaking alignment or aliasing
        // rules.
        std::memcpy(&word, flags + i, sizeof word);
        if (word == 0)
            continue;
        // The last word may include flags beyond the count, left from earlier passes, so the index
        // is bounded here.
        for (int j = i; j < std::min(i + 8, count); ++j)
            if (flags[j] != 0) {
                candidates[found++] = static_cast<std::uint16_t>(j);
                // Candidates are found in rising order, so the first nextLoadFound of them belong
                // to the front block.
                nextLoadFound += j < split;
            }
    }
    for (int k = 0; k < found; ++k) {
        const std::uint16_t i = candidates[k];
        const std::uint32_t o = distance(i);
        // A flagged next-load record that is neither below inner nor beyond outer has passed its
        // release threshold and drops the flag. A plain one in that position has come below its
        // load threshold and gains it. With inner 100, load 144 and outer 400, a plain record at
        // 120 reports no step but a next load.
        if (k < nextLoadFound) {
            if (o < inner[i])
                m_BufferResult.push_back({i, Pack(-1, false)});
            else if (o > outer[i])
                m_BufferResult.push_back({i, Pack(+1, true)});
            else
                m_BufferResult.push_back({i, Pack(0, false)});
        } else if (o > outer[i]) {
            m_BufferResult.push_back({i, Pack(+1, true)});
        } else if (o < inner[i]) {
            m_BufferResult.push_back({i, Pack(-1, false)});
        } else {
            m_BufferResult.push_back({i, Pack(0, true)});
        }
    }
    if (m_BufferResult.empty())
        return;

    // A callback re-files or removes records, which moves others to new positions. So each result is tied to its
    // record's handle before the first call, and a result whose record has gone is skipped.
    m_DeliverHandles.clear();
    for (const auto& result : m_BufferResult) {
        const std::uint16_t slot = m_LodToHandle[result.index];
        m_DeliverHandles.push_back(slot | static_cast<std::uint32_t>(m_HandleData[slot].counter) << 16);
    }
    // Swapped out so that a nested pass from a callback cannot change the lists being walked; swapped back to keep
    // their storage.
    std::vector<LodCheckResult> results;
    std::vector<std::uint32_t> handles;
    results.swap(m_BufferResult);
    handles.swap(m_DeliverHandles);
    for (std::size_t k = results.size(); k-- > 0;) {
        if (!ValidateHandle(handles[k]))
            continue;
        // Copied, because the callback may re-file or remove its own record, which would replace
        // the function while it is running.
        const DOnLodChanged callback = m_HandleData[handles[k] & HandleIndexMask].onLodChanged;
        if (callback)
            callback(results[k].Change(), results[k].NextLoad());
    }
    results.clear();
    m_BufferResult.swap(results);
    m_DeliverHandles.swap(handles);
}

// Returns squared limits: x, below which a lower level is due; y, beyond which a higher one is
// due; and z, the next-load threshold. For level 1 with levels on both sides, edges 10 and 20 and
// buffers (1, 2, 3), they are 100, 441 and 144; with nextLodLoad set, z is -169.
Vector3 LodDisUpdater::CalculateCheckDisSQ(int curLod, bool nextLodLoad, int minLod, int maxLod, Vector4 checkDis,
                                           Vector3 bufferDis) {
    const int mn = std::clamp(minLod, 0, MaxLodIndex);
    const int mx = std::clamp(maxLod, mn, MaxLodIndex);
    int c = curLod;
    // The unsigned comparison catches negative levels too; an unknown level is treated as the
    // highest allowed.
    if (static_cast<unsigned>(c) > static_cast<unsigned>(MaxLodIndex))
        c = mx;
    if (c < mn)
        return {0, -1, 0};
    if (c > mx)
        return {1e16f, 1e16f, 1e16f};
    const auto square = [](float v) { return v * v; };
    // The highest allowed level has no outer edge, so no distance should push it further.
    const float y = c < mx ? square(Axis(checkDis, c) + bufferDis.x) : DisFarInfinity * DisFarInfinity;
    float x = 0, z = 0;
    if (c > mn) {
        const float edge = Axis(checkDis, c - 1);
        x = square(edge);
        // The release buffer differs from the load buffer, which keeps the flag from flickering at
        // one distance; z is capped at y.
        z = std::min(y, square(edge + (nextLodLoad ? bufferDis.z : bufferDis.y)));
    }
    // The sign carries the flag, and zero has none to carry, so a tiny negative value takes its
    // place.
    if (nextLodLoad)
        z = z > 0 ? -z : -0.0001f;
    return {x, y, z};
}

// Tries levels from the highest down and takes the first whose inner edge the distance has passed.
// Going up needs the extra bufferDis.x, staying or going down does not. With an edge of 10 and a
// buffer of 1, a distance of 10.5 keeps level 0 at 0 and level 1 at 1.
void LodDisUpdater::CalculateLod(int& curLod, bool& nextLodLoad, int minLod, int maxLod, Vector3 pos, Vector3 checkPos,
                                 Vector4 checkDis, Vector3 bufferDis) {
    const int mn = std::clamp(minLod, 0, MaxLodIndex);
    const int mx = std::clamp(maxLod, mn, MaxLodIndex);
    if (mn == mx) {
        curLod = mn;
        nextLodLoad = false;
        return;
    }
    int s = curLod;
    if (static_cast<unsigned>(s) > static_cast<unsigned>(MaxLodIndex))
        s = mx;
    const Vector3 d = pos - checkPos;
    const float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
    const auto square = [](float v) { return v * v; };
    for (int c = mx; c > mn; --c) {
        const float e = Axis(checkDis, c - 1);
        if (c > s) {
            if (d2 > square(e + bufferDis.x)) {
                curLod = c;
                nextLodLoad = d2 <= square(e + bufferDis.z);
                return;
            }
        } else if (d2 >= square(e)) {
            curLod = c;
            // Only an unchanged level that already has the flag uses the release buffer. With an
            // edge of 10 and buffers of 2 and 3, a distance of 12.5 keeps a set flag but does not
            // set a new one.
            nextLodLoad = c == s && nextLodLoad ? d2 <= square(e + bufferDis.z) : d2 < square(e + bufferDis.y);
            return;
        }
    }
    // Closer than every tested edge: the lowest allowed level has none below it to load.
    curLod = mn;
    nextLodLoad = false;
}

}  // namespace velk::Quarv
