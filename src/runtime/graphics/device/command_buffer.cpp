#include "runtime/graphics/device/command_buffer.h"

namespace velk {

void CommandBuffer::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target, const Ref<Material>& material) {
    Draw draw{Mesh::Quad(), material ? material : MakeRef<Material>(Shader::Find("Unlit")),
              Matrix4::TRS({}, {}, {2, 2, 1})};
    draw.properties.SetTexture(Material::MainTextureId(), source);
    draw.state = RenderState{.blend = draw.material->state.blend, .depthTest = false, .depthWrite = false};
    commands.insert(commands.end(), {SetTarget{target}, SetViewProjection{}, std::move(draw)});
}

void CommandBuffer::Blit(RenderTargetId source, RenderTargetId destination, const Ref<Material>& material, int pass) {
    commands.emplace_back(BlitTarget{std::move(source), std::move(destination), material, pass});
}

void CommandBuffer::GetTemporaryTarget(PropertyId id, const RenderTextureDescriptor& descriptor) {
    commands.emplace_back(GetTemporary{id, descriptor});
}

void CommandBuffer::ReleaseTemporaryTarget(PropertyId id) {
    commands.emplace_back(ReleaseTemporary{id});
}

void CommandBuffer::SetRenderTarget(RenderTargetId target, LoadAction load, StoreAction store) {
    commands.emplace_back(SetTarget{std::move(target), load, store});
}

void CommandBuffer::ClearRenderTarget(bool depth, bool color, Color background) {
    commands.emplace_back(Clear{color ? std::optional(background) : std::nullopt, depth});
}

void CommandBuffer::DrawMesh(const Ref<Mesh>& mesh, const Matrix4& localToWorld, const Ref<Material>& material,
                             int pass, const PropertyBlock& properties) {
    commands.emplace_back(
        Draw{.mesh = mesh, .material = material, .localToWorld = localToWorld, .properties = properties, .pass = pass});
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4& view, const Matrix4& projection) {
    commands.emplace_back(SetViewProjection{projection * view});
}

void CommandBuffer::SetGlobalColor(PropertyId id, Color value) {
    commands.emplace_back(SetGlobal{id, Vector4(value.r, value.g, value.b, value.a)});
}

Ref<RenderTexture> TargetTable::Resolve(const RenderTargetId& id) const {
    switch (id.GetKind()) {
        case RenderTargetId::Kind::Texture: return id.Texture();
        case RenderTargetId::Kind::Current: return m_bound;
        case RenderTargetId::Kind::CameraTarget: return m_bound;
        case RenderTargetId::Kind::Temporary: break;
    }
    const auto found = std::ranges::find(m_temporaries, id.Temporary(), &decltype(m_temporaries)::value_type::first);
    return found == m_temporaries.end() ? nullptr : found->second;
}

bool TargetTable::Run(const CommandBuffer::Command& command) {
    if (const auto* get = std::get_if<CommandBuffer::GetTemporary>(&command)) {
        const auto found = std::ranges::find(m_temporaries, get->id, &decltype(m_temporaries)::value_type::first);
        if (found != m_temporaries.end() && found->second->Descriptor() == get->descriptor)
            return true;
        if (found != m_temporaries.end()) {
            RenderTexture::ReleaseTemporary(found->second);
            m_temporaries.erase(found);
        }
        m_temporaries.emplace_back(get->id, RenderTexture::GetTemporary(get->descriptor));
    } else if (const auto* release = std::get_if<CommandBuffer::ReleaseTemporary>(&command)) {
        const auto found = std::ranges::find(m_temporaries, release->id, &decltype(m_temporaries)::value_type::first);
        if (found != m_temporaries.end()) {
            RenderTexture::ReleaseTemporary(found->second);
            m_temporaries.erase(found);
        }
    } else if (const auto* global = std::get_if<CommandBuffer::SetGlobal>(&command)) {
        Shader::Globals().Set(global->id, global->value);
    } else if (const auto* target = std::get_if<CommandBuffer::SetGlobalTarget>(&command)) {
        Shader::Globals().SetTexture(target->id, Resolve(target->target));
    } else if (const auto* keyword = std::get_if<CommandBuffer::SetGlobalKeyword>(&command)) {
        keyword->on ? void(Shader::GlobalKeywords().insert(keyword->keyword))
                    : void(Shader::GlobalKeywords().erase(keyword->keyword));
    } else {
        return false;
    }
    return true;
}

void TargetTable::ReleaseAll() {
    for (const auto& [id, texture] : m_temporaries)
        RenderTexture::ReleaseTemporary(texture);
    m_temporaries.clear();
    m_bound = nullptr;
}

}  // namespace velk
