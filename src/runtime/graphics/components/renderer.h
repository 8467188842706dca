#pragma once

#include "runtime/graphics/rendering.h"
#include "runtime/graphics/resources/sprite.h"

namespace velk {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
/// The numbers appear in stored data.
enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class ReflectionProbeUsage { Off = 0, BlendProbes = 1, BlendProbesAndSkybox = 2, Simple = 3 };

/// Draws a mesh once with each of its materials, for the cameras that see its layer and its bounds, lit by the
/// lights that reach it, its probes and its light map.
class Renderer : public DrawSource {
public:
    /// In the world.
    Bounds GetBounds() const;

    /// Slots may be empty.
    const std::vector<Ref<Material>>& SharedMaterials() const { return m_materials; }
    Ref<Material> SharedMaterial() const { return m_materials.empty() ? nullptr : m_materials.front(); }
    /// Copies that are this renderer's own: made on the first request, the same ones afterwards.
    const std::vector<Ref<Material>>& OwnMaterials();
    Ref<Material> OwnMaterial() { return OwnMaterials().empty() ? nullptr : m_materials.front(); }
    /// They are used as they are.
    void SetMaterials(std::vector<Ref<Material>> materials) { m_materials = std::move(materials); }
    /// The first slot.
    void SetMaterial(Ref<Material> material);

    void CollectDraws(const Camera* camera, std::vector<DrawItem>& items) override;
    /// What draws it into the shadow maps of `camera`'s frame; nothing when it casts no shadows. The device draws
    /// these with the shadow caster shader.
    virtual void CollectShadowCasters(const Camera& camera, std::vector<DrawItem>& items);
    /// The lights, probe and light map of a draw of it now.
    ObjectLighting GetLighting();
    /// The same, for its bounds in the world.
    ObjectLighting GetLighting(const Bounds& bounds);
    static void Describe(TypeBuilder<Renderer>& type);

    void OnEnable() override;
    void OnDisable() override;

    int sortingLayer = 0;
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
    /// Wins over the materials' values. With `LightProbeUsage::CustomProvided` it holds the probe values, as
    /// `LightProbes::CopyToBlock` writes them.
    PropertyBlock properties;

    /// Leaves it out of every draw, shadows too, while it stays enabled.
    bool forceRenderingOff = false;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;
    /// Where the probes are read; empty for the centre of its bounds.
    Ref<Transform> probeAnchor;
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
    /// Into `Lighting::lightMaps`; -1 for none.
    int lightmapIndex = -1;
    /// Scale (x, y) and offset (z, w) of the mesh's coordinates into its light map.
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

protected:
    virtual Bounds LocalBounds() const = 0;
    /// In local space. Empty to draw nothing.
    virtual Ref<Mesh> MeshFor(const Camera& camera) = 0;

private:
    friend struct Culling;

    std::vector<Ref<Material>> m_materials;
    std::vector<Ref<Material>> m_ownCopies;
    std::uint32_t m_enabledSlot = NO_LIST_SLOT;
    /// The lights chosen last, for these bounds and layer, in this state of the lights (0 for none).
    struct ChosenLights {
        std::uint64_t state = 0;
        Bounds bounds;
        int layer = 0;
        std::array<std::int8_t, ObjectLighting::MAX_LIGHTS> lights{};
    } m_chosenLights;

    using EnabledList = SlotList<Renderer, &Renderer::m_enabledSlot>;
    static EnabledList& EnabledRenderers();
};

class MeshRenderer : public Renderer {
public:
    Ref<Mesh> mesh;

protected:
    Bounds LocalBounds() const override { return mesh ? mesh->GetBounds() : Bounds(); }
    Ref<Mesh> MeshFor(const Camera&) override { return mesh; }
};

/// The renderers below it are sorted as one, at this layer and order. Of nested groups the outermost counts.
class SortingGroup final : public Component {
public:
    /// How many there are, enabled or not: while there are none, renderers need not look for one above them.
    static int Count() { return Counted::count; }

    int sortingLayer = 0;
    int sortingOrder = 0;

private:
    /// Counts itself in and out, copies too. Main thread only, as components are.
    struct Counted {
        Counted() { ++count; }
        Counted(const Counted&) { ++count; }
        Counted& operator=(const Counted&) = default;
        ~Counted() { --count; }
        static inline int count = 0;
    };
    Counted m_counted;
};

/// Marks the area that its sprite covers, for the renderers that have a `maskInteraction`.
class SpriteMask final : public DrawSource {
public:
    /// The stencil bit that it sets. UI masks count up from the lowest.
    static constexpr std::uint8_t STENCIL_BIT = 128;

    void CollectDraws(const Camera* camera, std::vector<DrawItem>& items) override;

    Ref<Sprite> sprite;

private:
    Ref<Mesh> m_mesh;
    Ref<Material> m_material;
};

}  // namespace velk
