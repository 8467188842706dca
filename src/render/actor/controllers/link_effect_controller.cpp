/*
 * While a beam shows, each late update reads both ends, rebuilds the placement matrix if one has
 * moved, advances the texture offsets and issues one draw call. The beam itself is thus no object
 * in the scene. Starting takes a quad from the static queue and clones the material; stopping,
 * restarting or destroying the component all go through one release, which destroys the clone and
 * queues the quad again.
 */
#include "render/actor/controllers/link_effect_controller.h"

#include <cmath>

#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/rendering.h"
#include "runtime/graphics/resources/material.h"
#include "runtime/graphics/resources/mesh.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::ZoEngine {
namespace {

/// Where the beam's first placement is measured from: never a real end.
constexpr Vector3 UNPLACED{0, -1000, 0};

// The corners run from -1 to 1, so the quad is 2 units wide and high and Place scales by half the
// length. Both triangles wind the same way.
Ref<Mesh> MakeQuad() {
    MeshData data;
    const Vector3 corners[] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    const Vector2 uvs[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        data.vertices.push_back({.position = corners[i], .uv = uvs[i]});
    data.AddTriangle(0, 1, 2);
    data.AddTriangle(1, 3, 2);
    const Ref<Mesh> mesh = MakeRef<Mesh>();
    mesh->SetName("LinkEffectQuad");
    mesh->SetData(data);
    return mesh;
}

/// The fraction of each component, signed as it is.
Vector2 Fraction(Vector2 offset) {
    return {offset.x - std::trunc(offset.x), offset.y - std::trunc(offset.y)};
}

}  // namespace

VELK_REGISTER_TYPE(LinkEffectController, "ZoEngine.LinkEffectController").Base<Component>();

Ref<Mesh> LinkEffectController::GetLinkMesh() {
    while (!m_MeshCaches.empty()) {
        Ref<Mesh> mesh = std::move(m_MeshCaches.front());
        m_MeshCaches.pop_front();
        if (mesh)
            return mesh;
    }
    return MakeQuad();
}

void LinkEffectController::ReleaseLinkMesh(const Ref<Mesh>& mesh) {
    if (mesh)
        m_MeshCaches.push_back(mesh);
}

void LinkEffectController::ReleaseAllMeshes() {
    // The queue is emptied before its quads are destroyed. A quad in use by a showing beam is not
    // in the queue and stays.
    for (const Ref<Mesh>& mesh : std::exchange(m_MeshCaches, {}))
        Destroy(mesh);
}

void LinkEffectController::StartLinkEffect(const Ref<Transform>& from, const Ref<Transform>& to,
                                           const Ref<Camera>& mainCamera, const Ref<Material>& linkEffectMat, int layer,
                                           Vector4 scrollSpeed, Vector4 tilling, float width) {
    // Started again while showing: the running beam gives its quad and its material copy back first.
    if (m_LinkEffectShowing)
        ReleaseLink();
    m_TempLinkMesh = GetLinkMesh();
    m_TempMatrix = Matrix4();
    // Differs from the ends' positions, so that the first late update calls Place.
    m_LastFromPos = UNPLACED;
    m_LastToPos = UNPLACED;
    m_From = from;
    m_To = to;
    m_CurMainCamera = mainCamera;
    // Scrolling writes to the material, so the beam works on a clone. Without a material it counts
    // as showing but is not drawn.
    m_TempEffectMat = linkEffectMat ? linkEffectMat->Clone() : nullptr;
    m_ScrollSpeed = scrollSpeed;
    m_FirstTilling = {tilling.x, tilling.y};
    m_SecondTilling = {tilling.z, tilling.w};
    m_FirstOffset = {};
    m_SecondOffset = {};
    m_LinkEffectLayer = layer;
    m_LinkEffectWidth = width;
    m_LinkEffectShowing = true;
}

void LinkEffectController::StopLinkEffect() {
    if (m_LinkEffectShowing)
        ReleaseLink();
}

void LinkEffectController::ReleaseLink() {
    m_LinkEffectShowing = false;
    m_From = nullptr;
    m_To = nullptr;
    m_CurMainCamera = nullptr;
    if (const Ref<Material> copy = std::exchange(m_TempEffectMat, nullptr))
        Destroy(copy);
    ReleaseLinkMesh(std::exchange(m_TempLinkMesh, nullptr));
}

void LinkEffectController::Place(Vector3 from, Vector3 to) {
    const Vector3 axis = (to - from).Normalized();
    const Vector3 mid = (from + to) / 2;
    const Vector3 view = (m_CurMainCamera->GetTransform()->Position() - mid).Normalized();
    // The double cross product is the part of the view direction at right angles to the beam: axis
    // (0, 1, 0) and view (0, 0.6, 0.8) give (0, 0, 0.8). The quad thus turns about its length
    // without leaving the line between the ends.
    const Vector3 facing = Vector3::Cross(Vector3::Cross(axis, view), axis);
    // Ends 6 apart give a y scale of 3, which stretches the quad from -3 to 3 around the midpoint.
    // A width of 1 likewise draws a beam 2 units wide.
    m_TempMatrix = Matrix4::TRS(mid, Quaternion::LookRotation(facing, axis),
                                {m_LinkEffectWidth, Vector3::Distance(from, to) * 0.5f, 1});
}

void LinkEffectController::Scroll(float deltaTime) {
    Material& material = *m_TempEffectMat;
    const bool first = material.HasProperty(LINK_FIRST_TEXTURE_PROPERTY);
    const bool second = material.HasProperty(LINK_SECOND_TEXTURE_PROPERTY);
    if (!first && !second)
        return;
    // The offsets keep their full sum and only the fraction reaches the material: -0.8 a second
    // gives -1.6 after 2 seconds, set as -0.6.
    m_FirstOffset += Vector2(m_ScrollSpeed.x, m_ScrollSpeed.y) * deltaTime;
    m_SecondOffset += Vector2(m_ScrollSpeed.z, m_ScrollSpeed.w) * deltaTime;
    if (first) {
        material.SetTextureScale(LINK_FIRST_TEXTURE_PROPERTY, m_FirstTilling);
        material.SetTextureOffset(LINK_FIRST_TEXTURE_PROPERTY, Fraction(m_FirstOffset));
    }
    if (second) {
        material.SetTextureScale(LINK_SECOND_TEXTURE_PROPERTY, m_SecondTilling);
        material.SetTextureOffset(LINK_SECOND_TEXTURE_PROPERTY, Fraction(m_SecondOffset));
    }
}

void LinkEffectController::OnLateUpdate() {
    // If an end or the camera has gone, drawing stops, but the beam keeps its quad and material
    // until it is stopped.
    if (!m_LinkEffectShowing || !m_From || !m_To || !m_CurMainCamera || !m_TempEffectMat || !m_TempLinkMesh)
        return;
    const Vector3 from = m_From->Position();
    const Vector3 to = m_To->Position();
    if (from != m_LastFromPos || to != m_LastToPos) {
        m_LastFromPos = from;
        m_LastToPos = to;
        Place(from, to);
    }
    Scroll(::velk::Time::DeltaTime());
    const Matrix4 placement[] = {m_TempMatrix};
    Rendering::DrawMeshInstanced(m_TempLinkMesh, m_TempEffectMat, placement, {}, m_LinkEffectLayer, false, false);
}

void LinkEffectController::OnDestroy() {
    StopLinkEffect();
}

}  // namespace velk::ZoEngine
