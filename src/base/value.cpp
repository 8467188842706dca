#include "base/value.h"

#include "base/reflection/type.h"
#include "base/text/format.h"

namespace velk {
namespace {

template <class... Types>
std::optional<std::string> TextIfOneOf(const Value& value) {
    std::optional<std::string> text;
    ((value.Peek<Types>() && (text = ToText(*value.Peek<Types>()))) || ...);
    return text;
}

}  // namespace

void* ObjectView::CastTo(const std::type_info& base) const {
    if (!address || *type == base)
        return address;
    const Type* described = Type::Find(*type);
    return described ? described->Cast(address, base) : nullptr;
}

std::string Value::TypeName() const {
    const ObjectView target = Target();
    return target ? Type::NameOf(*target.type) : "";
}

std::string Value::ToString() const {
    if (IsEmpty())
        return "";
    if (auto text = m_operations->text(Stored()))
        return *text;
    if (auto text = TextIfOneOf<std::string, std::int32_t, bool, float, std::int64_t, double, std::int8_t, std::uint8_t,
                                std::int16_t, std::uint16_t, std::uint32_t, std::uint64_t, long long>(*this))
        return *text;
    return TypeName();
}

bool Value::Equals(const Value& other) const {
    if (IsEmpty() || other.IsEmpty())
        return IsEmpty() == other.IsEmpty();
    return *m_operations->type == *other.m_operations->type && m_operations->equal(Stored(), other.Stored());
}

void Value::ThrowWrongRead(const std::type_info& wanted) const {
    if (IsEmpty())
        throw NullReferenceException(Format("An empty value cannot be read as {0}.", Type::NameOf(wanted)));
    throw InvalidCastException(Format("A value of type {0} cannot be read as {1}.", TypeName(), Type::NameOf(wanted)));
}

}  // namespace velk
