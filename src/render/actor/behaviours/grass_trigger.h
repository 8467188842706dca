#pragma once

#include "runtime/graphics/components/renderer.h"

namespace velk::Quarv {

/// On a grass mesh of a numbered area: the grass turns see-through while the hero is in that area. Main thread
/// only.
class GrassTrigger final : public Component {
public:
    /// The area's number.
    int GrassSn = 0;
    Ref<Material> NormalMaterial;
    Ref<Material> TransparentMaterial;

    static void Describe(TypeBuilder<GrassTrigger>& type);

private:
    void OnStart() override;
    void OnDestroy() override;

    void OnEnterArea(int sn);
    void OnLeaveArea(int sn);
    void Show(const Ref<Material>& material);

    Ref<MeshRenderer> m_Renderer;
};

}  // namespace velk::Quarv
