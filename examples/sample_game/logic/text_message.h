/*
 * Carries one string under a message id: `Parse` builds the message from a received stream and
 * returns it in a `Value`, from which `TextOf` takes the string.
 */
#pragma once

#include "base/value.h"
#include "base/wire/coded_stream.h"
#include "message_id.h"
#include "net/protocol/message.h"

namespace sample {

struct TextMessage final : velk::ZoEGame::Message::MessageBase {
    explicit TextMessage(int messageId = 0, std::string content = "") : id(messageId), text(std::move(content)) {}

    /// The package's parser. The client calls it on the socket's thread.
    static velk::Value Parse(int messageId, velk::CodedInputStream* input) {
        const auto message = std::make_shared<TextMessage>(messageId);
        message->MergeFrom(*input);
        return message;
    }

    static std::string TextOf(const velk::Value& message) { return message.As<std::shared_ptr<TextMessage>>()->text; }

    int MessageID() const override { return id; }
    void WriteTo(velk::CodedOutputStream& output) const override { output.WriteString(1, text); }
    void Reset() override { text.clear(); }

    // Tag 0 ends the input. Of several strings the last stays; with none, `text` is unchanged.
    void MergeFrom(velk::CodedInputStream& input) override {
        while (input.ReadTag() != 0)
            text = input.ReadString();
    }

    // Not written by `WriteTo`; `Parse` is given it.
    int id;
    std::string text;
};

}  // namespace sample
