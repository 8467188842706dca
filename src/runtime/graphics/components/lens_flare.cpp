/*
 * Keeps the list of enabled flares and turns them into draw commands for one camera. OnEnable and
 * OnDisable keep the shared list current, and DrawnBy and DrawAll read it. DrawAll finds each
 * flare's light on the screen, then draws its elements as quads placed straight in the picture's
 * -1 to 1 range, under a view-projection that it swaps in before the first quad and puts back at
 * the end. The quads share one lazily made material and differ by their property blocks.
 */
#include "runtime/graphics/components/lens_flare.h"

#include <algorithm>

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/transform.h"

namespace velk {
namespace {

std::vector<LensFlare*>& ActiveFlares() {
    static Immortal<std::vector<LensFlare*>> flares;
    return *flares;
}

Ref<Material> FlareMaterial() {
    static Ref<Material> material;
    if (!material)
        material = MakeRef<Material>(Shader::Find("Hidden/LensFlare"));
    return material;
}

const std::vector<LensFlareElement>& BuiltInElements() {
    static const std::vector<LensFlareElement> elements{
        {.position = 0, .size = 0.5f, .color = {1, 0.95f, 0.85f, 0.6f}},
        {.position = 0.6f, .size = 0.08f, .color = {0.6f, 0.8f, 1, 0.35f}},
        {.position = 1.3f, .size = 0.14f, .color = {1, 0.7f, 0.5f, 0.3f}},
        {.position = 1.8f, .size = 0.22f, .color = {0.5f, 1, 0.7f, 0.25f}},
    };
    return elements;
}

}  // namespace

VELK_REGISTER_TYPE(LensFlare, "LensFlare")
    .Base<Component>()
    .Field("brightness", &LensFlare::brightness)
    .Field("color", &LensFlare::color)
    .Field("directional", &LensFlare::directional);
VELK_REGISTER_TYPE(FlareLayer, "FlareLayer").Base<Component>();

std::span<LensFlare* const> LensFlare::Active() {
    return ActiveFlares();
}

void LensFlare::OnEnable() {
    ActiveFlares().push_back(this);
}

void LensFlare::OnDisable() {
    std::erase(ActiveFlares(), this);
}

std::span<const LensFlareElement> LensFlare::DrawnElements() const {
    return elements.empty() ? std::span<const LensFlareElement>(BuiltInElements()) : elements;
}

bool LensFlare::DrawnBy(const Camera& camera) {
    return !ActiveFlares().empty() && camera.GetSceneObject()->GetComponent<FlareLayer>();
}

void LensFlare::DrawAll(const Camera& camera, CommandBuffer& buffer) {
    static const PropertyId COLOR = "_Color", TEXTURE = "_MainTex", SOFT = "_Soft", LIGHT = "_FlareLight";
    if (!DrawnBy(camera) || !FlareMaterial())
        return;
    const Vector2 pixels = camera.PixelSize();
    // A picture without height counts as square, which avoids a division by zero.
    const float aspect = pixels.y > 0 ? pixels.x / pixels.y : 1;
    const Vector3 eye = camera.GetTransform()->Position();
    bool begun = false;
    for (LensFlare* flare : ActiveFlares()) {
        if (!camera.SeesLayer(flare->GetSceneObject()->Layer()))
            continue;
        const Transform& transform = *flare->GetTransform();
        // A directional light's point lies as far away as the camera sees, against the way its light goes.
        const Vector3 source =
            flare->directional ? eye - transform.Forward() * (camera.farClip * 0.99f) : transform.Position();
        const Vector3 viewport = camera.WorldToViewportPoint(source);
        // The 0.99 above keeps a directional light's point short of this far limit, which would
        // otherwise drop it.
        if (viewport.z <= camera.nearClip || viewport.z > camera.farClip)
            continue;
        // In the picture's -1 to 1 on each side.
        const Vector2 light(viewport.x * 2 - 1, viewport.y * 2 - 1);
        // Waits until a flare is known to be seen, so a camera that sees none gets no commands at
        // all.
        if (!begun) {
            buffer.commands.emplace_back(CommandBuffer::SetViewProjection{Matrix4(), eye});
            begun = true;
        }
        PropertyBlock properties;
        // What the camera's depth must reach at the light's point for the light to show.
        properties.SetVector(LIGHT,
                             {viewport.x, viewport.y, flare->directional ? camera.farClip * 0.98f : viewport.z, 0});
        for (const LensFlareElement& element : flare->DrawnElements()) {
            // With the light at (0.5, 0.2), an element at 1.8 gets the factor -0.8 and lands at
            // (-0.4, -0.16), on the far side of the centre.
            const Vector2 at = light * (1 - element.position);
            const Color tint = element.color * flare->color;
            properties.SetColor(
                COLOR, {tint.r * flare->brightness, tint.g * flare->brightness, tint.b * flare->brightness, tint.a});
            properties.SetFloat(SOFT, element.texture ? 0.0f : 1.0f);
            // The block goes on to the next element: one without a picture must not keep this one's.
            if (element.texture)
                properties.SetTexture(TEXTURE, element.texture);
            else
                properties.Remove(TEXTURE);
            // The picture is 2 units high, hence the doubling. At 1920 by 1080 a size of 0.5 gives
            // a quad 1 high and 0.5625 wide, which is 540 pixels each way.
            const float side = element.size * 2;
            buffer.commands.emplace_back(
                CommandBuffer::Draw{Mesh::Quad(), FlareMaterial(),
                                    Matrix4::TRS({at.x, at.y, 0}, {}, {side / aspect, side, 1}), properties});
        }
    }
    // Puts the camera's own matrix and culling back, so that commands added later aren't drawn in
    // screen space.
    if (begun)
        buffer.commands.emplace_back(
            CommandBuffer::SetViewProjection{camera.ViewProjection(), eye, camera.invertCulling});
}

}  // namespace velk
