#pragma once

#include <unordered_map>

#include "base/json/json.h"
#include "base/reflection/type_of.h"

namespace velk {

/// A fault in a JSON tree. Its message is "place: reason", with a place such as "children[2].speed".
class JsonPlaceException : public FormatException {
public:
    JsonPlaceException(std::string where, std::string why);

    std::string place;
    std::string reason;
};

/// Runs `work` on a member or an item. What it throws leaves as a `JsonPlaceException` whose place starts with `step`.
void AtJsonPlace(std::string_view step, FunctionRef<void()> work);
void AtJsonPlace(std::size_t index, FunctionRef<void()> work);

/// Reads and writes described values as JSON; docs/content.md lists the forms. Once set up, safe on any thread.
class JsonMapper {
public:
    /// The member that names an object's registered type.
    static constexpr std::string_view TYPE_KEY = "$type";

    /// Replaces the usual form of one type. Both sides box exactly that type.
    struct Converter {
        Delegate<Json(const Value&)> write;
        Delegate<Value(const Json&)> read;
    };

    /// From what stands for a `Ref` to the handle, which must lead to a `target`. Without these two, only empty
    /// `Ref`s can be read and written.
    Delegate<Value(const Json&, const Type& target)> readReference;
    Delegate<Json(const Value&)> writeReference;

    /// Passes over members that name no field, which are otherwise faults.
    bool skipUnknownFields = false;

    void SetConverter(const Type& type, Converter converter) { m_converters[&type] = std::move(converter); }

    /// Fields that `json` leaves out keep their values. Throws `FormatException`.
    void Read(const Json& json, const Type& type, void* object) const;
    /// The same for an object of a registered class, whichever base it is known by.
    void ReadFields(const Json& json, ObjectView object) const;
    /// Throws `NotSupportedException` for what has no JSON form, cycles included.
    Json Write(const Type& type, const void* object) const;

    template <class T>
    T Read(const Json& json) const {
        T value = T();
        Read(json, TypeOf<T>(), &value);
        return value;
    }

    template <class T>
    Json Write(const T& value) const {
        return Write(TypeOf<T>(), &value);
    }

    /// The type that `json` names under `TYPE_KEY`, which must be a `base` and have a factory.
    static const Type& NamedType(const Json& json, const Type& base);

private:
    class Reader;
    class Writer;

    const Converter* ConverterOf(const Type& type) const;

    std::unordered_map<const Type*, Converter> m_converters;
};

}  // namespace velk
