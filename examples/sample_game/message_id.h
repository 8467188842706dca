#pragma once

namespace sample {

/// The sample's protocol. A message is one text, in field 1, but for the actors' ones, which carry an `ActorRecord`.
enum MessageId {
    /// To the server: the account.
    LOGIN = 1001,
    /// From it: the hero's name.
    WELCOME = 1002,
    /// From it: a line of chat.
    CHAT = 1003,
    /// To the server: the hero is in the valley, so its other actors may come; and he has left it.
    ENTER_VALLEY = 1004,
    LEAVE_VALLEY = 1005,
    /// From it: an actor has come into the valley, with its model, at (x, z).
    ACTOR_APPEAR = 1006,
    /// From it: where an actor is to walk next, and the act it plays once there (none when empty).
    ACTOR_MOVE = 1007,
    /// From it: an actor has left the valley.
    ACTOR_LEAVE = 1008,
};

constexpr bool IsActorMessage(int id) {
    return id >= ACTOR_APPEAR && id <= ACTOR_LEAVE;
}

}  // namespace sample
