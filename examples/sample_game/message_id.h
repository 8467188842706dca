#pragma once

namespace sample {

/// The sample's protocol. Every message is one text, in field 1.
enum MessageId {
    /// To the server: the account.
    LOGIN = 1001,
    /// From it: the hero's name.
    WELCOME = 1002,
    /// From it: a line of chat.
    CHAT = 1003,
};

}  // namespace sample
