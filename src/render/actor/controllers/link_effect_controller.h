#pragma once

#include <deque>

#include "base/math/matrix4.h"
#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {
class Camera;
class Material;
class Mesh;
}  // namespace velk

namespace velk::ZoEngine {

/// Draws a beam between two transforms: one quad stretched from one to the other and turned about its length to face
/// the camera, with two scrolling textures ("_FirstTex", "_SecondTex") on its own copy of the material. Quads come
/// from a queue shared by all beams; the scene frees them with `ReleaseAllMeshes`. The link act starts and stops one
/// controller per link. Main thread only.
class LinkEffectController final : public Component {
public:
    static constexpr const char* LINK_FIRST_TEXTURE_PROPERTY = "_FirstTex";
    static constexpr const char* LINK_SECOND_TEXTURE_PROPERTY = "_SecondTex";

    /// `scrollSpeed` is (x, y) of the first texture and (z, w) of the second, in texture units a second; `tilling`
    /// their scales the same way. A beam that is showing is given back first.
    void StartLinkEffect(const Ref<Transform>& from, const Ref<Transform>& to, const Ref<Camera>& mainCamera,
                         const Ref<Material>& linkEffectMat, int layer, Vector4 scrollSpeed, Vector4 tilling,
                         float width);
    void StopLinkEffect();
    bool IsShowing() const { return m_LinkEffectShowing; }

    /// Destroys every quad in the shared queue and empties it.
    static void ReleaseAllMeshes();
    /// A quad from the shared queue, or a new one.
    static Ref<Mesh> GetLinkMesh();
    static void ReleaseLinkMesh(const Ref<Mesh>& mesh);
    static std::size_t CachedMeshCount() { return m_MeshCaches.size(); }

    /// This beam's own copy of the material while it shows.
    Ref<Material> m_TempEffectMat;

private:
    void OnLateUpdate() override;
    void OnDestroy() override;

    void ReleaseLink();
    void Place(Vector3 from, Vector3 to);
    void Scroll(float deltaTime);

    int m_LinkEffectLayer = 0;
    Vector4 m_ScrollSpeed{0, -0.8f, 0, 0.4f};
    Vector2 m_FirstTilling{1, 0.1f};
    Vector2 m_SecondTilling{1, 0.1f};
    Vector2 m_FirstOffset;
    Vector2 m_SecondOffset;
    float m_LinkEffectWidth = 1;
    Ref<Transform> m_From;
    Ref<Transform> m_To;
    Ref<Camera> m_CurMainCamera;
    Ref<Mesh> m_TempLinkMesh;
    Matrix4 m_TempMatrix;
    Vector3 m_LastFromPos;
    Vector3 m_LastToPos;
    bool m_LinkEffectShowing = false;

    static inline std::deque<Ref<Mesh>> m_MeshCaches;
};

}  // namespace velk::ZoEngine
