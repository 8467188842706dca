#pragma once

#include "actor_record.h"
#include "base/value.h"
#include "net/protocol/message.h"

namespace sample {

/// One of the server's orders for the valley's other actors (`IsActorMessage`).
struct ActorMessage final : velk::ZoEGame::Message::MessageBase {
    explicit ActorMessage(int messageId = 0) : id(messageId) {}

    /// The package's parser for these ids. The client calls it on the socket's thread.
    static velk::Value Parse(int messageId, velk::CodedInputStream* input) {
        const auto message = std::make_shared<ActorMessage>(messageId);
        message->MergeFrom(*input);
        return message;
    }

    static const ActorRecord& RecordOf(const velk::Value& message) {
        return message.As<std::shared_ptr<ActorMessage>>()->record;
    }

    int MessageID() const override { return id; }
    void WriteTo(velk::CodedOutputStream& output) const override { record.WriteTo(output); }
    void Reset() override { record = {}; }
    void MergeFrom(velk::CodedInputStream& input) override { record.MergeFrom(input); }

    int id;
    ActorRecord record;
};

}  // namespace sample
