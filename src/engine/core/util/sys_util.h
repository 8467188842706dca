#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/math/shapes.h"
#include "runtime/scene/ref.h"

namespace velk {

class SceneObject;
class Stream;

namespace ZoEngine::Implement {

/// The engine layer's small conversions. `Utils::SysUtil` adds the game's.
struct SysUtil {
    static inline bool isDebug = true;

    /// 32 hexadecimal digits.
    static std::string CreateGUID();

    /// These two give 0 for 0.
    static int MilliSecToFps(std::int64_t time) { return static_cast<int>(FpsToMilliSec(static_cast<int>(time))); }
    static std::int64_t FpsToMilliSec(int fps) { return fps == 0 ? 0 : 1000 / fps; }
    /// A tick is 100 ns.
    static std::int64_t TickToMilliSec(std::int64_t tick) { return tick / TICKS_PER_MILLISECOND; }
    /// Wraps round when it does not fit.
    static std::int64_t MilliSecToTick(std::int64_t time);
    static float MilliSecToSec(std::int64_t ms) { return static_cast<float>(ms) / 1000; }
    static std::int64_t SecToMilliSec(float s) { return Math::ToInt<std::int64_t>(s * 1000); }

    static std::string GetAddr(std::string_view ip, int port);
    /// In lower case. What is not ASCII counts as '?'.
    static std::string GetMD5Str(std::string_view str);
    /// Of the bytes that are left.
    static std::string GetMD5Str(Stream& stream);

    /// Trimmed and in lower case, with '_' for each tab, space and '-'.
    static std::string GetPureStr(std::string_view txt);
    static bool StrPureEqual(std::string_view txt1, std::string_view txt2) {
        return GetPureStr(txt1) == GetPureStr(txt2);
    }
    static bool DetectEnterKeyInStr(std::string_view str) { return str.ends_with('\n'); }
    /// Without the line ends at its end.
    static std::string RmEnterKeyInStr(std::string_view str);

    static bool IsEqual(float a, float b) { return std::abs(a - b) < 1e-5f; }
    static bool IsEqualXZ(Vector3 a, Vector3 b) { return IsEqual(a.x, b.x) && IsEqual(a.z, b.z); }
    static bool IsEqual(Vector3 a, Vector3 b) { return IsEqualXZ(a, b) && IsEqual(a.y, b.y); }

    /// It is kept across scene loads.
    static Ref<SceneObject> CreateEmptyGameObj(std::string name);

    /// `pos` is zero after a miss.
    static bool RaycastPlane(const Ray& ray, const Plane& plane, Vector3& pos);
    static bool RaycastPlane(Vector3 from, Vector3 dir, const Plane& plane, Vector3& pos) {
        return RaycastPlane(Ray(from, dir), plane, pos);
    }
    /// The level direction towards `target`.
    static Vector3 MakeOrientation(Vector3 target, Vector3 from) {
        return Vector3(target.x - from.x, 0, target.z - from.z).Normalized();
    }

private:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10000;
};

}  // namespace ZoEngine::Implement
}  // namespace velk
