/*
 * Keeps a shader's property values, keywords, render state and samplers together, and copies them
 * between materials. Values start from the shader's defaults and are overlaid with what the
 * material already holds, so changing the shader keeps earlier settings. Texture scale and offset
 * share one vector property, which each setter rewrites by half. Keywords that are switched off
 * leave their set entries in a pool for each thread, from which the next keyword is switched on.
 */
#include "runtime/graphics/resources/material.h"

#include <algorithm>

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(Material, "Material").Base<Asset>();

Material::Material(const Ref<Shader>& shader) {
    // The shader is read at once, here and for the name, so it must not be null.
    SetShader(shader);
    SetName(shader->Name());
}

Ref<Material> Material::Clone() const {
    const Ref<Material> copy = MakeRef<Material>(m_shader);
    // The new material holds the shader's defaults and state at this point; the copy then lays
    // this material's own over them.
    copy->CopyPropertiesFrom(*this);
    copy->SetName(Name());
    return copy;
}

void Material::CopyPropertiesFrom(const Material& other) {
    // Values and samplers are laid over those already here, so a slot that the other material
    // lacks keeps its own. Keywords and state are replaced whole.
    Merge(other);
    keywords = other.keywords;
    state = other.state;
    for (const auto& [texture, sampler] : other.m_samplers)
        SetSampler(texture, sampler);
}

void Material::SetShader(const Ref<Shader>& shader) {
    // Starts from the defaults and merges the present values on top, so that defaults fill only
    // the gaps. The assignment below touches the property part alone; keywords and samplers stay.
    PropertyBlock values = shader->defaults;
    values.Merge(*this);
    PropertyBlock::operator=(std::move(values));
    // Changes made to the state before this call are lost, so set them after it.
    state = shader->state;
    m_shader = shader;
}

void Material::SetSampler(PropertyId texture, const TextureSampler& sampler) {
    const auto found = std::ranges::find(m_samplers, texture, &std::pair<PropertyId, TextureSampler>::first);
    if (found == m_samplers.end())
        m_samplers.emplace_back(texture, sampler);
    else
        found->second = sampler;
}

const TextureSampler* Material::SamplerOf(PropertyId texture) const {
    const auto found = std::ranges::find(m_samplers, texture, &std::pair<PropertyId, TextureSampler>::first);
    // The pointer leads into the vector, so it holds only until a sampler is added.
    return found == m_samplers.end() ? nullptr : &found->second;
}

PropertyId Material::MainTextureId() {
    static const PropertyId id = "_MainTex";
    return id;
}

namespace {

PropertyId TilingOf(std::string_view texture) {
    return PropertyId(std::string(texture) + "_ST");
}

}  // namespace

void Material::SetTextureScale(std::string_view texture, Vector2 scale) {
    // A texture without the property counts as scale 1 and offset 0. Setting a scale of (2, 3)
    // then stores (2, 3, 0, 0), and an offset already there is carried over.
    const Vector4 tiling = Find(TilingOf(texture)) ? GetVector(TilingOf(texture)) : Vector4(1, 1, 0, 0);
    SetVector(TilingOf(texture), {scale.x, scale.y, tiling.z, tiling.w});
}

void Material::SetTextureOffset(std::string_view texture, Vector2 offset) {
    const Vector4 tiling = Find(TilingOf(texture)) ? GetVector(TilingOf(texture)) : Vector4(1, 1, 0, 0);
    SetVector(TilingOf(texture), {tiling.x, tiling.y, offset.x, offset.y});
}

Vector2 Material::GetTextureScale(std::string_view texture) const {
    const Vector4 tiling = Find(TilingOf(texture)) ? GetVector(TilingOf(texture)) : Vector4(1, 1, 0, 0);
    return {tiling.x, tiling.y};
}

Vector2 Material::GetTextureOffset(std::string_view texture) const {
    const Vector4 tiling = GetVector(TilingOf(texture));
    return {tiling.z, tiling.w};
}

namespace {

/// Entries that materials switched off, with their text's room, for the next keyword switched on: switching a
/// keyword back and forth, as fades do every frame, allocates nothing.
std::vector<Keywords::node_type>& SpareKeywords() {
    // One pool for each thread, shared by its materials, so no lock is needed.
    thread_local std::vector<Keywords::node_type> spare;
    return spare;
}

constexpr std::size_t MAX_SPARE_KEYWORDS = 1024;

}  // namespace

void Material::SetKeyword(std::string_view keyword, bool on) {
    std::vector<Keywords::node_type>& spare = SpareKeywords();
    if (on) {
        // Tested first, so that a spare entry is not taken for a keyword already in the set.
        if (keywords.contains(keyword))
            return;
        if (spare.empty()) {
            keywords.emplace(keyword);
            return;
        }
        Keywords::node_type entry = std::move(spare.back());
        spare.pop_back();
        // The text may be changed because the entry is outside any set. Assigning reuses the
        // string's room when it is large enough.
        entry.value().assign(keyword);
        keywords.insert(std::move(entry));
    } else if (const auto found = keywords.find(keyword); found != keywords.end()) {
        Keywords::node_type entry = keywords.extract(found);
        // With the pool full, the entry is freed at the end of this block.
        if (spare.size() < MAX_SPARE_KEYWORDS)
            spare.push_back(std::move(entry));
    }
}

}  // namespace velk
