#pragma once

#include <string>

#include "base/value.h"

namespace velk {

/// A text to be judged.
struct InputAskArgs {
    std::string id;
    std::string content;
    /// The caller's own, handed back in the verdict.
    Value extension;
    std::string roleId;
    std::string uid;
    std::string nickName;
    int msgType = 0;
    std::string deviceId;
    int publishTime = 0;
};

/// The signed head of a request to the service, filled in when it is made from the settings "moderation.app_id" and
/// "moderation.secret_key". The key itself is never sent.
struct GreenAskArgs {
    GreenAskArgs();

    std::string appId;
    int timestamp;
    int nonce;
    std::string signature;
};

struct GreenTextAskArgs : GreenAskArgs {
    /// The text loses its markup tags and "&nbsp;".
    void SetData(const InputAskArgs& request);

    std::string id;
    std::string content;
    /// The role's id, not the request's `extension`.
    std::string extension;
    std::string ip;
    std::string uid;
    std::string nickName;
    int msgType = 0;
    std::string deviceId;
    int publishTime = 0;
};

/// What the service thinks of a text. The codes are its own; the client only passes them on.
struct GreenTextReplyArgs {
    int action = 0;
    int rule = 0;
    double score = 0;
    std::string reason;
};

struct GreenReplyArgs {
    int code = 0;
    std::string msg;
    GreenTextReplyArgs result;
};

/// The verdict that `Events::BadWord::CheckResult` carries.
struct InputReplyArgs {
    /// Without a `reply`, the action is 1 and the rest of the judgement empty.
    void SetData(const InputAskArgs& request, int callersResult, const GreenTextReplyArgs* reply);

    std::string id;
    std::string content;
    Value extension;
    int msgType = 0;
    int result = 0;
    int action = 0;
    int rule = 0;
    double score = 0;
    std::string reason;
};

}  // namespace velk
