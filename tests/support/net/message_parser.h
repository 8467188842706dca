#pragma once

#include <string>

#include "base/value.h"
#include "net/protocol/message.h"

namespace velk::test {

/// A message with one text, in field 1.
struct TextMessage final : ZoEGame::Message::MessageBase {
    explicit TextMessage(int id = 0, std::string text = "") : id(id), text(std::move(text)) {}

    /// What `WriteTo` writes.
    static std::string Body(const std::string& text);
    /// The text of a boxed one.
    static const std::string& TextOf(const Value& message) { return message.As<std::shared_ptr<TextMessage>>()->text; }
    static Value Parse(int id, CodedInputStream* input);

    int MessageID() const override { return id; }
    void WriteTo(CodedOutputStream& output) const override { output.WriteString(1, text); }
    void MergeFrom(CodedInputStream& input) override;
    void Reset() override { text.clear(); }

    int id;
    std::string text;
};

/// Stands in for a loaded package that has this parser, in place of the one installed before.
void InstallParser(Value (*parse)(int, CodedInputStream*) = &TextMessage::Parse);

}  // namespace velk::test
