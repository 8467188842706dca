/*
 * Answers two questions for the camera brain: which blend joins two named cameras, and how much
 * the incoming one weighs at a point of it. The registrations give the blends and their table to
 * reflection by field name.
 */
#include "runtime/camera_rig/blend.h"

#include "base/math/scalar.h"
#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_ENUM(CameraBlend::Style, "CameraBlend.Style",
                   {{"Cut", CameraBlend::Style::Cut},
                    {"EaseInOut", CameraBlend::Style::EaseInOut},
                    {"Linear", CameraBlend::Style::Linear},
                    {"Custom", CameraBlend::Style::Custom}});
VELK_REGISTER_TYPE(CameraBlend, "CameraBlend")
    .Field("style", &CameraBlend::style)
    .Field("time", &CameraBlend::time)
    .Field("curve", &CameraBlend::curve);
VELK_REGISTER_TYPE(CameraBlendEntry, "CameraBlendEntry")
    .Field("from", &CameraBlendEntry::from)
    .Field("to", &CameraBlendEntry::to)
    .Field("blend", &CameraBlendEntry::blend);
VELK_REGISTER_TYPE(CameraBlends, "CameraBlends").Base<Asset>().Field("entries", &CameraBlends::entries);

float CameraBlend::Weight(float fraction) const {
    const float t = Math::Clamp01(fraction);
    // This covers a `time` of 0 or less too, so such a blend shows the incoming camera in full at
    // any fraction.
    if (IsCut())
        return 1;
    switch (style) {
        case Style::Linear: return t;
        case Style::Custom: return Math::Clamp01(curve.Evaluate(t));
        // Smoothstep starts and ends at rest: a quarter of the way in, the weight is 0.0625 * 2.5,
        // about 0.16.
        default: return t * t * (3 - 2 * t);
    }
}

const CameraBlend* CameraBlends::Find(std::string_view from, std::string_view to) const {
    const auto match = [&](std::string_view wantedFrom, std::string_view wantedTo) -> const CameraBlend* {
        for (const CameraBlendEntry& entry : entries)
            if (entry.from == wantedFrom && entry.to == wantedTo)
                return &entry.blend;
        return nullptr;
    };
    // Each pass goes over the whole table, so an exact row wins even when it stands below a
    // wildcard row.
    if (const CameraBlend* exact = match(from, to))
        return exact;
    if (const CameraBlend* fromAny = match(from, ""))
        return fromAny;
    return match("", to);
}

}  // namespace velk
