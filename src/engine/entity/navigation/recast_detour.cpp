/*
 * Carries navigation calls to the native library: points are mirrored into member buffers, the
 * sender becomes a flag mask, and results are copied into game types before the library's memory
 * is given back. Load checks the data's stated length first, because the library receives only a
 * pointer. The buffers are overwritten by each call and one of them is static, so calls must not
 * overlap, even on different instances; DetourMgr's lock ensures that for calls made through it.
 */
#include "engine/entity/navigation/recast_detour.h"

#include <cstring>

#include "engine/entity/navigation/recast_export_dll.h"
#include "runtime/navigation/nav_data_format.h"

namespace velk::ZoEngine::Implement {
namespace {

/// The whole length that the data's header states, or 0 when it can't be read.
std::size_t StatedLength(std::span<const std::uint8_t> data) {
    // Keeps the digit loop below within the data.
    if (data.size() < NavDataFormat::PREFIX_SIZE)
        return 0;
    std::size_t length = 0;
    for (std::size_t i = 8; i < NavDataFormat::PREFIX_SIZE; ++i) {
        const char digit = static_cast<char>(data[i]);
        int value;
        // Only upper-case hexadecimal is accepted; a lower-case letter or a space makes the whole
        // length 0, which Load then refuses.
        if (digit >= '0' && digit <= '9')
            value = digit - '0';
        else if (digit >= 'A' && digit <= 'F')
            value = digit - 'A' + 10;
        else
            return 0;
        // The most significant digit comes first: "1A" gives 1, then 1 * 16 + 10 = 26.
        length = length * 16 + static_cast<std::size_t>(value);
    }
    return length;
}

}  // namespace

void RecastDetour::ToRecast(Vector3 point, std::array<float, 3>& into) {
    // Negating x is its own inverse, so FromRecast does the same: (2, 1, 5) becomes (-2, 1, 5) and
    // back.
    into = {-point.x, point.y, point.z};
}

void RecastDetour::RegisterErrorCallback() {
    RecastExportDll::RegisterDebugCallback(&RecastExportDll::OnErrorCall);
}

bool RecastDetour::Load(std::span<const std::uint8_t> data) {
    // The library reads as far as the header says; make sure the bytes go that far.
    const std::size_t stated = StatedLength(data);
    // The first test also catches the 0 of an unreadable header. Extra bytes at the end are
    // allowed: with 1000 stated, 1100 bytes pass and 900 fail.
    if (stated < NavDataFormat::PREFIX_SIZE || data.size() < stated)
        return false;
    return RecastExportDll::LoadNavData(data.data());
}

void RecastDetour::UnLoad() {
    RecastExportDll::UnLoadNavData();
}

bool RecastDetour::FindPath(const IDetourSender* sender, Vector3 start, Vector3 end, std::vector<Vector3>& corners,
                            bool isOpenRoad) {
    // Emptied before the library is asked, so a failed search leaves no old corners.
    corners.clear();
    ToRecast(start, buffer);
    ToRecast(end, buffer2);
    float* outarr = nullptr;
    int len = 0;
    if (!RecastExportDll::FindNavPath(buffer.data(), buffer2.data(), FlagsOf(sender), outarr, len, isOpenRoad) ||
        !outarr)
        return false;
    // The length counts floats, not points. With 7 floats the loop takes offsets 0 and 3 and
    // ignores the odd last one. A length below 3 still returns true, with no corners.
    if (len > 2) {
        corners.reserve(static_cast<std::size_t>(len / 3));
        for (int i = 0; i + 2 < len; i += 3) {
            std::memcpy(recastPoint.data(), outarr + i, sizeof(recastPoint));
            corners.push_back(FromRecast(recastPoint.data()));
        }
    }
    // Only after the loop, which reads straight from this memory.
    RecastExportDll::ClearIntPtr(outarr);
    return true;
}

void RecastDetour::SetPickExtern(float x, float y, float z) {
    RecastExportDll::SetPolyPickExtern(x, y, z);
}

bool RecastDetour::HorizontalRaycast(int motionAilityFlags, Vector3 start, Vector3 end, Vector3& hit,
                                     Vector3& tangentDir) {
    ToRecast(start, buffer);
    ToRecast(end, buffer2);
    float* hitPointer = nullptr;
    float* normalPointer = nullptr;
    const bool answered =
        RecastExportDll::Raycast(buffer.data(), buffer2.data(), motionAilityFlags, hitPointer, normalPointer);
    // Zeroed before the answer is looked at, so a failed call also leaves both outputs defined.
    tangentDir = hit = Vector3::Zero();
    if (!answered)
        return false;
    bool result = false;
    if (normalPointer) {
        std::memcpy(dirArr.data(), normalPointer, sizeof(dirArr));
        // dirArr already holds the copy, so the library's memory can go before the normal is used.
        RecastExportDll::ClearIntPtr(normalPointer);
        const Vector3 normal = FromRecast(dirArr.data());
        // Turns the normal a quarter turn on the ground plane: (1, 0, 0) gives (0, 0, 1), at a
        // right angle to it. A purely vertical normal has no such direction and leaves the tangent
        // zero.
        if (Vector3(normal.x, 0, normal.z) != Vector3::Zero())
            tangentDir = {-normal.z, 0, normal.x};
        result = true;
    }
    // Without a hit point the answer is false, even though tangentDir may already be set.
    if (!hitPointer)
        return false;
    std::memcpy(dirArr.data(), hitPointer, sizeof(dirArr));
    RecastExportDll::ClearIntPtr(hitPointer);
    hit = FromRecast(dirArr.data());
    // True needs both buffers; with a hit point but no normal, hit is filled and the result is
    // still false.
    return result;
}

float RecastDetour::GetHeight(const IDetourSender* sender, Vector3 point) {
    ToRecast(point, buffer);
    return RecastExportDll::GetPolyHeight(buffer.data(), FlagsOf(sender));
}

bool RecastDetour::IsPositionWalkable(const IDetourSender* sender, Vector3 point, bool isAbsolute) {
    return IsPositionWalkable(FlagsOf(sender), point, isAbsolute);
}

bool RecastDetour::IsPositionWalkable(int flags, Vector3 point, bool isAbsolute) {
    ToRecast(point, buffer);
    return RecastExportDll::IsWalkable(buffer.data(), flags, isAbsolute);
}

bool RecastDetour::IsPointInBlock(Vector3 point) {
    ToRecast(point, buffer);
    return RecastExportDll::IsPosInBlock(buffer.data());
}

int RecastDetour::AddCylinderObstacle(Vector3 pos, float radius, float height) {
    ToRecast(pos, buffer);
    return RecastExportDll::AddCylinderObstacle(buffer.data(), radius, height);
}

int RecastDetour::AddBoxObstacle(Vector3 center, Vector3 halfExtents, float yRot) {
    ToRecast(center, buffer);
    // These are sizes, not a position, so x keeps its sign.
    buffer2 = {halfExtents.x, halfExtents.y, halfExtents.z};
    return RecastExportDll::AddBoxObstacle(buffer.data(), buffer2.data(), yRot);
}

bool RecastDetour::RemoveObstacle(int obstacleRef) {
    return RecastExportDll::RemoveObstacle(obstacleRef);
}

void RecastDetour::UpdateObstacle() {
    RecastExportDll::UpdateObstacle();
}

}  // namespace velk::ZoEngine::Implement
