#pragma once

#include <functional>
#include <string>

#include "base/value.h"

namespace velk::ZoEngine::Implement {

/// The name under which tools show a member.
class DisplayNameAttribute {
public:
    static const DisplayNameAttribute Default;

    explicit DisplayNameAttribute(std::string displayName = "") : DisplayNameValue(std::move(displayName)) {}

    const std::string& DisplayName() const { return DisplayNameValue; }
    /// False for anything but another of these with the same name.
    bool Equals(const Value& obj) const { return obj.TryAs<DisplayNameAttribute>() == *this; }
    int GetHashCode() const { return static_cast<int>(std::hash<std::string>()(DisplayName())); }
    bool IsDefaultAttribute() const { return *this == Default; }

    bool operator==(const DisplayNameAttribute&) const = default;

    std::string DisplayNameValue;
};

inline const DisplayNameAttribute DisplayNameAttribute::Default;

}  // namespace velk::ZoEngine::Implement
