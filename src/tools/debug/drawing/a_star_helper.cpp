/*
 * Registers the search-area marker and draws its square outline as four lines at the object's
 * height.
 */
#include "tools/debug/drawing/a_star_helper.h"

#include "base/reflection/describe.h"
#include "runtime/scene/transform.h"

namespace velk {

VELK_REGISTER_TYPE(AStarHelper, "AStarHelper");

void AStarHelper::Describe(TypeBuilder<AStarHelper>& type) {
    type.Base<Component>().Field("center", &AStarHelper::center).Field("length", &AStarHelper::length);
}

void AStarHelper::OnDrawGizmos() {
    if (!show)
        return;
    Vector3 middle = GetTransform()->Position();
    // With a length of 30 and the object at the origin, the middle moves to (15, 0, -15), so the
    // square spans x 0 to 30 and z -30 to 0.
    if (!center)
        middle += Vector3{length / 2, 0, -length / 2};
    const float half = length / 2;
    const Vector3 corners[] = {middle + Vector3{-half, 0, -half}, middle + Vector3{half, 0, -half},
                               middle + Vector3{half, 0, half}, middle + Vector3{-half, 0, half}};
    Gizmos::color = {1, 0, 1, 1};
    // The remainder joins the last corner back to the first.
    for (std::size_t corner = 0; corner < std::size(corners); ++corner)
        Gizmos::DrawLine(corners[corner], corners[(corner + 1) % std::size(corners)]);
}

}  // namespace velk
