/*
 * Gives property names small stable numbers and keeps values under them. Two tables, built on
 * first use, hold the mapping in both directions and are shared by the whole program. A block is a
 * flat list searched from the front, and writes that can't be done in place go through `Set`,
 * which decides between overwriting and keeping an array's length.
 */
#include "runtime/graphics/resources/property_block.h"

#include "base/containers/ordered_map.h"
#include "base/immortal.h"
#include "runtime/graphics/resources/gpu_buffer.h"

namespace velk {
namespace {

OrderedMap<std::string, int>& Numbers() {
    static Immortal<OrderedMap<std::string, int>> numbers;
    return *numbers;
}

std::vector<std::string_view>& Names() {
    static Immortal<std::vector<std::string_view>> names;
    return *names;
}

/// Copies what fits of `incoming` over `existing`, when both are arrays of one kind.
template <class T>
bool KeepLength(PropertyBlock::Item& existing, PropertyBlock::Item& incoming) {
    // With 4 stored values, an incoming 6 lose their last 2, and an incoming 2 leave the stored
    // last 2 as they were. False means that nothing was copied and `incoming` is still whole.
    auto* old = std::get_if<std::vector<T>>(&existing);
    auto* fresh = std::get_if<std::vector<T>>(&incoming);
    if (!old || !fresh)
        return false;
    std::copy_n(fresh->begin(), std::min(old->size(), fresh->size()), old->begin());
    return true;
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    int& number = Numbers()[name];
    // A new name's entry starts at 0 and already counts in the size, so the third name gets 3 and
    // sits at index 2 of `Names`. The view stored there is of the map's own key, because the
    // caller's text may not outlive this call.
    if (number == 0) {
        number = static_cast<int>(Numbers().size());
        Names().push_back(Numbers().find(name)->first);
    }
    m_number = number;
}

std::string_view PropertyId::Name() const {
    return m_number > 0 && static_cast<std::size_t>(m_number) <= Names().size() ? Names()[m_number - 1] : "";
}

void PropertyBlock::SetBuffer(PropertyId id, const Ref<GpuBuffer>& buffer, std::size_t offset, std::size_t size) {
    if (!buffer)
        throw ArgumentException("A buffer binding needs a buffer.", "buffer");
    Set(id, BufferBinding{buffer, offset, size});
}

float PropertyBlock::GetFloat(PropertyId id) const {
    // `std::get_if` gives null for a null pointer, so a missing property falls through to 0.
    const Item* item = Find(id);
    if (const int* number = std::get_if<int>(item))
        return static_cast<float>(*number);
    const float* value = std::get_if<float>(item);
    return value ? *value : 0;
}

int PropertyBlock::GetInt(PropertyId id) const {
    const Item* item = Find(id);
    if (const float* value = std::get_if<float>(item))
        return Math::ToInt(std::trunc(*value));
    const int* number = std::get_if<int>(item);
    return number ? *number : 0;
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

const PropertyBlock::Item* PropertyBlock::Find(PropertyId id) const {
    const auto found = std::ranges::find(m_items, id, &std::pair<PropertyId, Item>::first);
    return found == m_items.end() ? nullptr : &found->second;
}

void PropertyBlock::Merge(const PropertyBlock& other) {
    // Going through `Set` means that arrays already here keep their own length, not that of
    // `other`.
    for (const auto& [id, value] : other.m_items)
        Set(id, value);
}

void PropertyBlock::Set(PropertyId id, Item value) {
    const auto found = std::ranges::find(m_items, id, &std::pair<PropertyId, Item>::first);
    if (found == m_items.end())
        return void(m_items.emplace_back(id, std::move(value)));
    Item& existing = found->second;
    // At most one of the three can match. An array written over a value of another kind is stored
    // whole, and its length becomes the one to keep.
    if (!KeepLength<float>(existing, value) && !KeepLength<Vector4>(existing, value) &&
        !KeepLength<Matrix4>(existing, value))
        existing = std::move(value);
}

}  // namespace velk
