#include "runtime/graphics/resources/property_block.h"

#include "base/containers/ordered_map.h"
#include "base/immortal.h"

namespace velk {

PropertyId::PropertyId(std::string_view name) {
    static Immortal<OrderedMap<std::string, int>> numbers;
    int& number = (*numbers)[name];
    if (number == 0)
        number = static_cast<int>(numbers->size());
    m_number = number;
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
    for (const auto& [id, value] : other.m_items)
        Set(id, value);
}

void PropertyBlock::Set(PropertyId id, Item value) {
    if (const Item* existing = Find(id))
        const_cast<Item&>(*existing) = std::move(value);
    else
        m_items.emplace_back(id, std::move(value));
}

}  // namespace velk
