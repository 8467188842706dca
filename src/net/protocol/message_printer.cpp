/*
 * Turns a message into indented debug text. PrintKeyValue visits the fields and hands each to
 * PrintField, and nested records, alone or in lists, come back to it through PrintNested. The
 * whole recursion shares one depth, so a printer can't serve two threads at once.
 */
#include "net/protocol/message_printer.h"

#include <algorithm>

#include "net/protocol/field_view.h"

namespace velk::ZoEGame {

using Message::FieldView;
using Message::IMessage;

void MessagePrinter::InitAllMsgType(std::span<const std::pair<std::string, int>> fields,
                                    std::span<const std::string> ignoreOutputType) {
    // Only the ignored ids start afresh; names from earlier calls stay in msgTypeMap.
    ignoreMsgId.clear();
    for (const auto& [name, id] : fields) {
        if (id != -1)
            msgTypeMap.try_emplace(id, name);
        if (std::ranges::find(ignoreOutputType, name) != ignoreOutputType.end())
            ignoreMsgId.insert(id);
    }
}

std::string MessagePrinter::PrintTab(int depth) {
    std::string tabs;
    for (int i = 0; i < depth; ++i)
        tabs += "      ";
    return tabs;
}

std::string MessagePrinter::PrintKeyValue(const IMessage* obj) {
    if (!obj)
        return "NULL";

    std::string text;
    obj->VisitFields([&](const FieldView& field) {
        if (!field.name.ends_with('_'))
            return;
        text += "\n" + PrintTab(mIntDepth);
        text += PrintField(field);
    });
    // Drops the separator behind the last field, so "a_=1, " ends as "a_=1".
    if (text.size() > 2)
        text.resize(text.size() - 2);
    // Undoes the step that PrintNested took. For an outermost message at depth 0, Outdent stays at
    // 0.
    Outdent();
    return text;
}

std::string MessagePrinter::CallBackPrint(const IMessage* obj) {
    return Format("<---{0}({1})", obj ? Type::NameOf(typeid(*obj)) : "", PrintKeyValue(obj));
}

std::string MessagePrinter::PrintField(const FieldView& field) {
    // Tested first, since a list leaves `value` absent and would otherwise print as nothing.
    if (field.elements)
        return PrintList(field);
    if (const auto* plain = std::get_if<std::string>(&field.value))
        return Format("{0}={1}, ", field.name, *plain);
    if (const auto* record = std::get_if<const IMessage*>(&field.value))
        return Format("{0}=({1}), ", field.name, PrintNested(*record));
    return "";
}

std::string MessagePrinter::PrintList(const FieldView& field) {
    // A list at depth 0 puts its elements at depth 1, behind six spaces, and their fields at depth
    // 2, behind twelve.
    ++mIntDepth;
    std::string text = Format("{0}<{1}>{2}=(", field.name, field.elementType, field.elements->size());
    for (std::size_t i = 0; i < field.elements->size(); ++i) {
        const FieldView::Item& element = (*field.elements)[i];
        // An absent element still counts: of three with the middle one absent, the text says 3 and
        // shows [0] and [2].
        if (std::holds_alternative<std::monostate>(element))
            continue;
        const auto* plain = std::get_if<std::string>(&element);
        const std::string shown = plain ? *plain : PrintNested(std::get<const IMessage*>(element));
        text += "\n" + PrintTab(mIntDepth) + Format("[{0}]=>({1}), ", i, shown);
    }
    Outdent();
    return text + "), ";
}

/// `PrintKeyValue` takes the indentation back.
std::string MessagePrinter::PrintNested(const IMessage* record) {
    ++mIntDepth;
    return PrintKeyValue(record);
}

void MessagePrinter::Outdent() {
    mIntDepth = std::max(mIntDepth - 1, 0);
}

}  // namespace velk::ZoEGame
