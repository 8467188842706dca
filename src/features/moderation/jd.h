#pragma once

#include "base/containers/ordered_map.h"
#include "base/reflection/type_of.h"

namespace velk {

namespace detail {

std::string RecordToJson(const Type& type, void* record);
void FillRecordFromJson(const Type& type, void* record, std::string_view text);
OrderedMap<std::string, Value> RecordToDict(const Type& type, void* record);

}  // namespace detail

/// A record of a registered type, with its JSON form. Copies share the record. Fields that are a `Value` have no
/// JSON form and are left out of it.
template <class T>
class JD {
public:
    JD() = default;
    explicit JD(std::shared_ptr<T> object) : Data(std::move(object)) {}
    /// What the text lacks or gets wrong, even all of it, keeps its default.
    explicit JD(std::string_view json) { detail::FillRecordFromJson(TypeOf<T>(), Data.get(), json); }

    void CloneFrom(const JD& other) { *this = other; }
    void CloneFrom(std::shared_ptr<T> object) { *this = JD(std::move(object)); }
    void CloneFrom(std::string_view json) { *this = JD(json); }

    /// The fields of its bases come first.
    std::string GetJson() const { return detail::RecordToJson(TypeOf<T>(), &Require(Data, "The record")); }
    /// The fields by name.
    OrderedMap<std::string, Value> Dict() const {
        return detail::RecordToDict(TypeOf<T>(), &Require(Data, "The record"));
    }

    /// Prints nothing in this build.
    void LogInfo() const {}

    std::shared_ptr<T> Data = std::make_shared<T>();
};

}  // namespace velk
