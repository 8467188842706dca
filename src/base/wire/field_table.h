#pragma once

#include <optional>
#include <tuple>
#include <type_traits>

#include "base/errors.h"
#include "base/wire/coded_stream.h"

namespace velk {

/// A value that is written only once it has been set.
template <class T>
struct Flagged {
    T value{};
    bool present = false;

    void Set(T newValue) {
        value = std::move(newValue);
        present = true;
    }
};

/// A repeated field, which is absent until it is set or read.
template <class T>
using Repeated = std::optional<std::vector<T>>;

/// How a member of type `T` is sized, written and read. `Read` gives false, and reads nothing, for a wire type that
/// the member does not take. This one serves integers, booleans and enumerations.
template <class T>
struct FieldCodec {
    static_assert(std::is_integral_v<T> || std::is_enum_v<T>);

    static int Size(int number, T value) {
        return CodedOutputStream::Int64Size(number, static_cast<std::int64_t>(value));
    }

    static void Write(CodedOutputStream& output, int number, T value) {
        output.WriteInt64(number, static_cast<std::int64_t>(value));
    }

    static bool Read(CodedInputStream& input, int number, std::uint32_t tag, T& value) {
        if (tag != MakeTag(number, WireType::Varint))
            return false;
        value = static_cast<T>(input.ReadInt64());
        return true;
    }
};

template <>
struct FieldCodec<float> {
    static int Size(int number, float /*value*/) { return CodedOutputStream::FloatSize(number); }
    static void Write(CodedOutputStream& output, int number, float value) { output.WriteFloat(number, value); }

    static bool Read(CodedInputStream& input, int number, std::uint32_t tag, float& value) {
        if (tag != MakeTag(number, WireType::Fixed32))
            return false;
        value = input.ReadFloat();
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static int Size(int number, const std::string& text) { return CodedOutputStream::NestedSize(number, text.size()); }
    static void Write(CodedOutputStream& output, int number, const std::string& text) {
        output.WriteString(number, text);
    }

    static bool Read(CodedInputStream& input, int number, std::uint32_t tag, std::string& text) {
        if (tag != MakeTag(number, WireType::LengthDelimited))
            return false;
        text = input.ReadString();
        return true;
    }
};

/// A nested record; reading makes a new one.
template <class Nested>
struct FieldCodec<std::shared_ptr<Nested>> {
    static int Size(int number, const std::shared_ptr<Nested>& record) {
        return CodedOutputStream::NestedSize(number, Require(record, "A nested record").SerializedSize());
    }

    static void Write(CodedOutputStream& output, int number, const std::shared_ptr<Nested>& record) {
        output.BeginNested(number, Require(record, "A nested record").SerializedSize());
        record->WriteTo(output);
    }

    static bool Read(CodedInputStream& input, int number, std::uint32_t tag, std::shared_ptr<Nested>& record) {
        if (tag != MakeTag(number, WireType::LengthDelimited))
            return false;
        record = std::make_shared<Nested>();
        input.ReadNested([&] { record->MergeFrom(input); });
        return true;
    }
};

template <class T>
struct FieldCodec<Flagged<T>> {
    static int Size(int number, const Flagged<T>& field) {
        return field.present ? FieldCodec<T>::Size(number, field.value) : 0;
    }

    static void Write(CodedOutputStream& output, int number, const Flagged<T>& field) {
        if (field.present)
            FieldCodec<T>::Write(output, number, field.value);
    }

    static bool Read(CodedInputStream& input, int number, std::uint32_t tag, Flagged<T>& field) {
        const bool wasRead = FieldCodec<T>::Read(input, number, tag, field.value);
        field.present |= wasRead;
        return wasRead;
    }

    /// The value stays.
    static void Unset(Flagged<T>& field) { field.present = false; }
};

/// Written unpacked. Elements that are read are appended, except that each run of integers replaces the list.
template <class T>
struct FieldCodec<Repeated<T>> {
    static int Size(int number, const Repeated<T>& list) {
        int size = 0;
        for (const T& element : ElementsOf(list))
            size += FieldCodec<T>::Size(number, element);
        return size;
    }

    static void Write(CodedOutputStream& output, int number, const Repeated<T>& list) {
        for (const T& element : ElementsOf(list))
            FieldCodec<T>::Write(output, number, element);
    }

    static bool Read(CodedInputStream& input, int number, std::uint32_t tag, Repeated<T>& list) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            if (tag != MakeTag(number, WireType::Varint) && tag != MakeTag(number, WireType::LengthDelimited))
                return false;
            list = input.ReadInt32Run(tag);
        } else {
            T element{};
            if (!FieldCodec<T>::Read(input, number, tag, element))
                return false;
            (list ? *list : list.emplace()).push_back(std::move(element));
        }
        return true;
    }

    static void Unset(Repeated<T>& list) { list.reset(); }

private:
    static std::span<const T> ElementsOf(const Repeated<T>& list) { return list ? *list : std::span<const T>(); }
};

/// One row of a `FieldTable`.
template <class Record, class Member>
struct WireField {
    using Codec = FieldCodec<Member>;

    constexpr WireField(int number, std::string_view name, Member Record::*member)
        : number(number), name(name), member(member) {}

    int number;
    std::string_view name;
    Member Record::*member;
};

/// A record's fields in the order of their numbers, from which its encoding follows.
///
///     static constexpr FieldTable FIELDS{WireField(1, "x_", &Point::x_), WireField(2, "y_", &Point::y_)};
template <class... Fields>
class FieldTable {
public:
    constexpr explicit FieldTable(Fields... fields) : m_fields(fields...) {}

    constexpr void ForEach(auto visit) const {
        std::apply([&](const Fields&... field) { (visit(field), ...); }, m_fields);
    }

    int Size(const auto& record) const {
        int size = 0;
        ForEach([&]<class F>(const F& field) { size += F::Codec::Size(field.number, record.*field.member); });
        return size;
    }

    void Write(const auto& record, CodedOutputStream& output) const {
        ForEach([&]<class F>(const F& field) { F::Codec::Write(output, field.number, record.*field.member); });
    }

    /// Reads up to the end of the input or a tag of 0, and skips what it does not know.
    void Merge(auto& record, CodedInputStream& input) const {
        while (const std::uint32_t tag = input.ReadTag()) {
            const auto readKnown = [&](const Fields&... field) {
                return (Fields::Codec::Read(input, field.number, tag, record.*field.member) || ...);
            };
            if (!std::apply(readKnown, m_fields))
                input.SkipField(tag);
        }
    }

    void UnsetAll(auto& record) const {
        ForEach([&]<class F>(const F& field) { F::Codec::Unset(record.*field.member); });
    }

private:
    std::tuple<Fields...> m_fields;
};

}  // namespace velk
