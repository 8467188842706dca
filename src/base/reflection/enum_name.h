#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace velk {

/// The name that `VELK_REGISTER_ENUM` gave the value; its number when it has none.
std::string EnumName(const std::type_info& type, std::int64_t value);

template <class Enum>
    requires std::is_enum_v<Enum>
std::string EnumName(Enum value) {
    return EnumName(typeid(Enum), static_cast<std::int64_t>(value));
}

}  // namespace velk
