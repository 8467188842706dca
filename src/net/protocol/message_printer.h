#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "net/protocol/message.h"

namespace velk::ZoEGame {

/// The debug output that `TcpClient` offers to the hot-update code.
class MessagePrinter {
public:
    /// For the hot-update code to test; the client does not.
    static inline bool debugMode = true;

    /// Takes a table of (name, id), and the names of the messages that are not to be shown. An id keeps the first
    /// name that it was given.
    void InitAllMsgType(std::span<const std::pair<std::string, int>> fields,
                        std::span<const std::string> ignoreOutputType);

    static std::string PrintTab(int depth);
    /// A line for each field that `VisitFields` shows under a name ending in "_".
    std::string PrintKeyValue(const Message::IMessage* obj);
    /// The same behind the name of the message's class.
    std::string CallBackPrint(const Message::IMessage* obj);

    // These two print nothing in this build.
    void LogPackageToConsole(bool /*isSend*/, const Message::IMessage* /*obj*/, int /*msgid*/) {}
    void PrintMsgLog() {}

    std::unordered_map<int, std::string> msgTypeMap;
    std::unordered_set<int> ignoreMsgId;

private:
    std::string PrintField(const Message::FieldView& field);
    std::string PrintList(const Message::FieldView& field);
    std::string PrintNested(const Message::IMessage* record);
    void Outdent();

    int mIntDepth = 0;
};

}  // namespace velk::ZoEGame
