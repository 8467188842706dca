/*
 * Converts small float structures to and from texts through one `TextForm` table for each type. A
 * table lists the components in text order, and writing and reading both walk that list, so the
 * two directions cannot disagree. The public functions only pick the table.
 */
#include "engine/core/json/value_texts.h"

#include <array>

#include "base/math/color.h"
#include "base/math/quaternion.h"
#include "engine/core/json/json_util.h"

namespace velk::ZoEngine::Implement {
namespace {

template <class T, std::size_t COUNT>
struct TextForm {
    // The order here is the stored format: changing it gives another meaning to texts written
    // before.
    std::array<float T::*, COUNT> components;
    T neutral = T();

    std::string Write(const Value& boxed) const {
        const T value = boxed.As<T>();
        std::vector<std::string> parts;
        for (const auto component : components)
            parts.push_back(ToText(value.*component));
        return JsonUtil::StringArrayToString(parts);
    }

    Value Read(std::string_view text) const {
        const std::vector<std::string> parts = JsonUtil::StringToStringArray(text);
        // All or nothing: as a `Vector3`, "5|6" gives the neutral value, not 5, 6 and a zero.
        // "5||6" does have three parts, so its empty middle one goes to the number parser.
        T value = neutral;
        if (parts.size() == COUNT)
            for (std::size_t i = 0; i < COUNT; ++i)
                value.*components[i] = Parse<float>(parts[i]);
        return value;
    }
};

constexpr TextForm<Vector2, 2> VECTOR2{{&Vector2::x, &Vector2::y}};
constexpr TextForm<Vector3, 3> VECTOR3{{&Vector3::x, &Vector3::y, &Vector3::z}};
constexpr TextForm<Vector4, 4> VECTOR4{{&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w}};
constexpr TextForm<Color, 4> COLOR{{&Color::r, &Color::g, &Color::b, &Color::a}, Color::Black()};
constexpr TextForm<Quaternion, 4> QUATERNION{{&Quaternion::w, &Quaternion::x, &Quaternion::y, &Quaternion::z}};

}  // namespace

std::string Vector2Jason::SerilizeVector2(const Value& obj) {
    return VECTOR2.Write(obj);
}

Value Vector2Jason::DserializeVector2(std::string_view str) {
    return VECTOR2.Read(str);
}

std::string Vector3Jason::SerilizeVector3(const Value& obj) {
    return VECTOR3.Write(obj);
}

Value Vector3Jason::DserializeVector3(std::string_view str) {
    return VECTOR3.Read(str);
}

std::string Vector4Jason::SerilizeVector4(const Value& obj) {
    return VECTOR4.Write(obj);
}

Value Vector4Jason::DserializeVector4(std::string_view str) {
    return VECTOR4.Read(str);
}

std::string ColorJason::SerilizeColor(const Value& obj) {
    return COLOR.Write(obj);
}

// "1|0|0" has no alpha part, so it reads as opaque black and not as red.
Value ColorJason::DserializeColor(std::string_view str) {
    return COLOR.Read(str);
}

std::string QuaternionJason::SerilizeQuaternion(const Value& obj) {
    return QUATERNION.Write(obj);
}

// "1|0|0|0" sets w to 1 and x, y and z to 0.
Value QuaternionJason::DserializeQuaternion(std::string_view str) {
    return QUATERNION.Read(str);
}

}  // namespace velk::ZoEngine::Implement
