#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "base/math/color.h"
#include "base/math/matrix4.h"
#include "runtime/graphics/resources/texture.h"

namespace velk {

class GpuBuffer;

/// The name of a shader property as a number, which is never 0. Keep one to save the look-up. Main thread only.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    explicit PropertyId(int number) : m_number(number) {}

    int Number() const { return m_number; }
    /// The name that it was made from; empty for a number that no name has.
    std::string_view Name() const;
    bool operator==(const PropertyId&) const = default;

private:
    int m_number;
};

/// A range of a GPU buffer that a shader reads as a block of constants or a structured array, by the block's name.
struct BufferBinding {
    Ref<GpuBuffer> buffer;
    /// In bytes. A size of 0 means to the buffer's end.
    std::size_t offset = 0;
    std::size_t size = 0;

    bool operator==(const BufferBinding&) const = default;
};

/// Values for shader properties. One that is missing, or of another kind, reads as zero or nothing.
///
/// An array keeps the length of its first write: a longer write is cut to it, and a shorter one replaces only the
/// first values. `Clear` forgets the lengths too.
class PropertyBlock {
public:
    using Item = std::variant<float, Vector4, Matrix4, Ref<Texture>, int, std::vector<float>, std::vector<Vector4>,
                              std::vector<Matrix4>, BufferBinding>;

    void SetFloat(PropertyId id, float value) { SetPlain(id, value); }
    void SetInt(PropertyId id, int value) { SetPlain(id, value); }
    void SetVector(PropertyId id, Vector4 value) { SetPlain(id, value); }
    void SetColor(PropertyId id, Color value) { SetPlain(id, Vector4(value.r, value.g, value.b, value.a)); }
    void SetMatrix(PropertyId id, const Matrix4& value) { SetPlain(id, value); }
    /// In place when a texture is there already; the same texture again changes nothing.
    void SetTexture(PropertyId id, const Ref<Texture>& value) {
        if (auto* existing = std::get_if<Ref<Texture>>(const_cast<Item*>(Find(id)))) {
            if (!(*existing == value))
                *existing = value;
        } else {
            Set(id, value);
        }
    }
    void SetFloatArray(PropertyId id, std::span<const float> values) { SetArray(id, values); }
    void SetVectorArray(PropertyId id, std::span<const Vector4> values) { SetArray(id, values); }
    void SetMatrixArray(PropertyId id, std::span<const Matrix4> values) { SetArray(id, values); }
    /// Throws `ArgumentException` for an empty buffer.
    void SetBuffer(PropertyId id, const Ref<GpuBuffer>& buffer, std::size_t offset = 0, std::size_t size = 0);

    float GetFloat(PropertyId id) const;
    /// A float is truncated towards zero.
    int GetInt(PropertyId id) const;
    Vector4 GetVector(PropertyId id) const { return Get<Vector4>(id); }
    Color GetColor(PropertyId id) const;
    Matrix4 GetMatrix(PropertyId id) const { return Get<Matrix4>(id); }
    Ref<Texture> GetTexture(PropertyId id) const { return Get<Ref<Texture>>(id); }
    std::vector<float> GetFloatArray(PropertyId id) const { return Get<std::vector<float>>(id); }
    std::vector<Vector4> GetVectorArray(PropertyId id) const { return Get<std::vector<Vector4>>(id); }
    std::vector<Matrix4> GetMatrixArray(PropertyId id) const { return Get<std::vector<Matrix4>>(id); }
    BufferBinding GetBuffer(PropertyId id) const { return Get<BufferBinding>(id); }

    bool Has(PropertyId id) const { return Find(id); }
    /// Null when there is none.
    const Item* Find(PropertyId id) const;
    bool IsEmpty() const { return m_items.empty(); }
    std::size_t Count() const { return m_items.size(); }
    void Clear() { m_items.clear(); }
    /// Forgets the value, if there is one.
    void Remove(PropertyId id) {
        std::erase_if(m_items, [id](const std::pair<PropertyId, Item>& item) { return item.first == id; });
    }
    /// Takes over the values of `other`, and keeps its own for the rest.
    void Merge(const PropertyBlock& other);
    /// Keeps array lengths as the class describes.
    void Set(PropertyId id, Item value);
    const std::vector<std::pair<PropertyId, Item>>& Items() const { return m_items; }

private:
    template <class T>
    T Get(PropertyId id) const {
        const T* value = std::get_if<T>(Find(id));
        return value ? *value : T();
    }

    /// In place when a value of the same kind is there already.
    template <class T>
    void SetPlain(PropertyId id, const T& value) {
        if (T* existing = std::get_if<T>(const_cast<Item*>(Find(id))))
            *existing = value;
        else
            Set(id, value);
    }

    template <class T>
    void SetArray(PropertyId id, std::span<const T> values) {
        // In place when the array is there already, which costs no memory.
        if (auto* existing = std::get_if<std::vector<T>>(const_cast<Item*>(Find(id))))
            std::copy_n(values.begin(), std::min(values.size(), existing->size()), existing->begin());
        else
            Set(id, std::vector<T>(values.begin(), values.end()));
    }

    std::vector<std::pair<PropertyId, Item>> m_items;
};

}  // namespace velk
