#include "runtime/graphics/device/command_buffer.h"

namespace velk {

int ObjectLighting::LightCount() const {
    return static_cast<int>(std::ranges::find(lights, -1) - lights.begin());
}

void CommandBuffer::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target, const Ref<Material>& material) {
    Draw draw{Mesh::Quad(), material ? material : MakeRef<Material>(Shader::Find("Unlit")),
              Matrix4::TRS({}, {}, {2, 2, 1})};
    draw.properties.SetTexture(Material::MainTextureId(), source);
    draw.state = RenderState{.blend = draw.material->state.blend, .depthTest = false, .depthWrite = false};
    commands.insert(commands.end(), {SetTarget{target}, SetViewProjection{}, std::move(draw)});
}

void CommandBuffer::SetGlobalFloatArray(PropertyId id, std::span<const float> values) {
    commands.emplace_back(SetGlobal{id, std::vector<float>(values.begin(), values.end())});
}

void CommandBuffer::SetGlobalVectorArray(PropertyId id, std::span<const Vector4> values) {
    commands.emplace_back(SetGlobal{id, std::vector<Vector4>(values.begin(), values.end())});
}

void CommandBuffer::SetGlobalMatrixArray(PropertyId id, std::span<const Matrix4> values) {
    commands.emplace_back(SetGlobal{id, std::vector<Matrix4>(values.begin(), values.end())});
}

void CommandBuffer::Apply(const SetGlobal& command) {
    Shader::Globals().Set(command.id, command.value);
}

void CommandBuffer::Apply(const SetGlobalKeyword& command) {
    Shader::SetGlobalKeyword(command.keyword, command.on);
}

}  // namespace velk
