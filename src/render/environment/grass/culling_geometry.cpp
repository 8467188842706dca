/*
 * Classifies boxes and spheres against camera planes, where a point p is in front when normal · p
 * + distance is at least 0. CheckPlaneIntersection gives the verdict for one plane, and the mask
 * methods gather it over several. Bit i of a mask stands for plane i, so a caller can pass on
 * which planes still need testing. Planes are copied in by UpdatePlane before use.
 */
#include "render/environment/grass/culling_geometry.h"

#include <cmath>

#include "runtime/graphics/components/camera.h"
#include "runtime/scene/transform.h"

namespace velk {

CustomBounds::CustomBounds(const Bounds& box)
    : min(box.Min()), max(box.Max()), center(box.center), size(box.Max() - box.Min()) {}

bool CustomBounds::Intersects(const CustomBounds& b) const {
    // Boxes that merely touch count as intersecting.
    return min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y && max.y >= b.min.y && min.z <= b.max.z &&
           max.z >= b.min.z;
}

bool CustomBounds::Contains(const CustomBounds& b) const {
    return b.min.x >= min.x && b.max.x <= max.x && b.min.y >= min.y && b.max.y <= max.y && b.min.z >= min.z &&
           b.max.z <= max.z;
}

void CustomBounds::Encapsulate(const CustomBounds& b) {
    min = Vector3::Zip(min, b.min, [](float p, float q) { return std::min(p, q); });
    max = Vector3::Zip(max, b.max, [](float p, float q) { return std::max(p, q); });
    size = max - min;
}

bool CustomBounds::CameraContainsThis(const CustomPlane& p) const {
    // For a unit normal this is 1 and leaves the distance as it is.
    const float lengthSquared = Vector3::Dot(p.normal, p.normal);
    return Vector3::Dot(p.normal, min) + p.distance * lengthSquared >= 0 &&
           Vector3::Dot(p.normal, max) + p.distance * lengthSquared >= 0;
}

bool CustomBounds::CameraContainsThis(std::span<const Plane> planes) const {
    for (const Plane& plane : planes) {
        CustomPlane custom;
        custom.UpdatePlane(plane);
        if (!CameraContainsThis(custom))
            return false;
    }
    return true;
}

// Two corners decide: the one furthest against the normal and the one furthest along it. With
// normal (1, 0, 0) and distance -5, a box from x = 6 to 8 gives 1 for the near corner and is in
// front; from 4 to 6 gives -1 and 1 and intersects; from 2 to 5 gives 0 for the far corner and is
// behind. Only signs matter, so the normal's length does not.
int CustomBounds::CheckPlaneIntersection(const CustomPlane& p) const {
    const Vector3 nearVertex{p.normal.x >= 0 ? min.x : max.x, p.normal.y >= 0 ? min.y : max.y,
                             p.normal.z >= 0 ? min.z : max.z};
    const Vector3 farVertex{p.normal.x >= 0 ? max.x : min.x, p.normal.y >= 0 ? max.y : min.y,
                            p.normal.z >= 0 ? max.z : min.z};
    if (p.distance + Vector3::Dot(p.normal, nearVertex) >= 0)
        return DetectionInfo::Front;
    if (p.distance + Vector3::Dot(p.normal, farVertex) <= 0)
        return DetectionInfo::Back;
    return DetectionInfo::InterSect;
}

// Works on the box's own masks. With mask 0b111 and planes 0 in front, 1 intersecting and 2
// behind, intersectionMask becomes 0b010 and mask 0b011. Cleared bits stay cleared for the next
// call unless the caller sets them again.
std::uint32_t CustomBounds::CheckIntersectMask2(std::span<const CustomPlane> planes) {
    intersectionMask = 0;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const std::uint32_t bit = 1u << i;
        if (!(mask & bit))
            continue;
        const int state = CheckPlaneIntersection(planes[i]);
        if (state == DetectionInfo::InterSect)
            intersectionMask |= bit;
        else if (state == DetectionInfo::Back)
            mask &= ~bit;
    }
    return mask;
}

// Sorts each tested plane into exactly one of three masks. Without `force`, only planes still
// marked as intersecting are tested again. From intersection 0b10011, with plane 0 in front, 1
// intersecting and 4 behind, bit 0 moves to frontmask, bit 4 to backmask, and 0b00010 remains.
void CustomBounds::CheckIntersectMask(std::span<const CustomPlane> planes, bool force, std::uint32_t& backmask,
                                      std::uint32_t& frontmask, std::uint32_t& intersection) const {
    for (std::size_t i = 0; i < planes.size(); ++i) {
        if (i == 2 || i == 3)
            continue;
        const std::uint32_t bit = 1u << i;
        if (!force && !(intersection & bit))
            continue;
        const int state = CheckPlaneIntersection(planes[i]);
        if (state == DetectionInfo::InterSect) {
            frontmask &= ~bit;
            backmask &= ~bit;
            intersection |= bit;
        } else if (state == DetectionInfo::Front) {
            frontmask |= bit;
            intersection &= ~bit;
            backmask &= ~bit;
        } else {
            frontmask &= ~bit;
            intersection &= ~bit;
            backmask |= bit;
            // One plane behind settles the matter; the planes after it keep the bits they came
            // with.
            return;
        }
    }
}

bool CustomBounds::CheckIntersectMask(std::span<const CustomPlane> planes, std::uint32_t& planeMask,
                                      bool modifyMask) const {
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const std::uint32_t bit = 1u << i;
        // Planes outside the mask are skipped without a test.
        if (!(planeMask & bit) || CheckPlaneIntersection(planes[i]) != DetectionInfo::Back)
            continue;
        // Just the first rejecting plane loses its bit, because the loop ends here.
        if (modifyMask)
            planeMask &= ~bit;
        return false;
    }
    return true;
}

// The mask is output only: it starts at 0 and collects the intersecting planes among the first
// four. After a false result it holds just those met before the rejecting plane.
bool CustomBounds::CheckIntersectMask(std::span<const CustomPlane> planes, std::uint32_t* planeMask) const {
    *planeMask = 0;
    for (std::size_t i = 0; i < planes.size() && i < 4; ++i) {
        const int state = CheckPlaneIntersection(planes[i]);
        if (state == DetectionInfo::Back)
            return false;
        if (state == DetectionInfo::InterSect)
            *planeMask |= 1u << i;
    }
    return true;
}

bool CustomBounds::CheckIntersect(std::span<const CustomPlane> planes, std::uint32_t planeMask) const {
    for (std::size_t i = 0; i < planes.size(); ++i)
        if ((planeMask & 1u << i) && CheckPlaneIntersection(planes[i]) == DetectionInfo::Back)
            return false;
    return true;
}

// Compares the gap on each axis separately, which amounts to a box grown by the radius. For radius
// 1 at the origin, a box whose nearest corner is (0.9, 0.9, 0) passes, though that corner is about
// 1.27 away. The comparison is strict, so a radius of 0 never passes.
bool CustomSphere::Test(const CustomBounds& box) const {
    const auto gap = [](float c, float lo, float hi) { return c < lo ? lo - c : c > hi ? c - hi : 0.0f; };
    return gap(center.x, box.min.x, box.max.x) < radius && gap(center.y, box.min.y, box.max.y) < radius &&
           gap(center.z, box.min.z, box.max.z) < radius;
}

bool CustomSphere::PlaneTest(const CustomPlane& plane) const {
    // Only the centre is tested; the radius plays no part.
    return Vector3::Dot(plane.normal, center) + plane.distance >= 0;
}

void CustomPlane::UpdatePlane(const Plane& plane) {
    normal = plane.normal;
    distance = plane.distance;
    // For a unit normal this is the point of the plane nearest the world origin.
    origin = normal * -distance;
}

bool DetectionInfo::HighlyOptmizedCameraDetection(const CustomSphere& sphere, std::uint32_t flag) const {
    // Pairs each flag with its index in customPlanes. Planes 2 and 3 are not tested here, and a
    // flag with none of these bits accepts the sphere.
    constexpr std::pair<std::uint32_t, int> tests[] = {{LEFT, 0}, {RIGHT, 1}, {NEAR, 4}, {FAR, 5}};
    for (const auto& [bit, plane] : tests)
        if ((flag & bit) && !sphere.PlaneTest(customPlanes[static_cast<std::size_t>(plane)]))
            return false;
    return true;
}

void CameraInfo::UpdateCamera(const Camera* camera) {
    // Without a camera the previous values stay in place.
    if (!camera)
        return;
    cameraPosi = camera->GetTransform()->Position();
    // Converts degrees to radians and halves the angle: a field of view of 90 gives the tangent of
    // 45 degrees, which is 1.
    fovTan = std::tan(camera->fieldOfView * 0.017453292f * 0.5f);
}

}  // namespace velk
