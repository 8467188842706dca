#pragma once

#include "runtime/graphics/resources/shader.h"

namespace velk {

/// A shader with values for its properties. Setting one that the shader does not declare is harmless.
class Material final : public Asset, public PropertyBlock {
public:
    explicit Material(const Ref<Shader>& shader);

    /// A copy under the same name.
    Ref<Material> Clone() const;
    /// Its values, keywords and state; the shader stays.
    void CopyPropertiesFrom(const Material& other);

    const Ref<Shader>& GetShader() const { return m_shader; }
    /// Keeps the values, and takes the new shader's state.
    void SetShader(const Ref<Shader>& shader);
    /// Whether the shader declares it.
    bool HasProperty(PropertyId id) const { return m_shader && m_shader->defaults.Find(id); }

    Ref<Texture> MainTexture() const { return GetTexture(MainTextureId()); }
    static PropertyId MainTextureId();

    /// Scale (x, y) and offset (z, w) of a texture's coordinates, as the vector "{name}_ST".
    void SetTextureScale(std::string_view texture, Vector2 scale);
    void SetTextureOffset(std::string_view texture, Vector2 offset);
    Vector2 GetTextureScale(std::string_view texture) const;
    Vector2 GetTextureOffset(std::string_view texture) const;

    /// How the texture in a slot is sampled, in place of the texture's own filter and wrap. A texture bound to two
    /// slots of one draw is sampled as the later slot says.
    void SetSampler(PropertyId texture, const TextureSampler& sampler);
    /// Null when the slot samples as its texture says.
    const TextureSampler* SamplerOf(PropertyId texture) const;

    void SetKeyword(std::string_view keyword, bool on);
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords.contains(keyword); }

    /// Each is a macro in the shader's program.
    Keywords keywords;
    RenderState state;

private:
    Ref<Shader> m_shader;
    std::vector<std::pair<PropertyId, TextureSampler>> m_samplers;
};

}  // namespace velk
