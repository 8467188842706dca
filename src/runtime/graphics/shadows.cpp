#include "runtime/graphics/shadows.h"

#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/components/renderer.h"
#include "runtime/graphics/culling.h"
#include "runtime/graphics/lighting.h"
#include "runtime/graphics/rendering.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

/// A view of the light that holds the slice of the camera's view from `near` to `far`.
Matrix4 CascadeView(const Camera& camera, const Light& light, float near, float far) {
    const Vector3 eye = camera.GetTransform()->Position();
    const Quaternion turn = camera.GetTransform()->Rotation();
    // The slice's bounding sphere.
    Vector3 center;
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const float depth = i < 4 ? near : far;
        const Vector2 half = camera.HalfExtentAt(depth);
        const Vector3 local((i & 1 ? 1.0f : -1.0f) * half.x, (i & 2 ? 1.0f : -1.0f) * half.y, depth);
        corners[static_cast<std::size_t>(i)] = eye + turn * local;
        center = center + corners[static_cast<std::size_t>(i)] / 8;
    }
    float radius = 0;
    for (const Vector3 corner : corners)
        radius = std::max(radius, Vector3::Distance(corner, center));
    radius = std::max(radius, 1e-3f);

    const Quaternion lightTurn = light.GetTransform()->Rotation();
    const Quaternion unturn = lightTurn.Inverse();
    // Steps of one texel across the map keep the edges still while the camera moves.
    const float texel = 2 * radius / (static_cast<float>(Lighting::shadowMapSize) / Shadows::CASCADES);
    Vector3 seen = unturn * center;
    seen.x = std::floor(seen.x / texel) * texel;
    seen.y = std::floor(seen.y / texel) * texel;
    const Matrix4 view = Matrix4::TRS(seen * -1.0f, {}, Vector3::One()) * Matrix4::TRS({}, unturn, Vector3::One());
    // Casters behind the slice, towards the light, still shadow it.
    const float back = radius + 200, front = radius;
    const float range = back + front;
    const Matrix4 projection{
        {{1 / radius, 0, 0, 0}, {0, 1 / radius, 0, 0}, {0, 0, 2 / range, 0}, {0, 0, (back - front) / range, 1}}};
    return projection * view;
}

}  // namespace

Ref<RenderTexture> Shadows::ShadowMap() {
    static Ref<RenderTexture> map;
    const int side = std::clamp(Lighting::shadowMapSize, 16, 8192);
    if (!map || map->Width() != side)
        map = MakeRef<RenderTexture>(side, side / CASCADES, RenderTextureFormat::Depth);
    return map;
}

Ref<Material> Shadows::CasterMaterial() {
    static Ref<Material> material;
    if (!material)
        material = MakeRef<Material>(Shader::Find("Hidden/ShadowCaster"));
    return material;
}

void Shadows::Render(const Camera& camera, CommandBuffer& buffer) {
    static const PropertyId MAP = "_ShadowMap", PARAMS = "_ShadowParams", LIGHT = "_ShadowLight";
    static const PropertyId MATRICES[CASCADES] = {"_ShadowMatrix0", "_ShadowMatrix1"};
    const Ref<Light> light = Light::Main();
    const float distance = std::min(Lighting::shadowDistance, camera.farClip);
    if (!light || light->shadows == LightShadows::None || distance <= camera.nearClip) {
        buffer.SetGlobalVector(PARAMS, {0, 0, 0, 0});
        buffer.SetGlobalFloat(LIGHT, -1);
        return;
    }

    const Ref<RenderTexture> map = ShadowMap();
    const float split = camera.nearClip + (distance - camera.nearClip) * Math::Clamp01(Lighting::cascadeSplit);
    const float bounds[] = {camera.nearClip, split, distance};
    static std::array<Matrix4, CASCADES> toMap;

    static std::vector<DrawItem> casters;
    static std::vector<Bounds> boxes;
    casters.clear();
    boxes.clear();
    for (Renderer* renderer : Culling::Renderers()) {
        if (!light->ReachesLayer(renderer->GetSceneObject()->Layer()))
            continue;
        renderer->CollectShadowCasters(camera, casters);
        boxes.resize(casters.size(), renderer->GetBounds());
    }

    buffer.commands.insert(buffer.commands.end(), {CommandBuffer::SetTarget{map}, CommandBuffer::Clear{{}, true}});
    const auto width = static_cast<float>(map->Width()) / CASCADES, height = static_cast<float>(map->Height());
    for (int cascade = 0; cascade < CASCADES; ++cascade) {
        const Matrix4 viewProjection = CascadeView(camera, *light, bounds[cascade], bounds[cascade + 1]);
        // From clip space into this cascade's half of the map.
        const float left = static_cast<float>(cascade) / CASCADES;
        const Matrix4 toTexture{
            {{0.5f / CASCADES, 0, 0, 0}, {0, 0.5f, 0, 0}, {0, 0, 0.5f, 0}, {left + 0.5f / CASCADES, 0.5f, 0.5f, 1}}};
        toMap[static_cast<std::size_t>(cascade)] = toTexture * viewProjection;

        const Frustum frustum = Frustum::FromMatrix(viewProjection);
        buffer.commands.insert(buffer.commands.end(),
                               {CommandBuffer::SetViewport{{static_cast<float>(cascade) * width, 0, width, height}},
                                CommandBuffer::SetViewProjection{viewProjection, light->GetTransform()->Position()}});
        for (std::size_t i = 0; i < casters.size(); ++i) {
            if (!frustum.Intersects(boxes[i]))
                continue;
            const CommandBuffer::Draw& item = casters[i].draw;
            auto& draw = std::get<CommandBuffer::Draw>(buffer.commands.emplace_back(
                CommandBuffer::Draw{item.mesh, CasterMaterial(), item.localToWorld, item.properties, item.state}));
            draw.bones = item.bones;
        }
        Rendering::AddFrameShadowCasters(frustum, light->cullingMask, CasterMaterial(), buffer);
    }
    buffer.SetGlobalTexture(MAP, map);
    // Plain matrices rather than an array, which would take memory in every frame's commands.
    for (int cascade = 0; cascade < CASCADES; ++cascade)
        buffer.SetGlobalMatrix(MATRICES[cascade], toMap[static_cast<std::size_t>(cascade)]);
    buffer.SetGlobalVector(PARAMS, {Math::Clamp01(light->shadowStrength), split, distance,
                                    light->shadows == LightShadows::Soft ? 1.0f : 0.0f});
    buffer.SetGlobalFloat(LIGHT, static_cast<float>(Lighting::TableIndexOf(light.Get())));
}

}  // namespace velk
