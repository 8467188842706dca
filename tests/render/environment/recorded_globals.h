#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>

#include "runtime/graphics/device/command_buffer.h"

namespace velk::test {

/// The last value that `buffer` sets for the global `name`, as a vector; empty when it sets none.
inline std::optional<Vector4> GlobalIn(const CommandBuffer& buffer, std::string_view name) {
    const PropertyId id(name);
    std::optional<Vector4> found;
    for (const CommandBuffer::Command& command : buffer.commands)
        if (const auto* set = std::get_if<CommandBuffer::SetGlobal>(&command); set && set->id == id) {
            if (const auto* vector = std::get_if<Vector4>(&set->value))
                found = *vector;
            else if (const auto* number = std::get_if<float>(&set->value))
                found = Vector4(*number, 0, 0, 0);
        }
    return found;
}

/// The keywords that `buffer` leaves on and off, in the order last set.
inline std::optional<bool> KeywordIn(const CommandBuffer& buffer, std::string_view keyword) {
    std::optional<bool> on;
    for (const CommandBuffer::Command& command : buffer.commands)
        if (const auto* set = std::get_if<CommandBuffer::SetGlobalKeyword>(&command); set && set->keyword == keyword)
            on = set->on;
    return on;
}

inline void ExpectVector(std::optional<Vector4> actual, Vector4 expected, float tolerance = 1e-5f) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->x, expected.x, tolerance);
    EXPECT_NEAR(actual->y, expected.y, tolerance);
    EXPECT_NEAR(actual->z, expected.z, tolerance);
    EXPECT_NEAR(actual->w, expected.w, tolerance);
}

}  // namespace velk::test
