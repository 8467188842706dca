#pragma once

#include "base/delegate.h"
#include "base/value.h"
#include "base/wire/coded_stream.h"

namespace velk::Utils {

/// Routes messages by id. Their classes, their parser and their handlers belong to the hot-update code.
///
/// The parser is the package's `ZoEGame.ILNetworkMod.Parse(int id, CodedInputStream* input)`. It runs on the thread
/// that asks, mostly the connection's, and must not keep `input`. What it throws is logged and gives no message;
/// when the package has no parser, parsing throws `NullReferenceException`. The three `Parse` operations are safe on
/// any thread; the rest belongs to the main thread.
struct MsgHandler {
    using Handler = Action<const Value&>;

    /// Reads the ids that the client keeps for itself from the built-in text "MainProjectMsgId", if there is one.
    static void Init();
    /// Forgets the handlers and the parser, but not the reserved ids.
    static void Clear();

    /// A handler that is there already keeps its place.
    static void RegIL(int msgid, const Handler& func);
    static void UnRegIL(int msgid, const Handler& func);
    /// Calls the handlers that the id has now, each unless it has been removed by its turn. What one throws is logged.
    static void CallIL(int msgid, const Value& msg);

    /// Gives nothing, unparsed, for a reserved id and for one that never had a handler.
    static Value ParseILMesage(int msgid, ByteView body);
    /// The same, with or without a handler.
    static Value ParseMesage(int msgid, ByteView body);
    /// Parses even a reserved id, and looks the parser up anew.
    static Value ParseMessage(int msgid, ByteView body);
};

}  // namespace velk::Utils

namespace velk::ZoEGame::Message {

/// The client's own parser, which knows no message.
struct MsgParser {
    static Value Parse(int /*msgid*/, CodedInputStream& /*input*/) { return {}; }
};

}  // namespace velk::ZoEGame::Message
