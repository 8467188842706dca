#pragma once

#include <span>
#include <vector>

#include "runtime/graphics/components/particle_system.h"

namespace velk {

/// Draws a band behind its object as it moves. A point is left where the object has moved `minVertexDistance` from
/// the last one, and each lasts `time` seconds; the band runs from the object to the oldest point, so that once the
/// object stops it shrinks away. Main thread only.
class TrailRenderer final : public Renderer {
public:
    /// The most points that it keeps; the oldest go first.
    static constexpr int MAX_POINTS = 512;

    /// Forgets every point at once.
    void Clear();
    /// The points that it has left, the oldest first, in the world.
    int PositionCount() const { return m_count; }
    /// Throws `IndexOutOfRangeException` for an index without a point.
    Vector3 GetPosition(int index) const;

    static void Describe(TypeBuilder<TrailRenderer>& type);

    /// Seconds that each point lasts.
    float time = 5;
    float minVertexDistance = 0.1f;
    /// From the object (0) to the end of the band (1), times `widthMultiplier`.
    MinMaxCurve widthCurve = 1;
    float widthMultiplier = 0.1f;
    /// From the object (0) to the end of the band (1).
    Gradient colorGradient;
    TrailTextureMode textureMode = TrailTextureMode::Stretch;
    /// While off, it leaves no new points, and those it has fade away.
    bool emitting = true;

private:
    struct Point {
        Vector3 position;
        float born = 0;
    };

    void OnEnable() override;
    void OnLateUpdate() override;
    Bounds LocalBounds() const override;
    Ref<Mesh> MeshFor(const Camera& camera) override;
    /// The point `index` places after the oldest.
    const Point& At(int index) const;

    /// A ring: `m_count` points from `m_first` on.
    std::vector<Point> m_points;
    int m_first = 0;
    int m_count = 0;
    /// Seconds since it was enabled.
    float m_clock = 0;
    std::vector<BandPoint> m_band;
    Ref<Mesh> m_mesh;
    MeshData m_data;
};

}  // namespace velk
