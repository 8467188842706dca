#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/math/shapes.h"

namespace velk {

class Camera;
struct CustomPlane;

/// A box for culling, with the planes that it still has to be tested against.
struct CustomBounds {
    CustomBounds() = default;
    explicit CustomBounds(const Bounds& box);

    /// The closed boxes overlap on all three axes; touching counts.
    bool Intersects(const CustomBounds& other) const;
    /// `other` lies inside, faces included.
    bool Contains(const CustomBounds& other) const;
    /// Grows `min` and `max` to hold `other`; `center` stays.
    void Encapsulate(const CustomBounds& other);

    bool CameraContainsThis(const CustomPlane& plane) const;
    bool CameraContainsThis(std::span<const Plane> planes) const;
    /// Planes face into the view, so `Front` is the inner side.
    int CheckPlaneIntersection(const CustomPlane& plane) const;
    std::uint32_t CheckIntersectMask2(std::span<const CustomPlane> planes);
    /// Skips the bottom and top planes; tests every other plane when `force`, else those in `intersectionMask`.
    void CheckIntersectMask(std::span<const CustomPlane> planes, bool force, std::uint32_t& backmask,
                            std::uint32_t& frontmask, std::uint32_t& intersectionMask) const;
    bool CheckIntersectMask(std::span<const CustomPlane> planes, std::uint32_t& mask, bool modifyMask) const;
    /// False when the box lies wholly behind the left, right, bottom or top plane; `mask` gets the planes it
    /// straddles. The near and far planes are not tested.
    bool CheckIntersectMask(std::span<const CustomPlane> planes, std::uint32_t* mask) const;
    bool CheckIntersect(std::span<const CustomPlane> planes, std::uint32_t mask) const;

    Vector3 min;
    Vector3 max;
    Vector3 center;
    Vector3 size;
    std::uint32_t mask = 63;
    std::uint32_t intersectionMask = 0;
};

struct CustomSphere {
    /// Whether the box comes nearer than the radius on x, on y and on z, each on its own: a cube test.
    bool Test(const CustomBounds& box) const;
    /// Whether the centre lies on the inner side; the radius does not count.
    bool PlaneTest(const CustomPlane& plane) const;

    Vector3 center;
    float radius = 0;
};

struct CustomPlane {
    void UpdatePlane(const Plane& plane);

    Vector3 normal;
    float distance = 0;
    /// The plane's point nearest the world origin.
    Vector3 origin;
};

/// The one camera description that every detection reads.
struct DetectionInfo {
    static constexpr std::uint32_t LEFT = 1;
    static constexpr std::uint32_t RIGHT = 2;
    static constexpr std::uint32_t NEAR = 16;
    static constexpr std::uint32_t FAR = 32;
    /// Left, right, near and far: up and down are left out, unlike `PlaneEnum::ALL`.
    static constexpr std::uint32_t ALL = 51;

    enum class PlaneEnum : std::uint32_t {
        NONE = 0,
        LEFT = 1,
        RIGHT = 2,
        DOWN = 4,
        UP = 8,
        NEAR = 16,
        FAR = 32,
        ALL = 63
    };
    enum IntersectState { Front = 0, Back = 1, InterSect = 2 };

    bool HighlyOptmizedCameraDetection(const CustomSphere& sphere, std::uint32_t flag) const;

    Vector3 cameraForward;
    Vector3 cameraRight;
    /// Left, right, bottom, top, near, far.
    std::array<CustomPlane, 6> customPlanes{};
    std::array<Plane, 6> planes{};
    CustomSphere cameraInnerSphere;
    /// A cube of edge 50 m around the viewer.
    CustomBounds cameraBounds;
    /// A cube of edge 55 m around the viewer.
    CustomBounds cameraBounds1;
};

struct CameraInfo {
    void UpdateCamera(const Camera* camera);

    Vector3 cameraPosi;
    float fovTan = 0;
    std::array<Plane, 6> planes{};
    Bounds bounds;
};

}  // namespace velk
