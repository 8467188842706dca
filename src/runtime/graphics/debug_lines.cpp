/*
 * Collects lines in the world and draws them over each camera's picture. The first `Draw` hooks up
 * two callbacks: one adds the strips when a camera ends, the other empties the list at the
 * `Present` stage. Lines thus stay listed for all cameras that end before that stage.
 */
#include "runtime/graphics/debug_lines.h"

#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/rendering.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

constexpr float WIDTH_IN_PIXELS = 1.5f;

struct Line {
    Vector3 from;
    Vector3 to;
    Color32 color;
};

std::vector<Line> lines;

/// The two corners, at one end of a line, of a strip that faces the camera.
std::pair<Vertex, Vertex> CornersAt(Vector3 end, const Line& line, const Camera& camera) {
    const Transform& eye = *camera.GetTransform();
    // An orthographic camera looks the same way everywhere; in perspective the direction depends
    // on the point.
    const Vector3 sight = camera.orthographic ? eye.Forward() : end - eye.Position();
    // An end beside or behind the camera counts as lying at the near plane, so its width stays
    // positive.
    const float distance = std::max(Vector3::Dot(end - eye.Position(), eye.Forward()), camera.nearClip);
    // With a half height of 5 units over 1000 pixels this gives 0.0075, so the whole strip is
    // 0.015 units or 1.5 pixels wide.
    const float halfWidth = WIDTH_IN_PIXELS * camera.HalfExtentAt(distance).y / camera.PixelSize().y;
    const Vector3 side = Vector3::Cross(line.to - line.from, sight).Normalized() * halfWidth;
    return {{end - side, line.color}, {end + side, line.color}};
}

void AddDraw(Camera& camera, CommandBuffer& buffer) {
    if (lines.empty())
        return;
    MeshData strips;
    for (const Line& line : lines) {
        const auto [a, b] = CornersAt(line.from, line, camera);
        // The names are swapped here so that a, b, c, d run round the edge of the strip instead of
        // crossing it.
        const auto [d, c] = CornersAt(line.to, line, camera);
        strips.AddQuad(a, b, c, d);
    }
    // The buffer refers to the mesh and reads it only when it runs, so each draw gets one of its
    // own.
    const Ref<Mesh> mesh = MakeRef<Mesh>();
    mesh->SetData(strips);
    const RenderState onTop{.blend = BlendMode::Alpha, .depthTest = false, .depthWrite = false, .cullBack = false};
    buffer.commands.emplace_back(
        CommandBuffer::Draw{.mesh = mesh, .material = MakeRef<Material>(Shader::Find("Unlit")), .state = onTop});
}

void Forget() {
    lines.clear();
}

void Start() {
    Rendering::CameraEnds += &AddDraw;
    FrameLoop::Subscribe(FrameStage::Present, &Forget);
}

}  // namespace

void DebugLines::Draw(Vector3 from, Vector3 to, Color color) {
    [[maybe_unused]] static const bool started = (Start(), true);
    lines.push_back({from, to, Color32::From(color)});
}

}  // namespace velk
