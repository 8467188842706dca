#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "base/math/color.h"
#include "base/math/matrix4.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {

/// The name of a shader property as a number, which is never 0. Keep one to save the look-up. Main thread only.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    explicit PropertyId(int number) : m_number(number) {}

    int Number() const { return m_number; }
    bool operator==(const PropertyId&) const = default;

private:
    int m_number;
};

/// Values for shader properties. One that is missing, or of another kind, reads as zero or nothing.
class PropertyBlock {
public:
    using Item = std::variant<float, Vector4, Matrix4, Ref<Texture>>;

    void SetFloat(PropertyId id, float value) { Set(id, value); }
    void SetVector(PropertyId id, Vector4 value) { Set(id, value); }
    void SetColor(PropertyId id, Color value) { Set(id, Vector4(value.r, value.g, value.b, value.a)); }
    void SetMatrix(PropertyId id, const Matrix4& value) { Set(id, value); }
    void SetTexture(PropertyId id, Ref<Texture> value) { Set(id, std::move(value)); }
    /// Any kind, replacing a value of another kind.
    void Set(PropertyId id, Item value);

    float GetFloat(PropertyId id) const { return Get<float>(id); }
    Vector4 GetVector(PropertyId id) const { return Get<Vector4>(id); }
    Color GetColor(PropertyId id) const;
    Ref<Texture> GetTexture(PropertyId id) const { return Get<Ref<Texture>>(id); }

    /// Null when there is none.
    const Item* Find(PropertyId id) const;
    bool IsEmpty() const { return m_items.empty(); }
    /// Takes over the values of `other`, and keeps its own for the rest.
    void Merge(const PropertyBlock& other);

private:
    template <class T>
    T Get(PropertyId id) const {
        const T* value = std::get_if<T>(Find(id));
        return value ? *value : T();
    }

    std::vector<std::pair<PropertyId, Item>> m_items;
};

}  // namespace velk
