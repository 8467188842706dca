/*
 * Draws two full-screen looks by blitting the camera's picture through a material kept in a static
 * field, which the first instance to start fills and later ones reuse.
 */
#include "render/lighting/capture/low_hp.h"

#include "runtime/graphics/device/graphics_device.h"
#include "runtime/graphics/resources/material.h"

namespace velk {
namespace {

void MakeOnce(Ref<Material>& material, std::string_view shader) {
    if (material)
        return;
    // If the shader isn't found the material stays null, so the next instance to start looks
    // again.
    if (const Ref<Shader> found = Shader::Find(shader))
        material = MakeRef<Material>(found);
}

}  // namespace

void LowHp::OnStart() {
    MakeOnce(_lowHpMaterial, "ZoE/ImageEffect/LowHP");
}

void LowHp::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    GraphicsDevice::Current().Blit(source, destination, _lowHpMaterial);
}

void Soul::OnStart() {
    MakeOnce(_soulMaterial, "ZoE/ImageEffect/Soul");
}

void Soul::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    GraphicsDevice::Current().Blit(source, destination, _soulMaterial);
}

}  // namespace velk
