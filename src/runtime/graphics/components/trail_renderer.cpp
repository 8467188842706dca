/*
 * Records where a moving object has been and turns that record into a band facing the camera. Each
 * late update ages the ring of points, drops those that have expired and may leave a new one at
 * the object's position. When a camera asks for the mesh, the points are taken newest first into
 * local space, given width, colour and distance along the band, and passed to `AddBand`, which
 * appends vertices and indices. The ring gets its memory in `OnEnable`, which must therefore run
 * before any update.
 */
#include "runtime/graphics/components/trail_renderer.h"

#include "base/errors.h"
#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk {

VELK_REGISTER_TYPE(TrailRenderer, "TrailRenderer");
// A fresh trail supplies the default that goes with each range, so the defaults are written down
// only in the class.
[[maybe_unused]] static const bool trailContentChecked =
    CheckedContent::Register(TypeOf<TrailRenderer>(), [](Object& trail) {
        std::vector<ContentFault> faults;
        auto& self = static_cast<TrailRenderer&>(trail);
        const TrailRenderer defaults;
        CheckWithin(faults, "time", self.time, 0.0f, 1e6f, defaults.time);
        CheckWithin(faults, "minVertexDistance", self.minVertexDistance, 0.0f, 1e6f, defaults.minVertexDistance);
        CheckWithin(faults, "widthMultiplier", self.widthMultiplier, 0.0f, 1e6f, defaults.widthMultiplier);
        return faults;
    });

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
    type.Base<Renderer>()
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("widthCurve", &TrailRenderer::widthCurve)
        .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
        .Field("colorGradient", &TrailRenderer::colorGradient)
        .Field("textureMode", &TrailRenderer::textureMode)
        .Field("emitting", &TrailRenderer::emitting);
}

// Appends two vertices for each point and two triangles for each stretch between neighbours, after
// whatever `data` already holds. `eye` must be in the same space as the points. Fewer than two
// points make no stretch and add nothing.
void AddBand(MeshData& data, std::span<const BandPoint> points, Vector3 eye) {
    if (points.size() < 2)
        return;
    const auto base = static_cast<std::uint32_t>(data.vertices.size());
    const std::size_t last = points.size() - 1;
    data.vertices.resize(data.vertices.size() + points.size() * 2);
    // Taken after the resize, which may move the vertices to new memory.
    Vertex* vertex = data.vertices.data() + base;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const BandPoint& point = points[i];
        // Across the stretch on either side and across the view, so that the band shows its full width.
        const Vector3 along = points[std::min(i + 1, last)].position - points[i > 0 ? i - 1 : 0].position;
        // At right angles both to the band and to the line of sight; half the width goes to each
        // side.
        const Vector3 half = Vector3::Cross(along, eye - point.position).Normalized() * (point.width / 2);
        *vertex++ = {point.position - half, point.color, {point.u, 0}};
        *vertex++ = {point.position + half, point.color, {point.u, 1}};
    }
    const std::size_t first = data.indices.size();
    data.indices.resize(first + last * 6);
    std::uint32_t* index = data.indices.data() + first;
    // Each point owns two vertices, so `a` moves on by two. With three points and `base` 10 the
    // quads start at 10 and 12: the first joins vertices 10 to 13, the second 12 to 15, which
    // makes 12 indices.
    for (std::uint32_t a = base; a < base + static_cast<std::uint32_t>(last) * 2; a += 2) {
        const std::uint32_t quad[] = {a, a + 1, a + 3, a + 3, a + 2, a};
        index = std::copy(std::begin(quad), std::end(quad), index);
    }
}

// The old points stay in memory but can no longer be reached, since every read goes through the
// count.
void TrailRenderer::Clear() {
    m_first = m_count = 0;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= m_count)
        throw IndexOutOfRangeException(Format("A trail of {0} points has none at {1}.", m_count, index));
    return At(index).position;
}

// Wraps round the end of the ring: with `m_first` 510, index 3 is slot 513 % 512 = 1. It checks
// nothing, so callers keep the index below `m_count`.
const TrailRenderer::Point& TrailRenderer::At(int index) const {
    return m_points[static_cast<std::size_t>((m_first + index) % MAX_POINTS)];
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    m_points.resize(MAX_POINTS);
}

void TrailRenderer::OnLateUpdate() {
    m_clock += Time::DeltaTime();
    // An age is never greater than infinity or NaN, so with such a time no point would ever
    // expire; it counts as zero instead.
    const float last = std::isfinite(time) ? time : 0;
    // Points are stored in order of birth, so the loop can stop at the first one that is young
    // enough. This comes before the test of `emitting`, so that a trail that is switched off still
    // fades.
    while (m_count > 0 && m_clock - At(0).born > last) {
        m_first = (m_first + 1) % MAX_POINTS;
        --m_count;
    }
    if (!emitting)
        return;
    const Vector3 here = GetTransform()->Position();
    // Measured from the last point left, not from the last frame, so slow movement adds up: at
    // 0.04 a frame with a distance of 0.1, the third frame leaves a point.
    if (m_count > 0 && Vector3::Distance(At(m_count - 1).position, here) < minVertexDistance)
        return;
    // A full ring gives up its oldest point, which frees the slot that is written next.
    if (m_count == MAX_POINTS) {
        m_first = (m_first + 1) % MAX_POINTS;
        --m_count;
    }
    m_points[static_cast<std::size_t>((m_first + m_count) % MAX_POINTS)] = {here, m_clock};
    ++m_count;
}

Bounds TrailRenderer::LocalBounds() const {
    if (m_count == 0)
        return {};
    // The points are kept in the world, but the bounds are local, so they have to be worked out
    // anew as the object moves.
    const Matrix4 toLocal = GetTransform()->WorldToLocal();
    Vector3 low = toLocal.MultiplyPoint(At(0).position), high = low;
    for (int i = 0; i < m_count; ++i) {
        const Vector3 local = toLocal.MultiplyPoint(At(i).position);
        low = Vector3::Min(low, local);
        high = Vector3::Max(high, local);
    }
    const float margin = widthMultiplier * std::max(widthCurve.Evaluate(0), widthCurve.Evaluate(1));
    return Bounds::Between(low - Vector3::One() * margin, high + Vector3::One() * margin);
}

Ref<Mesh> TrailRenderer::MeshFor(const Camera& camera) {
    if (m_count == 0)
        return {};
    const Matrix4 toLocal = GetTransform()->WorldToLocal();
    const Vector3 eye = toLocal.MultiplyPoint(camera.GetTransform()->Position());
    // Keeps the division by the lifetime below valid when `time` is zero.
    const float span = std::max(time, 1e-6f);
    // A constant width or colour, as most trails have, is taken once.
    const bool sameWidth = widthCurve.mode == MinMaxCurve::Mode::Constant;
    const bool sameColor = colorGradient.colorKeys.size() <= 1 && colorGradient.alphaKeys.size() <= 1;
    const float width = widthCurve.Evaluate(0) * widthMultiplier;
    const Color32 color = Color32::From(colorGradient.Evaluate(0));
    // From the object to the oldest point, each with its distance along the band so far.
    m_band.clear();
    float length = 0;
    const auto add = [&](Vector3 world, float age) {
        // The place on the curves goes by age, not by distance: with a `time` of 5, a point 2
        // seconds old reads them at 0.4.
        const float t = Math::Clamp01(age / span);
        const Vector3 local = toLocal.MultiplyPoint(world);
        if (!m_band.empty())
            length += Vector3::Distance(m_band.back().position, local);
        m_band.push_back({local, sameWidth ? width : widthCurve.Evaluate(t) * widthMultiplier,
                          sameColor ? color : Color32::From(colorGradient.Evaluate(t)), length});
    };
    // Joins the band to the object itself, which may have moved on since the last point was left.
    if (emitting)
        add(GetTransform()->Position(), 0);
    for (int i = m_count - 1; i >= 0; --i)
        add(At(i).position, m_clock - At(i).born);
    // A single point, or points that all coincide, give no band. Returning here also keeps the
    // stretched coordinate below from dividing by zero.
    if (length <= 0)
        return {};
    // Until now `u` held the distance along the band. Tiled, it becomes a count of widths: 0.5
    // along a band 0.1 wide gives 5. Stretched, it runs from 0 at the start to 1 at the oldest
    // point.
    for (BandPoint& point : m_band)
        point.u = textureMode == TrailTextureMode::Tile ? point.u / std::max(point.width, 1e-6f) : point.u / length;

    m_data.Clear();
    AddBand(m_data, m_band, eye);
    // One mesh is made on first use and refilled by later calls.
    if (!m_mesh)
        m_mesh = MakeRef<Mesh>();
    m_mesh->SetData(m_data);
    return m_mesh;
}

}  // namespace velk
