#include "runtime/graphics/components/renderer.h"

#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"

namespace velk {

VELK_REGISTER_ENUM(SpriteMaskInteraction, "SpriteMaskInteraction",
                   {{"None", SpriteMaskInteraction::None},
                    {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
                    {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
VELK_REGISTER_TYPE(Renderer, "Renderer");
VELK_REGISTER_TYPE(MeshRenderer, "MeshRenderer").Base<Renderer>().Field("mesh", &MeshRenderer::mesh);
VELK_REGISTER_TYPE(SortingGroup, "SortingGroup")
    .Base<Component>()
    .Field("sortingLayer", &SortingGroup::sortingLayer)
    .Field("sortingOrder", &SortingGroup::sortingOrder);
VELK_REGISTER_TYPE(SpriteMask, "SpriteMask").Base<Component>().Field("sprite", &SpriteMask::sprite);

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Base<Component>()
        .Field("materials", &Renderer::m_materials)
        .Field("sortingLayer", &Renderer::sortingLayer)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("maskInteraction", &Renderer::maskInteraction);
}

Bounds Renderer::GetBounds() const {
    const Bounds local = LocalBounds();
    Bounds world{GetTransform()->TransformPoint(local.center), {}};
    for (const Vector3 corner : local.Corners())
        world.Encapsulate({GetTransform()->TransformPoint(corner), {}});
    return world;
}

const std::vector<Ref<Material>>& Renderer::OwnMaterials() {
    for (Ref<Material>& material : m_materials)
        if (material && std::ranges::find(m_ownCopies, material) == m_ownCopies.end())
            material = material->Clone();
    m_ownCopies = m_materials;
    return m_materials;
}

void Renderer::SetMaterial(Ref<Material> material) {
    m_materials.resize(std::max<std::size_t>(m_materials.size(), 1));
    m_materials.front() = std::move(material);
}

void Renderer::CollectDraws(const Camera* camera, std::vector<DrawItem>& items) {
    if (!camera || !camera->SeesLayer(GetSceneObject()->Layer()))
        return;
    const Bounds bounds = GetBounds();
    if (!camera->Sees(bounds))
        return;

    DrawItem item{{MeshFor(*camera), {}, GetTransform()->LocalToWorld(), properties}, sortingLayer, sortingOrder};
    item.depth = camera->WorldToView().MultiplyPoint(bounds.center).z;
    for (const Ref<SortingGroup>& group : GetSceneObject()->GetComponentsInParent<SortingGroup>()) {
        if (group->Enabled()) {
            item.sortingLayer = group->sortingLayer;
            item.sortingOrder = group->sortingOrder;
            item.orderInGroup = sortingOrder;
        }
    }

    for (const Ref<Material>& material : m_materials) {
        if (!material)
            continue;
        item.draw.material = material;
        if (maskInteraction != SpriteMaskInteraction::None) {
            const bool inside = maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
            item.draw.state = material->state;
            item.draw.state->stencil = {inside ? StencilState::Test::Equal : StencilState::Test::NotEqual,
                                        SpriteMask::STENCIL_BIT, SpriteMask::STENCIL_BIT};
        }
        items.push_back(item);
    }
}

void SpriteMask::CollectDraws(const Camera* camera, std::vector<DrawItem>& items) {
    if (!camera || !sprite || !camera->SeesLayer(GetSceneObject()->Layer()))
        return;
    if (!m_mesh) {
        m_mesh = MakeRef<Mesh>();
        m_material = MakeRef<Material>(Shader::Find("UI/Default"));
        // Queue 0 puts it before everything that may test it.
        m_material->state = {.queue = 0,
                             .depthTest = false,
                             .depthWrite = false,
                             .cullBack = false,
                             .colorWrite = false,
                             .stencil = {.reference = STENCIL_BIT, .writeMask = STENCIL_BIT}};
        m_material->SetFloat("_Cutoff", 0.2f);
    }
    const Vector2 size = sprite->rect.Size() / sprite->pixelsPerUnit;
    MeshData quad;
    quad.AddRect({-size.x * sprite->pivot.x, -size.y * sprite->pivot.y, size.x, size.y}, Vertex().color,
                 sprite->UvRect());
    m_mesh->SetData(quad);
    m_material->SetTexture(Material::MainTextureId(), sprite->texture);
    items.push_back({{m_mesh, m_material, GetTransform()->LocalToWorld()}});
}

}  // namespace velk
