/*
 * Records graphics work as a list of commands and carries out those that need no drawing. The
 * `CommandBuffer` methods mostly append one command each, and nothing takes effect until a device
 * runs the list. While it does so, `TargetTable` keeps the temporaries by id and the target bound
 * last, turns target ids into textures and applies changes to the shader globals. Ids are looked
 * up at that point, so the order of the commands decides which texture an id means.
 */
#include "runtime/graphics/device/command_buffer.h"

namespace velk {

// The place of the first -1 is the count; a full list has none, and the search then ends at
// `MAX_LIGHTS`.
int ObjectLighting::LightCount() const {
    return static_cast<int>(std::ranges::find(lights, -1) - lights.begin());
}

// Records three ordinary commands, unlike the overload for target ids, which leaves the work to
// the device. The target and the view projection set here stay in force for the commands that
// follow. Clip space runs from -1 to 1, so it is 2 across, hence the scale.
void CommandBuffer::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& target, const Ref<Material>& material) {
    Draw draw{Mesh::Quad(), material ? material : MakeRef<Material>(Shader::Find("Unlit")),
              Matrix4::TRS({}, {}, {2, 2, 1})};
    draw.properties.SetTexture(Material::MainTextureId(), source);
    // This state replaces the material's whole state, so the blend mode has to be carried over by
    // hand. Depth is neither tested nor written, so old depth in the target cannot hide the quad.
    draw.state = RenderState{.blend = draw.material->state.blend, .depthTest = false, .depthWrite = false};
    commands.insert(commands.end(), {SetTarget{target}, SetViewProjection{}, std::move(draw)});
}

// The values are copied, because the span's memory may be gone by the time the buffer runs.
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
    commands.emplace_back(SetTarget{.target = std::move(target), .load = load, .store = store});
}

void CommandBuffer::ClearRenderTarget(bool depth, bool color, Color background) {
    // No colour at all means that the target's colour is left alone, which differs from clearing
    // it to black.
    commands.emplace_back(Clear{color ? std::optional(background) : std::nullopt, depth});
}

void CommandBuffer::DrawMesh(const Ref<Mesh>& mesh, const Matrix4& localToWorld, const Ref<Material>& material,
                             int pass, const PropertyBlock& properties, const std::optional<RenderState>& state) {
    commands.emplace_back(Draw{.mesh = mesh,
                               .material = material,
                               .localToWorld = localToWorld,
                               .properties = properties,
                               .state = state,
                               .pass = pass});
}

// The view is applied first, then the projection, hence the order of the product. No eye is
// recorded, so draws under this matrix get no fog.
void CommandBuffer::SetViewProjectionMatrices(const Matrix4& view, const Matrix4& projection) {
    commands.emplace_back(SetViewProjection{projection * view});
}

Ref<RenderTexture> TargetTable::Resolve(const RenderTargetId& id) const {
    switch (id.GetKind()) {
        case RenderTargetId::Kind::Texture: return id.Texture();
        case RenderTargetId::Kind::Current: return m_bound;
        case RenderTargetId::Kind::CameraTarget: return m_bound;
        case RenderTargetId::Kind::Temporary: break;
    }
    // The other kinds have returned by now, so only a temporary is looked up here.
    const auto found = std::ranges::find(m_temporaries, id.Temporary(), &decltype(m_temporaries)::value_type::first);
    return found == m_temporaries.end() ? nullptr : found->second;
}

// True means that the command is dealt with and the device can go on to the next one.
bool TargetTable::Run(const CommandBuffer::Command& command) {
    if (const auto* get = std::get_if<CommandBuffer::GetTemporary>(&command)) {
        const auto found = std::ranges::find(m_temporaries, get->id, &decltype(m_temporaries)::value_type::first);
        // Asking again with the same id and descriptor keeps the texture, and with it what was
        // drawn there.
        if (found != m_temporaries.end() && found->second->Descriptor() == get->descriptor)
            return true;
        // A different descriptor sends the old texture back to the pool first, so that an id never
        // has two entries.
        if (found != m_temporaries.end()) {
            RenderTexture::ReleaseTemporary(found->second);
            m_temporaries.erase(found);
        }
        m_temporaries.emplace_back(get->id, RenderTexture::GetTemporary(get->descriptor));
    } else if (const auto* release = std::get_if<CommandBuffer::ReleaseTemporary>(&command)) {
        const auto found = std::ranges::find(m_temporaries, release->id, &decltype(m_temporaries)::value_type::first);
        // Releasing an id that is not in the table does nothing. The texture is handed back before
        // the erase, which would invalidate `found`.
        if (found != m_temporaries.end()) {
            RenderTexture::ReleaseTemporary(found->second);
            m_temporaries.erase(found);
        }
    } else if (const auto* global = std::get_if<CommandBuffer::SetGlobal>(&command)) {
        CommandBuffer::Apply(*global);
    } else if (const auto* target = std::get_if<CommandBuffer::GlobalTarget>(&command)) {
        // Looked up now and not when recorded, so an earlier command of the same buffer can have
        // created the temporary.
        Shader::Globals().SetTexture(target->id, Resolve(target->target));
    } else if (const auto* keyword = std::get_if<CommandBuffer::SetGlobalKeyword>(&command)) {
        CommandBuffer::Apply(*keyword);
    } else {
        return false;
    }
    return true;
}

void TargetTable::ReleaseAll() {
    for (const auto& [id, texture] : m_temporaries)
        RenderTexture::ReleaseTemporary(texture);
    // Emptying the table keeps a second call from handing the same textures back twice. `Current`
    // then resolves to nothing until the next `Bind`.
    m_temporaries.clear();
    m_bound = nullptr;
}

}  // namespace velk
