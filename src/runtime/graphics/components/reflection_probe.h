#pragma once

#include <span>

#include "base/math/shapes.h"
#include "runtime/graphics/resources/texture.h"
#include "runtime/scene/component.h"

namespace velk {

enum class ReflectionProbeShape { Box, Sphere };
enum class ReflectionProbeMode {
    /// Drawn from the scene by `Bake`, or on its first frame if nothing baked it before: content carries no faces.
    Baked,
    /// `customTexture`, six faces of a texture array.
    Custom,
};

/// What shiny surfaces inside its volume reflect: the scene around its position, as six faces in the order +x, -x,
/// +y, -y, +z, -z. Where volumes overlap, the higher importance wins, then the smaller volume; within
/// `blendDistance` of its border a probe fades into the next one. Main thread only.
class ReflectionProbe final : public Component {
public:
    /// The active and enabled probes.
    static std::span<ReflectionProbe* const> Active();

    /// The volume, in the world.
    Bounds GetBounds() const;
    /// 1 inside, falling to 0 over `blendDistance` at the border, 0 outside.
    float WeightAt(Vector3 point) const;
    /// What it reflects now: the baked faces, or the custom texture; empty before the first bake.
    Ref<Texture> GetTexture() const;

    /// Draws the scene around it into its faces, at once.
    void Bake();

    ReflectionProbeShape shape = ReflectionProbeShape::Box;
    ReflectionProbeMode mode = ReflectionProbeMode::Baked;
    /// The box's size, or the sphere's diameter in x.
    Vector3 size{10, 10, 10};
    /// From its transform's position.
    Vector3 center;
    int importance = 1;
    float blendDistance = 1;
    /// The side of each face.
    int resolution = 64;
    float intensity = 1;
    /// The layers that a bake draws.
    std::uint32_t cullingMask = ~0u;
    float nearClip = 0.3f;
    float farClip = 1000;
    Ref<Texture> customTexture;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<RenderTexture> m_faces;
};

}  // namespace velk
