#pragma once

namespace velk {

/// What a virtual camera asks of the real camera's optics. Copied whole between cameras.
struct Lens {
    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// Roll about the view direction, in degrees.
    float dutch = 0;
    bool orthographic = false;
    /// Half the height, when orthographic.
    float orthographicSize = 5;

    /// `t` is clamped to 0..1; the projection switches at the middle.
    static Lens Lerp(const Lens& from, const Lens& to, float t);

    bool operator==(const Lens&) const = default;
};

}  // namespace velk
