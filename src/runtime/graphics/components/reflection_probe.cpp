/*
 * Keeps the list of enabled reflection probes and gives each one its volume, its weight at a point
 * and the texture it reflects. `OnEnable` and `OnDisable` maintain the list that `Active` hands
 * out, and renderers walk it to choose by weight. In `Baked` mode the texture is filled by `Bake`,
 * which turns a temporary camera through the six directions of `FACES`; `OnStart` calls it if
 * nothing did so before.
 */
#include "runtime/graphics/components/reflection_probe.h"

#include <vector>

#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/rendering.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

std::vector<ReflectionProbe*>& ActiveProbes() {
    static std::vector<ReflectionProbe*> probes;
    return probes;
}

/// Forward and up of the faces, in the order +x, -x, +y, -y, +z, -z; shaders pick faces by the same table.
constexpr std::pair<Vector3, Vector3> FACES[] = {
    {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, -1}},
    {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
};

}  // namespace

VELK_REGISTER_ENUM(ReflectionProbeShape, "ReflectionProbeShape",
                   {{"Box", ReflectionProbeShape::Box}, {"Sphere", ReflectionProbeShape::Sphere}});
VELK_REGISTER_ENUM(ReflectionProbeMode, "ReflectionProbeMode",
                   {{"Baked", ReflectionProbeMode::Baked}, {"Custom", ReflectionProbeMode::Custom}});
VELK_REGISTER_TYPE(ReflectionProbe, "ReflectionProbe")
    .Base<Component>()
    .Field("shape", &ReflectionProbe::shape)
    .Field("mode", &ReflectionProbe::mode)
    .Field("size", &ReflectionProbe::size)
    .Field("center", &ReflectionProbe::center)
    .Field("importance", &ReflectionProbe::importance)
    .Field("blendDistance", &ReflectionProbe::blendDistance)
    .Field("resolution", &ReflectionProbe::resolution)
    .Field("intensity", &ReflectionProbe::intensity)
    .Field("cullingMask", &ReflectionProbe::cullingMask)
    .Field("customTexture", &ReflectionProbe::customTexture);

std::span<ReflectionProbe* const> ReflectionProbe::Active() {
    // A view of the live list: enabling or disabling a probe while walking it can invalidate the
    // span.
    return ActiveProbes();
}

Bounds ReflectionProbe::GetBounds() const {
    // Only the position counts: `center` is added along the world's axes, and the transform's
    // rotation and scale leave the volume as it is.
    const Vector3 middle = GetTransform()->Position() + center;
    if (shape == ReflectionProbeShape::Sphere)
        return {middle, Vector3::One() * (size.x / 2)};
    return {middle, size / 2};
}

float ReflectionProbe::WeightAt(Vector3 point) const {
    const Bounds bounds = GetBounds();
    float inside = 0;
    if (shape == ReflectionProbeShape::Sphere) {
        inside = bounds.extents.x - Vector3::Distance(point, bounds.center);
    } else {
        const Vector3 offset = point - bounds.center;
        // The distance to the nearest face, negative once any axis is outside. With size 10, a
        // point 4.75 from the centre along x has 5 - 4.75 = 0.25 left, so a `blendDistance` of 1
        // gives weight 0.25.
        inside = std::min({bounds.extents.x - std::abs(offset.x), bounds.extents.y - std::abs(offset.y),
                           bounds.extents.z - std::abs(offset.z)});
    }
    if (inside < 0)
        return 0;
    return blendDistance > 0 ? std::min(inside / blendDistance, 1.0f) : 1.0f;
}

Ref<Texture> ReflectionProbe::GetTexture() const {
    if (mode == ReflectionProbeMode::Custom)
        return customTexture;
    return m_faces;
}

void ReflectionProbe::Bake() {
    const int side = std::clamp(resolution, 1, 2048);
    // The texture is reused while the side stays the same, so those who hold it see the new faces;
    // another resolution makes a new one.
    if (!m_faces || m_faces->Width() != side)
        m_faces = MakeRef<RenderTexture>(side, side, RenderTextureFormat::ARGB32, 6);

    const Ref<SceneObject> viewer = SceneObject::Create("Reflection probe view");
    viewer->SetActive(false);
    viewer->GetTransform()->SetPosition(GetTransform()->Position() + center);
    const Ref<Camera> camera = viewer->AddComponent<Camera>();
    // Six square views of 90 degrees meet at their edges and cover every direction once.
    camera->fieldOfView = 90;
    camera->nearClip = nearClip;
    camera->farClip = farClip;
    camera->cullingMask = cullingMask;
    camera->targetTexture = m_faces;
    if (const Ref<Camera> main = Camera::Main()) {
        camera->clearMode = main->clearMode;
        camera->background = main->background;
    }
    for (int face = 0; face < 6; ++face) {
        viewer->GetTransform()->SetRotation(Quaternion::LookRotation(FACES[face].first, FACES[face].second));
        camera->targetSlice = face;
        Rendering::Render(*camera);
    }
    DestroyNow(viewer);
}

void ReflectionProbe::OnStart() {
    if (mode == ReflectionProbeMode::Baked && !m_faces)
        Bake();
}

void ReflectionProbe::OnEnable() {
    ActiveProbes().push_back(this);
}

void ReflectionProbe::OnDisable() {
    std::erase(ActiveProbes(), this);
}

}  // namespace velk
