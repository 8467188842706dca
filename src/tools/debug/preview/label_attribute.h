#pragma once

#include <string>

namespace velk {

/// Marks a field for the inspector with a label and, optionally, a range.
struct LabelAttribute {
    /// Both limits of a label without a range.
    static constexpr float NO_LIMIT = -10000;

    explicit LabelAttribute(std::string label, float min = NO_LIMIT, float max = NO_LIMIT)
        : label(std::move(label)), min(min), max(max) {}

    std::string label;
    float min;
    float max;
};

}  // namespace velk
