/*
 * Turns enabled renderers and sprite masks into draw items for a camera. `CollectDraws` tests the
 * layer and the view, works out lighting and sorting once, and adds one item for each material;
 * `CollectShadowCasters` adds plainer items for shadows, without lighting or sorting. `GetBounds`
 * feeds the view test, the choice of lights and the depth. `SpriteMask` draws no colour but sets a
 * stencil bit, which renderers with a mask interaction then test.
 */
#include "runtime/graphics/components/renderer.h"

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/reflection_probe.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/light_probes.h"
#include "runtime/graphics/lighting.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {

VELK_REGISTER_ENUM(SpriteMaskInteraction, "SpriteMaskInteraction",
                   {{"None", SpriteMaskInteraction::None},
                    {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
                    {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
VELK_REGISTER_ENUM(ShadowCastingMode, "ShadowCastingMode",
                   {{"Off", ShadowCastingMode::Off},
                    {"On", ShadowCastingMode::On},
                    {"TwoSided", ShadowCastingMode::TwoSided},
                    {"ShadowsOnly", ShadowCastingMode::ShadowsOnly}});
VELK_REGISTER_ENUM(LightProbeUsage, "LightProbeUsage",
                   {{"Off", LightProbeUsage::Off},
                    {"BlendProbes", LightProbeUsage::BlendProbes},
                    {"UseProxyVolume", LightProbeUsage::UseProxyVolume},
                    {"CustomProvided", LightProbeUsage::CustomProvided}});
VELK_REGISTER_ENUM(ReflectionProbeUsage, "ReflectionProbeUsage",
                   {{"Off", ReflectionProbeUsage::Off},
                    {"BlendProbes", ReflectionProbeUsage::BlendProbes},
                    {"BlendProbesAndSkybox", ReflectionProbeUsage::BlendProbesAndSkybox},
                    {"Simple", ReflectionProbeUsage::Simple}});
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
        .Field("maskInteraction", &Renderer::maskInteraction)
        .Field("forceRenderingOff", &Renderer::forceRenderingOff)
        .Field("shadowCastingMode", &Renderer::shadowCastingMode)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Field("lightProbeUsage", &Renderer::lightProbeUsage)
        .Field("reflectionProbeUsage", &Renderer::reflectionProbeUsage)
        .Field("lightmapIndex", &Renderer::lightmapIndex)
        .Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset)
        .Field("renderingLayerMask", &Renderer::renderingLayerMask);
}

namespace {

/// The more important probe wins, then the smaller one.
bool Outranks(const ReflectionProbe& a, const ReflectionProbe& b) {
    if (a.importance != b.importance)
        return a.importance > b.importance;
    // A sphere counts as the box round it, so one of diameter 10 ties with a box of 10 by 10 by
    // 10. On a tie the probe met first keeps its place.
    const Vector3 sizeA = a.GetBounds().Size(), sizeB = b.GetBounds().Size();
    return sizeA.x * sizeA.y * sizeA.z < sizeB.x * sizeB.y * sizeB.z;
}

void ChooseReflections(Vector3 point, ObjectLighting& lighting) {
    const ReflectionProbe* best[2] = {};
    for (const ReflectionProbe* probe : ReflectionProbe::Active()) {
        if (probe->WeightAt(point) <= 0 || !probe->GetTexture())
            continue;
        if (!best[0] || Outranks(*probe, *best[0])) {
            // The old first moves down before it is replaced. Importances 1, 3, 2 in turn leave
            // (1), then (3, 1), then (3, 2).
            best[1] = best[0];
            best[0] = probe;
        } else if (!best[1] || Outranks(*probe, *best[1])) {
            best[1] = probe;
        }
    }
    if (!best[0])
        return;
    lighting.reflections[0] = best[0]->GetTexture();
    lighting.reflectionIntensity = best[0]->intensity;
    // The first fades out towards its border into the second, or into the sky.
    const float weight = best[0]->WeightAt(point);
    // At weight 0.25 a second probe takes a blend of 0.75; without one, an intensity of 1 drops to
    // 0.25 instead.
    if (best[1]) {
        lighting.reflections[1] = best[1]->GetTexture();
        lighting.reflectionBlend = 1 - weight;
    } else {
        lighting.reflectionIntensity *= weight;
    }
}

}  // namespace

Renderer::EnabledList& Renderer::EnabledRenderers() {
    static Immortal<EnabledList> renderers;
    return *renderers;
}

void Renderer::OnEnable() {
    DrawSource::OnEnable();
    EnabledRenderers().Add(*this);
}

void Renderer::OnDisable() {
    DrawSource::OnDisable();
    EnabledRenderers().Remove(*this);
}

ObjectLighting Renderer::GetLighting() {
    return GetLighting(GetBounds());
}

ObjectLighting Renderer::GetLighting(const Bounds& bounds) {
    ObjectLighting lighting;
    const int layer = GetSceneObject()->Layer();
    const std::uint64_t lights = Lighting::LightsState();
    ChosenLights& chosen = m_chosenLights;
    // The choice of lights is reused while the light state, the layer and the exact bounds are
    // those of the last choice; any change of bounds chooses anew. A state of 0 never counts as a
    // match.
    if (lights != 0 && chosen.state == lights && chosen.layer == layer && chosen.bounds.center == bounds.center &&
        chosen.bounds.extents == bounds.extents) {
        lighting.lights = chosen.lights;
    } else {
        Lighting::ChooseLights(bounds, layer, lighting);
        // Only `lights` is kept for the next call, so anything else that `ChooseLights` wrote
        // would be lost on a match. Probes and light maps are worked out every time.
        chosen = {lights, bounds, layer, lighting.lights};
    }
    lighting.receiveShadows = receiveShadows;
    // One point stands for the whole object, however large. Renderers given the same `probeAnchor`
    // sample the probes at the same place, so parts of one thing match.
    const Vector3 anchor = probeAnchor ? probeAnchor->Position() : bounds.center;
    if (lightProbeUsage == LightProbeUsage::BlendProbes)
        LightProbes::BlendSceneProbes(anchor, lighting);
    if (reflectionProbeUsage != ReflectionProbeUsage::Off)
        ChooseReflections(anchor, lighting);
    // An index below 0 or past the list leaves the light map fields at their defaults: with two
    // maps only 0 and 1 pass.
    if (lightmapIndex >= 0 && static_cast<std::size_t>(lightmapIndex) < Lighting::lightMaps.size()) {
        lighting.lightMapIndex = lightmapIndex;
        lighting.lightMapScaleOffset = lightmapScaleOffset;
    }
    return lighting;
}

// Tests neither the layer nor the view, since something out of sight can still throw a shadow into
// it. `ShadowsOnly` passes here and is turned away in `CollectDraws`.
void Renderer::CollectShadowCasters(const Camera& camera, std::vector<DrawItem>& items) {
    if (shadowCastingMode == ShadowCastingMode::Off || forceRenderingOff)
        return;
    const Ref<Mesh> mesh = MeshFor(camera);
    if (!mesh)
        return;
    for (const Ref<Material>& material : m_materials) {
        if (!material || material->state.queue >= RenderState::TRANSPARENT_QUEUE)
            continue;
        DrawItem item{{mesh, material, GetTransform()->LocalToWorld(), properties}};
        const bool twoSided = shadowCastingMode == ShadowCastingMode::TwoSided || !material->state.cullBack;
        // A fresh state, so the material's stencil and queue don't carry over; only its culling
        // does. Back faces are drawn if either the mode or the material asks for it.
        item.draw.state = RenderState{.cullBack = !twoSided};
        items.push_back(std::move(item));
    }
}

Bounds Renderer::GetBounds() const {
    // The box round the turned box: each axis of the world takes the reach of the three turned half sizes.
    const Bounds local = LocalBounds();
    const Matrix4& matrix = GetTransform()->LocalToWorld();
    Vector3 extents;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector4& column = matrix.columns[axis];
        // Absolute values, as opposite signs would cancel. Half sizes of 1 turned by 45 degrees
        // about z reach 0.707 + 0.707 = 1.414 along x and y, and 1 along z.
        extents = extents + Vector3(std::abs(column.x), std::abs(column.y), std::abs(column.z)) * local.extents[axis];
    }
    return {matrix.MultiplyPoint(local.center), extents};
}

const std::vector<Ref<Material>>& Renderer::OwnMaterials() {
    // Slots that still hold the copy made by an earlier call keep it, so repeated calls clone
    // nothing. A material put in later is cloned, and one shared by two slots becomes two separate
    // copies.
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
    if (!camera || forceRenderingOff || !camera->SeesLayer(GetSceneObject()->Layer()) ||
        shadowCastingMode == ShadowCastingMode::ShadowsOnly)
        return;
    const Bounds bounds = GetBounds();
    if (!camera->Sees(bounds))
        return;

    DrawItem item{{MeshFor(*camera), {}, GetTransform()->LocalToWorld(), properties}, sortingLayer, sortingOrder};
    item.draw.lighting = GetLighting(bounds);
    item.depth = camera->WorldToView().MultiplyPoint(bounds.center).z;
    std::vector<Ref<SortingGroup>> groups;
    if (SortingGroup::Count() > 0)
        groups = GetSceneObject()->GetComponentsInParent<SortingGroup>();
    for (const Ref<SortingGroup>& group : groups) {
        if (group->Enabled()) {
            // Each enabled group overwrites the one before, so the last in the list decides. A
            // renderer of order 5 in a group of order 2 sorts as 2, and keeps 5 as its order
            // within the group.
            item.sortingLayer = group->sortingLayer;
            item.sortingOrder = group->sortingOrder;
            item.orderInGroup = sortingOrder;
        }
    }

    for (std::size_t index = 0; index < m_materials.size(); ++index) {
        const Ref<Material>& material = m_materials[index];
        if (!material)
            continue;
        item.draw.material = material;
        if (maskInteraction != SpriteMaskInteraction::None) {
            const bool inside = maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
            // The override is a whole state, so it starts from this material's own and changes
            // only the stencil. It is written anew for each material, as `item` is reused and
            // would carry over the last one's.
            item.draw.state = material->state;
            item.draw.state->stencil = {inside ? StencilState::Test::Equal : StencilState::Test::NotEqual,
                                        SpriteMask::STENCIL_BIT, SpriteMask::STENCIL_BIT};
        }
        // The record is large: the last material takes it rather than a copy.
        if (index + 1 == m_materials.size())
            items.push_back(std::move(item));
        else
            items.push_back(item);
    }
}

void SpriteMask::CollectDraws(const Camera* camera, std::vector<DrawItem>& items) {
    if (!camera || !sprite || !camera->SeesLayer(GetSceneObject()->Layer()))
        return;
    // Made at the first draw and kept; mesh data and texture are set again on each call, so a
    // changed sprite shows at the next one.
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
    // The pivot is a share of the size and lands on the transform's origin: 200 by 100 pixels at
    // 100 a unit make 2 by 1 units, and a pivot of (0.5, 0.5) starts the rect at (-1, -0.5).
    quad.AddRect({-size.x * sprite->pivot.x, -size.y * sprite->pivot.y, size.x, size.y}, Vertex().color,
                 sprite->UvRect());
    m_mesh->SetData(quad);
    m_material->SetTexture(Material::MainTextureId(), sprite->texture);
    items.push_back({{m_mesh, m_material, GetTransform()->LocalToWorld()}});
}

std::span<Renderer* const> Culling::Renderers() {
    // Includes renderers with `forceRenderingOff` or `ShadowsOnly`; the collecting methods turn
    // those away.
    return Renderer::EnabledRenderers().Items();
}

}  // namespace velk
