/*
 * Stores a motion path as ten curves, edits their keys together and samples them at a given time.
 * The editing methods walk one table of curves whose order matches the values worked out from a
 * position and Euler angles, so a rotation key is written along with its angle key. Playback by
 * type first maps the running time onto the curves and then evaluates them. The length of the path
 * comes from the position and angle curves alone and is worked out anew on each call.
 */
#include "engine/core/curves/curve_holder_new.h"

#include <array>
#include <span>

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "base/text/parse.h"
#include "engine/core/curves/zoe_curve_utility.h"

namespace velk {
namespace {

using Holder = CurveHolderNew;

// The order must match `KeyValues`, and the six position and angle curves must stay in front,
// since `MOTION_CURVES` is cut from there.
constexpr std::array CURVES{&Holder::posx,   &Holder::posy, &Holder::posz, &Holder::anglex, &Holder::angley,
                            &Holder::anglez, &Holder::rotx, &Holder::roty, &Holder::rotz,   &Holder::rotw};
constexpr auto MOTION_CURVES = std::span(CURVES).first<6>();
constexpr float ENDLESS = 0x1p63f;
constexpr float LOOK_AHEAD_SECONDS = 0.1f;

/// In the order of `CURVES`.
std::array<float, CURVES.size()> KeyValues(Vector3 position, Vector3 angles) {
    const Quaternion q = Quaternion::Euler(angles);
    return {position.x, position.y, position.z, angles.x, angles.y, angles.z, q.x, q.y, q.z, q.w};
}

}  // namespace

VELK_REGISTER_ENUM(MotionType, "MotionType",
                   {{"once", MotionType::once},
                    {"loop", MotionType::loop},
                    {"pingpong", MotionType::pingpong},
                    {"oncepingpong", MotionType::oncepingpong}});
VELK_REGISTER_ENUM(RotationType, "RotationType",
                   {{"self", RotationType::self},
                    {"tangent", RotationType::tangent},
                    {"target", RotationType::target},
                    {"lookcurve", RotationType::lookcurve}});
VELK_REGISTER_TYPE(CurveHolderNew, "CurveHolderNew")
    .Base<Asset>()
    .Field("anglex", &Holder::anglex)
    .Field("angley", &Holder::angley)
    .Field("anglez", &Holder::anglez)
    .Field("posx", &Holder::posx)
    .Field("posy", &Holder::posy)
    .Field("posz", &Holder::posz)
    .Field("mType", &Holder::mType)
    .Field("rType", &Holder::rType)
    .Field("isLocal", &Holder::isLocal)
    .Field("rotx", &Holder::rotx)
    .Field("roty", &Holder::roty)
    .Field("rotz", &Holder::rotz)
    .Field("rotw", &Holder::rotw)
    .Field("animationStateData", &Holder::animationStateData);

// The `Asset` base starts afresh instead of being copied; only the name is carried over to it.
CurveHolderNew::CurveHolderNew(const CurveHolderNew& other)
    : Asset(),
      mType(other.mType),
      rType(other.rType),
      isLocal(other.isLocal),
      animationStateData(other.animationStateData) {
    SetName(other.Name());
    for (const auto curve : CURVES)
        ZoECurveUtility::CopyCurve(this->*curve, other.*curve);
}

// A curve without keys counts as ending at 0, so a holder with no keys has length 0, which the
// playback methods test for.
float CurveHolderNew::MaxTime() const {
    float latest = std::numeric_limits<float>::lowest();
    for (const auto curve : MOTION_CURVES)
        latest = std::max(latest, ZoECurveUtility::GetEndTime(this->*curve));
    return latest;
}

float CurveHolderNew::EndTime() const {
    if (mType == MotionType::loop || mType == MotionType::pingpong)
        return ENDLESS;
    return mType == MotionType::oncepingpong ? 2 * MaxTime() : MaxTime();
}

int CurveHolderNew::AddKey(float time, Vector3 position, Vector3 eulerAngles) {
    const auto values = KeyValues(position, eulerAngles);
    int smallest = std::numeric_limits<int>::max();
    // Does not stop at a curve that refuses the key: the remaining curves still get theirs, even
    // though the result is then -1.
    for (std::size_t i = 0; i < CURVES.size(); ++i)
        smallest = std::min(smallest, (this->*CURVES[i]).TryAddSmoothKey(time, values[i]));
    return smallest;
}

// Curves with no key at exactly this time stay as they are; nothing is added here.
void CurveHolderNew::ModifyKey(float time, Vector3 position, Vector3 eulerAngles) {
    const auto values = KeyValues(position, eulerAngles);
    for (std::size_t i = 0; i < CURVES.size(); ++i)
        ZoECurveUtility::ModifyCurveKey(this->*CURVES[i], time, values[i]);
}

void CurveHolderNew::RemoveKey(float time) {
    for (const auto curve : CURVES)
        ZoECurveUtility::RemoveKey(this->*curve, time);
}

void CurveHolderNew::Clear() {
    for (const auto curve : CURVES)
        ZoECurveUtility::ClearCurve(&(this->*curve));
}

void CurveHolderNew::CoverEulerAnglesToRotation() {
    for (const CurveKey& key : anglex.keys) {
        const auto values = KeyValues({}, GetAnglesOfCurve(key.time));
        // Starts behind the six motion curves, so the zero position passed above is never written.
        for (std::size_t i = MOTION_CURVES.size(); i < CURVES.size(); ++i)
            (this->*CURVES[i]).TryAddKey({key.time, values[i]});
    }
}

Vector3 CurveHolderNew::GetPosOfCurve(float t) const {
    return {posx.Evaluate(t), posy.Evaluate(t), posz.Evaluate(t)};
}

Vector3 CurveHolderNew::GetAnglesOfCurve(float t) const {
    return {anglex.Evaluate(t), angley.Evaluate(t), anglez.Evaluate(t)};
}

Quaternion CurveHolderNew::GetRotationOfCurve(float t) const {
    return {rotx.Evaluate(t), roty.Evaluate(t), rotz.Evaluate(t), rotw.Evaluate(t)};
}

// With a length of 2, time 3.5 is in pass 1 with 1.5 left over: `loop` gives 1.5, while `pingpong`
// and `oncepingpong` are on their way back and give 0.5.
float CurveHolderNew::CurveTime(float time) const {
    const float length = MaxTime();
    // Stops here because the division and `fmod` below give no usable time for a zero length.
    if (length == 0)
        return 0;
    const float pass = std::trunc(time / length);
    const float forwards = std::fmod(time, length);
    switch (mType) {
        case MotionType::once: return Math::Clamp(time, 0.0f, length);
        case MotionType::loop: return forwards;
        // Even passes run forwards and odd ones backwards: with a length of 2, time 4.5 is in pass
        // 2 and gives 0.5.
        case MotionType::pingpong: return std::fmod(pass, 2.0f) == 0 ? forwards : length - forwards;
        case MotionType::oncepingpong: return pass == 1 ? length - forwards : time;
    }
    return time;
}

Vector3 CurveHolderNew::GetPositionByType(float time) const {
    return GetPosOfCurve(CurveTime(time));
}

Quaternion CurveHolderNew::GetRotationByType(float time) const {
    // The zero test comes first because `fmod` by 0 gives NaN. A time equal to the length is not
    // wrapped, so it still samples the end of the path and not its start.
    if (const float length = MaxTime(); length == 0)
        time = 0;
    else if (time > length)
        time = std::fmod(time, length);
    if (rType != RotationType::tangent)
        return GetRotationOfCurve(time);
    // The look-ahead also goes through `CurveTime`: on a `loop` of length 2, time 1.95 looks ahead
    // to 2.05, which is sampled at 0.05.
    const Vector3 here = GetPositionByType(time);
    return Quaternion::FromTo(here, GetPositionByType(time + LOOK_AHEAD_SECONDS) - here);
}

std::vector<float> CurveHolderNew::GetFixedFrameTimes() const {
    std::vector<float> times;
    // Walking the keys of `posx` is enough, since a time shared by all six curves must be among
    // them. A key at 1.234 is listed as 1.23.
    for (const CurveKey& key : posx.keys)
        if (std::ranges::all_of(MOTION_CURVES,
                                [&](auto curve) { return ZoECurveUtility::IsKeyFrame(this->*curve, key.time); }))
            times.push_back(std::nearbyint(key.time * 100) / 100);
    return times;
}

std::vector<std::string> CurveHolderNew::CoverAnimationDictToList(const AnimationStates& dict) {
    std::vector<std::string> list;
    for (const auto& [time, state] : dict)
        list.insert(list.end(), {ToText(time), state});
    return list;
}

CurveHolderNew::AnimationStates CurveHolderNew::CoverListToAnimationDict(const std::vector<std::string>& list) {
    AnimationStates dict;
    // Takes the entries in pairs, so a list of three fails when index 3 is read. Of two pairs with
    // the same time the later one wins, which also goes for several times that do not parse and so
    // become 0.
    for (long long i = 0; i < std::ssize(list); i += 2)
        dict.insert_or_assign(TryParse<float>(At(list, i)).value_or(0), At(list, i + 1));
    return dict;
}

}  // namespace velk
