#pragma once

#include <string>
#include <string_view>

#include "base/value.h"

// Boxed values as their components joined by '|'. A text with another number of parts reads as the type's neutral
// value; a part that is no number throws `FormatException`.
namespace velk::ZoEngine::Implement {

struct Vector2Jason {
    static std::string SerilizeVector2(const Value& obj);
    static Value DserializeVector2(std::string_view str);
};

struct Vector3Jason {
    static std::string SerilizeVector3(const Value& obj);
    static Value DserializeVector3(std::string_view str);
};

struct Vector4Jason {
    static std::string SerilizeVector4(const Value& obj);
    static Value DserializeVector4(std::string_view str);
};

/// The neutral colour is opaque black.
struct ColorJason {
    static std::string SerilizeColor(const Value& obj);
    static Value DserializeColor(std::string_view str);
};

/// w comes first.
struct QuaternionJason {
    static std::string SerilizeQuaternion(const Value& obj);
    static Value DserializeQuaternion(std::string_view str);
};

}  // namespace velk::ZoEngine::Implement
