#pragma once

#include <memory>
#include <span>
#include <vector>

#include "base/delegate.h"
#include "runtime/assets/asset.h"
#include "runtime/graphics/resources/property_block.h"
#include "runtime/graphics/resources/spherical_harmonics.h"

namespace velk {

struct ObjectLighting;

/// Baked light at points of a scene: spherical harmonics for each probe, and how much of up to four shadowing lights
/// it sees. Renderers that blend probes read the value at their position. Main thread only, but for the rebuild.
class LightProbes final : public Asset {
public:
    /// The loaded scene's probes; empty when it has none.
    static inline Ref<LightProbes> scene;

    /// Each probe starts dark and fully lit by the shadowing lights.
    explicit LightProbes(std::vector<Vector3> positions);

    int Count() const { return static_cast<int>(m_positions.size()); }
    std::span<const Vector3> Positions() const { return m_positions; }

    std::span<const SphericalHarmonics> Baked() const { return m_baked; }
    /// Throws `ArgumentException` unless there is one for each probe.
    void SetBaked(std::span<const SphericalHarmonics> probes);
    /// 27 floats a probe, as `SphericalHarmonics` orders them.
    std::vector<float> BakedCoefficients() const;
    /// Throws `ArgumentException` unless there are 27 for each probe.
    void SetBakedCoefficients(std::span<const float> coefficients);
    std::span<const Vector4> Occlusion() const { return m_occlusion; }
    /// Throws `ArgumentException` unless there is one for each probe.
    void SetOcclusion(std::span<const Vector4> occlusion);

    /// Blended from the nearest probes, and exactly a probe's own at its position. Without probes, dark and unshadowed.
    void GetInterpolatedProbe(Vector3 position, SphericalHarmonics& probe, Vector4& occlusion) const;

    /// Rebuilds, on a worker, the index that speeds up `GetInterpolatedProbe`; the answers stay the same meanwhile.
    /// `done` runs on the main thread once the new index is in use.
    void RebuildAsync(Action<> done = {});
    bool IsRebuilding() const { return m_rebuilding > 0; }

    /// What a renderer whose probe mode is "custom provided" reads: "_ProbeSH" (see `Lighting::ShaderHarmonics`),
    /// "_ProbeOcclusion" and "_HasProbe".
    static void CopyToBlock(const SphericalHarmonics& probe, Vector4 occlusion, PropertyBlock& block);
    /// The scene's probes blended at `position`, as a draw that blends probes takes them; nothing without probes.
    static void BlendSceneProbes(Vector3 position, ObjectLighting& lighting);

    /// The cells that the rebuild makes. Internal.
    struct Index;

private:
    std::vector<Vector3> m_positions;
    std::vector<SphericalHarmonics> m_baked;
    std::vector<Vector4> m_occlusion;
    std::shared_ptr<const Index> m_index;
    int m_rebuilding = 0;
};

}  // namespace velk
