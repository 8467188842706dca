/*
 * Builds a bag from a flat list of values and turns it back into such a list.
 */
#include "hosting/param.h"

namespace velk::HostingServer {

Param::Param(const std::vector<Value>& param) {
    if (param.size() == 1) {
        Put(std::string(KEY_SINGLE), param.front());
        return;
    }
    for (std::size_t i = 0; i < param.size(); i += 2) {
        // Read before the key is checked: with three items, the last round asks for index 3 and
        // throws, whatever the key's type.
        const Value& value = At(param, i + 1);
        const auto* key = param[i].Peek<std::string>();
        if (!key)
            throw ArgumentException("A parameter's key must be a text", "key");
        Put(*key, value);
    }
}

Param& Param::Put(std::string key, Value value) {
    m_data.insert_or_assign(std::move(key), std::move(value));
    return *this;
}

std::vector<std::string> Param::KeySet() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_data)
        keys.push_back(key);
    return keys;
}

std::vector<Value> Param::ToArray() const {
    // The size alone is not enough: a bag with just "a" = 5 must give "a", 5 and not a bare 5.
    const bool isSingle = Size() == 1 && ContainsKey(KEY_SINGLE);
    std::vector<Value> items;
    for (const auto& [key, value] : m_data) {
        if (!isSingle)
            items.emplace_back(key);
        items.push_back(value);
    }
    return items;
}

}  // namespace velk::HostingServer
