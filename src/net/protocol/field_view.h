#pragma once

#include <variant>

#include "base/reflection/type.h"
#include "base/text/format.h"
#include "base/wire/field_table.h"
#include "net/protocol/message.h"

namespace velk::ZoEGame::Message {

/// One field of a message, as a debug dump sees it. It borrows the nested records.
struct FieldView {
    /// Absent, a plain value's text, or a nested record.
    using Item = std::variant<std::monostate, std::string, const IMessage*>;

    template <class T>
    FieldView(std::string_view name, const T& field) : name(name), value(ItemOf(field)) {}

    template <class T>
    FieldView(std::string_view name, const Flagged<T>& field) : FieldView(name, field.value) {}

    template <class T>
    FieldView(std::string_view name, const Repeated<T>& list) : name(name) {
        if (!list)
            return;
        if constexpr (requires { typename T::element_type; })
            elementType = Type::NameOf(typeid(typename T::element_type));
        else
            elementType = Type::NameOf(typeid(T));
        elements.emplace();
        for (const T& element : *list)
            elements->push_back(ItemOf(element));
    }

    std::string_view name;
    /// Absent for a list.
    Item value;
    std::optional<std::vector<Item>> elements;
    std::string elementType;

private:
    template <class T>
    static Item ItemOf(const T& field) {
        if constexpr (std::is_base_of_v<IMessage, T>)
            return &field;
        else if constexpr (requires { typename T::element_type; })
            return field ? ItemOf(*field) : Item();
        else
            return ToText(field);
    }
};

}  // namespace velk::ZoEGame::Message
