/*
 * Fills the records that travel between the game and the moderation service, and registers them
 * for reflection. A request starts as `InputAskArgs`, is copied into a signed `GreenTextAskArgs`
 * for sending, and the answer is joined with the original request in an `InputReplyArgs`. The
 * registered names double as JSON member names, so changing one changes what is sent or
 * understood.
 */
#include "features/moderation/moderation_records.h"

#include "base/reflection/describe.h"
#include "base/text/format.h"
#include "features/moderation/sdk_tool.h"
#include "runtime/system/settings.h"

namespace velk {
namespace {

/// Drops each "<...>" and "&nbsp;", in time linear in the text whatever a player types.
std::string WithoutMarkup(std::string_view text) {
    constexpr std::string_view SPACE = "&nbsp;";
    // Found once up front, so a run of '<' with no '>' after it doesn't cause a search to the end
    // of the text each time.
    const std::size_t lastTagEnd = text.rfind('>');

    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        // The position test guarantees that the search below finds a '>'; without it, a failed
        // search plus 1 would wrap to 0 and the loop would start over. The test for `npos` is
        // needed too, as every index is smaller than that. "a<b>c&nbsp;d<e" becomes "acd<e": the
        // last '<' has no '>' after it and is kept as text.
        if (text[i] == '<' && lastTagEnd != text.npos && i < lastTagEnd)
            i = text.find('>', i) + 1;
        else if (text.substr(i).starts_with(SPACE))
            i += SPACE.size();
        else
            plain += text[i++];
    }
    return plain;
}

}  // namespace

VELK_REGISTER_TYPE(InputAskArgs, "InputAskArgs")
    .Field("id", &InputAskArgs::id)
    .Field("content", &InputAskArgs::content)
    .Field("extension", &InputAskArgs::extension)
    .Field("roleId", &InputAskArgs::roleId)
    .Field("uid", &InputAskArgs::uid)
    .Field("nickName", &InputAskArgs::nickName)
    .Field("msgType", &InputAskArgs::msgType)
    .Field("deviceId", &InputAskArgs::deviceId)
    .Field("publishTime", &InputAskArgs::publishTime);

VELK_REGISTER_TYPE(GreenAskArgs, "GreenAskArgs")
    .Field("appId", &GreenAskArgs::appId)
    .Field("timestamp", &GreenAskArgs::timestamp)
    .Field("nonce", &GreenAskArgs::nonce)
    .Field("signature", &GreenAskArgs::signature);

// Naming the base brings the application id, time, nonce and signature into the JSON along with
// the fields below.
VELK_REGISTER_TYPE(GreenTextAskArgs, "GreenTextAskArgs")
    .Base<GreenAskArgs>()
    .Field("id", &GreenTextAskArgs::id)
    .Field("content", &GreenTextAskArgs::content)
    .Field("extension", &GreenTextAskArgs::extension)
    .Field("ip", &GreenTextAskArgs::ip)
    .Field("uid", &GreenTextAskArgs::uid)
    .Field("nickName", &GreenTextAskArgs::nickName)
    .Field("msgType", &GreenTextAskArgs::msgType)
    .Field("deviceId", &GreenTextAskArgs::deviceId)
    .Field("publishTime", &GreenTextAskArgs::publishTime);

// A member that the reply lacks, or has in the wrong form, keeps its default when `JD` reads it.
VELK_REGISTER_TYPE(GreenTextReplyArgs, "GreenTextReplyArgs")
    .Field("action", &GreenTextReplyArgs::action)
    .Field("rule", &GreenTextReplyArgs::rule)
    .Field("score", &GreenTextReplyArgs::score)
    .Field("reason", &GreenTextReplyArgs::reason);

VELK_REGISTER_TYPE(GreenReplyArgs, "GreenReplyArgs")
    .Field("code", &GreenReplyArgs::code)
    .Field("msg", &GreenReplyArgs::msg)
    .Field("result", &GreenReplyArgs::result);

VELK_REGISTER_TYPE(InputReplyArgs, "InputReplyArgs")
    .Field("id", &InputReplyArgs::id)
    .Field("content", &InputReplyArgs::content)
    .Field("extension", &InputReplyArgs::extension)
    .Field("msgType", &InputReplyArgs::msgType)
    .Field("result", &InputReplyArgs::result)
    .Field("action", &InputReplyArgs::action)
    .Field("rule", &InputReplyArgs::rule)
    .Field("score", &InputReplyArgs::score)
    .Field("reason", &InputReplyArgs::reason);

// Members are initialised in the order they are declared, so `appId` and `timestamp` must be
// declared before `signature`, which reads both. The signed text is the id, the time and the key
// joined by commas: id "A", time 100 and key "K" give "A,100,K", whose MD5 is sent in lower case.
GreenAskArgs::GreenAskArgs()
    : appId(Settings::Get("moderation.app_id")),
      timestamp(SDKTool::GetTimestampNow()),
      nonce(SDKTool::GetRandomNumber()),
      signature(SDKTool::GetLowerMD5(Format("{0},{1},{2}", appId, timestamp, Settings::Get("moderation.secret_key")))) {
}

void GreenTextAskArgs::SetData(const InputAskArgs& request) {
    id = request.id;
    // The service judges the text without markup, while the request keeps its own content as
    // typed.
    content = WithoutMarkup(request.content);
    // This field carries the role id; the request's own extension is not sent, and returns to the
    // game through `InputReplyArgs`.
    extension = request.roleId;
    ip = SDKTool::GetUserIP();
    uid = request.uid;
    nickName = request.nickName;
    msgType = request.msgType;
    deviceId = request.deviceId;
    publishTime = request.publishTime;
}

// Identity and content come from the request, not from the service, so a listener gets back
// exactly what was asked, markup included.
void InputReplyArgs::SetData(const InputAskArgs& request, int callersResult, const GreenTextReplyArgs* reply) {
    id = request.id;
    content = request.content;
    extension = request.extension;
    msgType = request.msgType;
    result = callersResult;

    // Without a reply the action is 1 and the rule, score and reason have their defaults.
    // `BadWordManager` and a failed post both take this path, so a listener can't tell them apart
    // by these four fields.
    const GreenTextReplyArgs judgement = reply ? *reply : GreenTextReplyArgs{.action = 1};
    action = judgement.action;
    rule = judgement.rule;
    score = judgement.score;
    reason = judgement.reason;
}

}  // namespace velk
