#pragma once

#include <string>

#include "base/reflection/describe.h"
#include "base/wire/field_table.h"
#include "engine/act/act_messages.h"

// How act records encode their members. Every record writes all its fields, whatever their values; a vector or a
// colour travels as its nested message and is read into a zeroed value, so sub-fields that are missing read as 0.
namespace velk {

namespace detail {

template <class Value, class Message, Message (*TO)(Value), Value (*FROM)(const Message&)>
struct ActNestedCodec {
    static int Size(int number, const Value& value) {
        Message message = TO(value);
        return CodedOutputStream::NestedSize(number, static_cast<std::size_t>(message.SerializedSize()));
    }

    static void Write(CodedOutputStream& output, int number, const Value& value) {
        Message message = TO(value);
        output.BeginNested(number, message.SerializedSize());
        message.WriteTo(output);
    }

    static bool Read(CodedInputStream& input, int number, std::uint32_t tag, Value& value) {
        if (tag != MakeTag(number, WireType::LengthDelimited))
            return false;
        Message message;
        input.ReadNested([&] { message.MergeFrom(input); });
        value = FROM(message);
        return true;
    }
};

}  // namespace detail

using ZoEngine::Implement::Vector3Extension;

template <>
struct FieldCodec<Vector3>
    : detail::ActNestedCodec<Vector3, ZoEngine::Implement::PVector3, &Vector3Extension::Vector3ToPVector3,
                             &Vector3Extension::PVector3ToVector3> {};
template <>
struct FieldCodec<Vector4>
    : detail::ActNestedCodec<Vector4, ZoEngine::Implement::PVector4, &Vector3Extension::Vector4ToPVector4,
                             &Vector3Extension::PVector4ToVector4> {};
/// A 2-vector travels as a 3-vector whose z is written as 0 and ignored when read.
template <>
struct FieldCodec<Vector2>
    : detail::ActNestedCodec<Vector2, ZoEngine::Implement::PVector3, &Vector3Extension::Vector2ToPVector3,
                             &Vector3Extension::PVector3ToVector2> {};
template <>
struct FieldCodec<Color> : detail::ActNestedCodec<Color, ZoEngine::Implement::PColor, &Vector3Extension::ColorToPColor,
                                                  &Vector3Extension::PColorToColor> {};

namespace ZoEngine::Implement {

/// The table of a component's record: the three fields that every component shares, then its own, numbered from 4.
template <class Self, class... Own>
constexpr auto ActFields(Own... own) {
    return FieldTable(WireField<Self, float>(1, "TriggerTime", &Self::TriggerTime),
                      WireField<Self, float>(2, "LocalLifeTime", &Self::LocalLifeTime),
                      WireField<Self, bool>(3, "EditorOnly", &Self::EditorOnly), own...);
}

/// Registers a component class under its full name with the members of its record, so that acts built by code and
/// the editor's text form set them by name. The shared fields come with the base.
template <class Self, class Table>
TypeBuilder<Self>& DescribeActFields(TypeBuilder<Self>& type, const Table& fields) {
    fields.ForEach([&](const auto& field) {
        if (field.number > 3)
            type.Field(std::string(field.name), field.member);
    });
    return type;
}

}  // namespace ZoEngine::Implement
}  // namespace velk
