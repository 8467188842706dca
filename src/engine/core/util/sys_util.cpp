/*
 * Makes identifiers and digests, normalises text, creates lasting scene objects and finds where a
 * ray meets a plane. The functions share no state and need no order of calls.
 */
#include "engine/core/util/sys_util.h"

#include "base/crypto/md5.h"
#include "base/guid.h"
#include "base/io/stream.h"
#include "base/text/ascii.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {

std::string SysUtil::CreateGUID() {
    return ReplaceAll(Guid::New().ToString(), "-", "");
}

std::int64_t SysUtil::MilliSecToTick(std::int64_t time) {
    // Multiplied as unsigned, because signed overflow is undefined in C++.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(time) * TICKS_PER_MILLISECOND);
}

std::string SysUtil::GetAddr(std::string_view ip, int port) {
    return Format("{0}:{1}", ip, port);
}

std::string SysUtil::GetMD5Str(std::string_view str) {
    return Md5::HexOf(AsBytes(ToAscii(str)));
}

std::string SysUtil::GetMD5Str(Stream& stream) {
    Md5 digest;
    std::uint8_t buffer[16 << 10];
    // A count of 0 ends the loop. Only `count` bytes are added, as a read may fill less than the
    // buffer.
    while (const std::size_t count = stream.Read(buffer))
        digest.Add({buffer, count});
    return ToHex(digest.Finish());
}

std::string SysUtil::GetPureStr(std::string_view txt) {
    // Trimming comes before the replacement, or outer spaces would become '_'.
    std::string pure = ToLower(Trim(txt));
    std::ranges::replace_if(
        pure, [](char c) { return c == '\t' || c == ' ' || c == '-'; }, '_');
    return pure;
}

std::string SysUtil::RmEnterKeyInStr(std::string_view str) {
    // With nothing but line ends, `npos + 1` wraps to 0 and the result is empty.
    return std::string(str.substr(0, str.find_last_not_of("\r\n") + 1));
}

Ref<SceneObject> SysUtil::CreateEmptyGameObj(std::string name) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name));
    object->KeepAcrossScenes();
    return object;
}

bool SysUtil::RaycastPlane(const Ray& ray, const Plane& plane, Vector3& pos) {
    // A hit at distance 0 counts as a miss.
    const float distance = plane.Raycast(ray).value_or(0);
    pos = distance > 0 ? ray.GetPoint(distance) : Vector3::Zero();
    return distance > 0;
}

}  // namespace velk::ZoEngine::Implement
