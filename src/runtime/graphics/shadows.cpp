#include "runtime/graphics/shadows.h"

#include <algorithm>
#include <cmath>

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

/// On while the main light's shadows are drawn, and while their edges are soft; at most 15 characters, so that
/// setting them each frame allocates nothing.
constexpr const char* SHADOWS_KEYWORD = "_SHADOWS_ON";
constexpr const char* SOFT_KEYWORD = "_SHADOWS_SOFT";

/// Where the tiles of the cascades lie in the map: one, two side by side, or two rows of two.
int Columns(int cascades) {
    return cascades == 1 ? 1 : 2;
}
int Rows(int cascades) {
    return cascades == 4 ? 2 : 1;
}

/// A view of the light that holds the slice of the camera's view from `near` to `far`, on a tile of `tile` texels.
/// A stable fit wraps the slice in its bounding sphere and moves in whole texels, so that edges stay still while the
/// camera turns and moves; a close fit wraps it in its box as the light sees it, which spends the texels better.
Matrix4 CascadeView(const Camera& camera, const Light& light, float near, float far, int tile,
                    ShadowProjection projection, float& texelSize) {
    const Vector3 eye = camera.GetTransform()->Position();
    const Quaternion turn = camera.GetTransform()->Rotation();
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

    const Quaternion unturn = light.GetTransform()->Rotation().Inverse();
    Vector3 seen = unturn * center;
    Vector2 half(radius, radius);
    if (projection == ShadowProjection::StableFit) {
        const float texel = 2 * radius / static_cast<float>(tile);
        seen.x = std::floor(seen.x / texel) * texel;
        seen.y = std::floor(seen.y / texel) * texel;
    } else {
        Vector2 low(seen.x, seen.y), high = low;
        for (const Vector3 corner : corners) {
            const Vector3 at = unturn * corner;
            low = {std::min(low.x, at.x), std::min(low.y, at.y)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y)};
        }
        seen.x = (low.x + high.x) / 2;
        seen.y = (low.y + high.y) / 2;
        half = {std::max((high.x - low.x) / 2, 1e-3f), std::max((high.y - low.y) / 2, 1e-3f)};
    }
    texelSize = 2 * std::max(half.x, half.y) / static_cast<float>(tile);
    const Matrix4 view = Matrix4::TRS(seen * -1.0f, {}, Vector3::One()) * Matrix4::TRS({}, unturn, Vector3::One());
    // Casters behind the slice, towards the light, still shadow it.
    const float back = radius + 200, front = radius;
    const float range = back + front;
    const Matrix4 projectionMatrix{
        {{1 / half.x, 0, 0, 0}, {0, 1 / half.y, 0, 0}, {0, 0, 2 / range, 0}, {0, 0, (back - front) / range, 1}}};
    return projectionMatrix * view;
}

/// The pass through which a caster's own material draws it: its "ShadowCaster" pass when the material clips by alpha,
/// so that a cut-out casts its cut-out shape; -1 to draw it with the plain caster.
int OwnCasterPass(const Material& material) {
    if (!material.IsKeywordEnabled("_ALPHATEST_ON") || !material.GetShader())
        return -1;
    const std::vector<std::string>& passes = material.GetShader()->Passes();
    const auto pass = std::ranges::find(passes, "ShadowCaster");
    return pass == passes.end() ? -1 : static_cast<int>(pass - passes.begin());
}

}  // namespace

Ref<RenderTexture> Shadows::ShadowMap(const ShadowSettings& settings) {
    static Ref<RenderTexture> map;
    const int side = std::clamp(settings.resolution, 16, 8192);
    const int height = side / Columns(settings.cascades) * Rows(settings.cascades);
    if (!map || map->Width() != side || map->Height() != height)
        map = MakeRef<RenderTexture>(side, height, RenderTextureFormat::Depth);
    return map;
}

Ref<Material> Shadows::CasterMaterial() {
    static Ref<Material> material;
    if (!material)
        material = MakeRef<Material>(Shader::Find("Hidden/ShadowCaster"));
    return material;
}

void Shadows::Render(const Camera& camera, CommandBuffer& buffer) {
    static const PropertyId MAP = "_ShadowMap", PARAMS = "_ShadowParams", SPLITS = "_ShadowSplits",
                            BIAS = "_ShadowBias", LIGHT = "_ShadowLight", SHADOWMASK = "_ShadowmaskMode";
    static const PropertyId MATRICES[MAX_CASCADES] = {"_ShadowMatrix0", "_ShadowMatrix1", "_ShadowMatrix2",
                                                      "_ShadowMatrix3"};
    const Ref<Light> light = Light::Main();
    const ShadowSettings settings = ShadowSettings::For(camera, light.Get());
    buffer.SetGlobalFloat(SHADOWMASK, settings.shadowmask == ShadowmaskMode::DistanceShadowmask ? 1.0f : 0.0f);
    // The lit shaders look at the map only in the variants that these keywords choose, so that a frame without
    // shadows, or with hard ones, does none of the filtering's work.
    buffer.commands.emplace_back(CommandBuffer::SetGlobalKeyword{SHADOWS_KEYWORD, settings.drawn});
    buffer.commands.emplace_back(CommandBuffer::SetGlobalKeyword{SOFT_KEYWORD, settings.soft});
    if (!settings.drawn) {
        buffer.SetGlobalVector(PARAMS, {0, 0, 0, 0});
        // A light that casts shadows keeps what the probes baked of them while its real-time ones are off.
        const bool casts = light && light->shadows != LightShadows::None;
        buffer.SetGlobalFloat(LIGHT, casts ? static_cast<float>(Lighting::TableIndexOf(light.Get())) : -1.0f);
        return;
    }

    const Ref<RenderTexture> map = ShadowMap(settings);
    const int cascades = settings.cascades, columns = Columns(cascades), rows = Rows(cascades);
    // Each cascade reaches `cascadeSplit` of the way that the next one reaches.
    const float split = Math::Clamp01(Lighting::cascadeSplit);
    std::array<float, MAX_CASCADES + 1> ends{camera.nearClip};
    for (int cascade = 0; cascade < cascades; ++cascade)
        ends[static_cast<std::size_t>(cascade + 1)] =
            camera.nearClip +
            (settings.distance - camera.nearClip) * std::pow(split, static_cast<float>(cascades - 1 - cascade));
    static std::array<Matrix4, MAX_CASCADES> toMap;
    std::array<Matrix4, MAX_CASCADES> viewProjections;
    std::array<Frustum, MAX_CASCADES> frusta;
    std::array<float, MAX_CASCADES> bias{};
    const int tile = map->Width() / columns;
    for (int cascade = 0; cascade < cascades; ++cascade) {
        const auto c = static_cast<std::size_t>(cascade);
        float texel = 0;
        viewProjections[c] = CascadeView(camera, *light, ends[c], ends[c + 1], tile, settings.projection, texel);
        frusta[c] = Frustum::FromMatrix(viewProjections[c]);
        bias[c] = 1.5f * texel;
    }

    // Only the renderers that some cascade holds are asked for their casters, each with the cascades that hold it
    // and the pass that draws it.
    static std::vector<DrawItem> casters;
    static std::vector<std::pair<unsigned, int>> cascadesAndPasses;
    casters.clear();
    cascadesAndPasses.clear();
    for (Renderer* renderer : Culling::Renderers()) {
        if (!light->ReachesLayer(renderer->GetSceneObject()->Layer()))
            continue;
        const Bounds box = renderer->GetBounds();
        unsigned holding = 0;
        for (int cascade = 0; cascade < cascades; ++cascade)
            if (frusta[static_cast<std::size_t>(cascade)].Intersects(box))
                holding |= 1u << cascade;
        if (holding == 0)
            continue;
        const std::size_t first = casters.size();
        renderer->CollectShadowCasters(camera, casters);
        for (std::size_t i = first; i < casters.size(); ++i)
            cascadesAndPasses.emplace_back(holding, OwnCasterPass(*casters[i].draw.material));
    }

    buffer.commands.insert(buffer.commands.end(), {CommandBuffer::SetTarget{map}, CommandBuffer::Clear{{}, true}});
    const float width = static_cast<float>(tile), height = static_cast<float>(map->Height() / rows);
    for (int cascade = 0; cascade < cascades; ++cascade) {
        const auto c = static_cast<std::size_t>(cascade);
        const Matrix4& viewProjection = viewProjections[c];
        // From clip space into this cascade's tile of the map.
        const float left = static_cast<float>(cascade % columns) / static_cast<float>(columns);
        const float bottom = static_cast<float>(cascade / columns) / static_cast<float>(rows);
        const float sx = 0.5f / static_cast<float>(columns), sy = 0.5f / static_cast<float>(rows);
        const Matrix4 toTexture{{{sx, 0, 0, 0}, {0, sy, 0, 0}, {0, 0, 0.5f, 0}, {left + sx, bottom + sy, 0.5f, 1}}};
        toMap[c] = toTexture * viewProjection;

        buffer.commands.insert(
            buffer.commands.end(),
            {CommandBuffer::SetViewport{{static_cast<float>(cascade % columns) * width,
                                         static_cast<float>(cascade / columns) * height, width, height}},
             CommandBuffer::SetViewProjection{viewProjection, light->GetTransform()->Position()}});
        for (std::size_t i = 0; i < casters.size(); ++i) {
            const auto [holding, ownPass] = cascadesAndPasses[i];
            if (!(holding & (1u << cascade)))
                continue;
            const CommandBuffer::Draw& item = casters[i].draw;
            auto& draw = std::get<CommandBuffer::Draw>(buffer.commands.emplace_back(
                CommandBuffer::Draw{item.mesh, ownPass < 0 ? CasterMaterial() : item.material, item.localToWorld,
                                    item.properties, item.state}));
            draw.bones = item.bones;
            draw.pass = std::max(ownPass, 0);
        }
        Rendering::AddFrameShadowCasters(frusta[c], light->cullingMask, CasterMaterial(), buffer);
    }
    buffer.SetGlobalTexture(MAP, map);
    // Plain matrices rather than an array, which would take memory in every frame's commands.
    for (int cascade = 0; cascade < cascades; ++cascade)
        buffer.SetGlobalMatrix(MATRICES[cascade], toMap[static_cast<std::size_t>(cascade)]);
    buffer.SetGlobalVector(PARAMS, {Math::Clamp01(light->shadowStrength), static_cast<float>(cascades),
                                    settings.distance, settings.soft ? 1.0f : 0.0f});
    buffer.SetGlobalVector(SPLITS, {ends[1], ends[2], ends[3], ends[4]});
    buffer.SetGlobalVector(BIAS, {bias[0], bias[1], bias[2], bias[3]});
    buffer.SetGlobalFloat(LIGHT, static_cast<float>(Lighting::TableIndexOf(light.Get())));
}

}  // namespace velk
