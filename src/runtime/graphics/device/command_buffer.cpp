#include "runtime/graphics/device/command_buffer.h"

namespace velk {

void CommandBuffer::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target, const Ref<Material>& material) {
    Draw draw{Mesh::Quad(), material ? material : MakeRef<Material>(Shader::Find("Unlit")),
              Matrix4::TRS({}, {}, {2, 2, 1})};
    draw.properties.SetTexture(Material::MainTextureId(), source);
    draw.state = RenderState{.blend = draw.material->state.blend, .depthTest = false, .depthWrite = false};
    commands.insert(commands.end(), {SetTarget{target}, SetViewProjection{}, std::move(draw)});
}

}  // namespace velk
