#pragma once

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "base/reflection/fwd.h"
#include "base/text/format.h"

namespace velk {

class Object;

/// What the content of an object got wrong: the field ("shape.angle") and why.
struct ContentFault {
    std::string field;
    std::string reason;
};

/// Component classes whose content loads field by field: a field of the wrong type, or one that the class lacks,
/// is logged with the object's path and the field and keeps its default, the rest loads, and the class's check then
/// puts back and reports each field that is out of range.
struct CheckedContent {
    using Check = std::vector<ContentFault> (*)(Object& component);

    /// At static initialisation, once for each class.
    static bool Register(const Type& type, Check check);
    /// Null for a class whose content loads whole or not at all.
    static Check Find(const Type& type);
};

/// Adds a fault and puts `fallback` back when `value` is not a finite number from `low` to `high`.
template <class Number>
void CheckWithin(std::vector<ContentFault>& faults, std::string field, Number& value, Number low, Number high,
                 Number fallback) {
    bool finite = true;
    if constexpr (std::is_floating_point_v<Number>)
        finite = std::isfinite(value);
    if (finite && value >= low && value <= high)
        return;
    faults.push_back({std::move(field), Format("{0} is out of range: it must lie from {1} to {2}.", value, low, high)});
    value = fallback;
}

}  // namespace velk
