/*
 * Packs analytics points into named fields and passes them to `GameSDK::LogPoint` as an id, a key
 * and a JSON text. Most typed methods go through `Send`, those of the "role-act" kind by way of
 * `SendAct`, and both end in `LogPointBySDK`. `IfReporting` is the guard around them: it drops
 * points while `s_ReportLogPoint` is off and turns what is thrown into a `LogError`. `SetEnable`
 * also hooks `ReportException` to `D`, so exceptions logged elsewhere take the same path.
 */
#include "platform/analytics/game_sdk_logger.h"

#include "app/support/d.h"
#include "base/function_ref.h"
#include "platform/device/game_sdk_tool.h"
#include "platform/game_sdk.h"
#include "platform/json_record.h"
#include "runtime/system/device.h"

namespace velk {
namespace {

using Text = GameSDKLogger::Text;
using Fields = GameSDKLogger::Fields;

constexpr const char* ERROR_ID = "10030010";
constexpr const char* EXCEPTION_ID = "10030011";

void IfReporting(FunctionRef<void()> send) {
    if (!GameSDKLogger::s_ReportLogPoint)
        return;
    try {
        send();
    } catch (...) {
        // `LogError` rather than `D::exception`: after `SetEnable`, that one leads back to
        // `ReportException`, and a failing SDK would go on reporting its own failures.
        GameSDKLogger::LogError(*CurrentException());
    }
}

void Send(int id, const char* key, const Fields& fields) {
    IfReporting([&] { GameSDKLogger::LogPointBySDK(id, key, fields); });
}

// All acts share one id and key and are told apart by their class fields; `rest` adds what is
// particular to one of them.
void SendAct(const char* classId, const char* className, Text actId, Text actName, const Fields& rest) {
    Fields fields{{"classifiedId", classId}, {"classifiedName", className}, {"actId", actId}, {"actName", actName}};
    for (const auto& field : rest)
        fields.insert(field);
    Send(1003, "role-act", fields);
}

bool IsOnDevice() {
    // Android alone counts as the device. Every other platform, the editor included, gets the
    // copies in the game log.
    return Device::Current().Platform() == PlatformKind::Android;
}

/// Readable, where the JSON escapes every text that is not ASCII.
void WriteToGameLog(int id, const std::string& key, const Fields& fields) {
    std::string text = Format("<SDK> {0} {1}", id, key);
    // An absent value is written as "null", so a line may read "<SDK> 9 role-item-update
    // roleLevel=5 custom=null".
    for (const auto& [name, value] : fields)
        text += Format(" {0}={1}", name, value.value_or("null"));
    D::log(text);
}

// Shared by the item and the coin change, so a field added here reaches both points.
Fields ItemFields(Text roleLevel, Text roleVipLevel, Text updateType, Text itemId, Text itemName, Text isPrecious,
                  Text itemCount, Text remains, Text custom) {
    return {{"roleLevel", roleLevel}, {"roleVipLevel", roleVipLevel}, {"updateType", updateType},
            {"itemId", itemId},       {"itemName", itemName},         {"isPrecious", isPrecious},
            {"itemCount", itemCount}, {"remains", remains},           {"custom", custom}};
}

}  // namespace

void GameSDKLogger::SetEnable(bool enable) {
    s_Enable = enable;
    D::OnReportException += &ReportException;
}

void GameSDKLogger::Log(std::string_view message) {
    if (!IsOnDevice())
        D::log("<SDK> " + std::string(message));
}

void GameSDKLogger::LogError(std::string_view message) {
    // The message is an argument and not part of the format, so braces inside it are not taken for
    // placeholders.
    if (s_Enable)
        D::error("<B>[SDK]{0}</B>", message);
}

void GameSDKLogger::LogPointBySDK(int logId, const std::string& logKey, const Fields& data) {
    // Written before the SDK is called, so the game log has the point even when the JSON or the
    // call throws.
    if (!IsOnDevice())
        WriteToGameLog(logId, logKey, data);
    GameSDK::LogPoint(ToText(logId), logKey, ToJson(data));
}

void GameSDKLogger::LogPointBySDK(int logId, const std::string& logKey) {
    if (!IsOnDevice())
        WriteToGameLog(logId, logKey, {});
    GameSDK::LogPoint(ToText(logId), logKey, "");
}

std::string GameSDKLogger::ToJson(const Fields& data) {
    JsonRecord record;
    // Each value goes in as text, numbers too, and an absent one is passed on as absent.
    for (const auto& [name, value] : data)
        record.Text(name, value);
    return record.ToJson();
}

void GameSDKLogger::LogPoint_ItemChange(Text roleLevel, Text roleVipLevel, Text updateType, Text itemId, Text itemName,
                                        Text isPrecious, Text itemCount, Text remains, Text custom) {
    Fields fields =
        ItemFields(roleLevel, roleVipLevel, updateType, itemId, itemName, isPrecious, itemCount, remains, custom);
    // Built like a coin change, then stripped of the one field that this point leaves out.
    fields.erase("isPrecious");
    Send(9, "role-item-update", fields);
}

void GameSDKLogger::LogPoint_PropChange(Text roleLevel, Text roleVipLevel, Text propKey, Text propValue,
                                        Text rangeability, Text custom) {
    Send(10, "role-prop-update",
         {{"roleLevel", roleLevel},
          {"roleVipLevel", roleVipLevel},
          {"propKey", propKey},
          {"propValue", propValue},
          {"rangeability", rangeability},
          {"custom", custom}});
}

void GameSDKLogger::LogPoint_CoinChange(Text roleLevel, Text roleVipLevel, Text updateType, Text itemId, Text itemName,
                                        Text isPrecious, Text itemCount, Text remains, Text custom) {
    Send(91, "role-income-update",
         ItemFields(roleLevel, roleVipLevel, updateType, itemId, itemName, isPrecious, itemCount, remains, custom));
}

void GameSDKLogger::LogPoint_TaskInfo(Text roleLevel, Text roleVipLevel, Text classifiedId, Text classifiedName,
                                      Text taskId, Text taskName, Text detail) {
    Send(1001, "role-task",
         {{"roleLevel", roleLevel},
          {"roleVipLevel", roleVipLevel},
          {"classifiedId", classifiedId},
          {"classifiedName", classifiedName},
          {"taskId", taskId},
          {"taskName", taskName},
          {"detail", detail}});
}

void GameSDKLogger::LogPoint_StageInfo(Text roleLevel, Text roleVipLevel, Text classifiedId, Text classifiedName,
                                       Text stageId, Text stageName, Text detail) {
    Send(1002, "role-state",
         {{"roleLevel", roleLevel},
          {"roleVipLevel", roleVipLevel},
          {"classifiedId", classifiedId},
          {"classifiedName", classifiedName},
          {"stageId", stageId},
          {"stageName", stageName},
          {"detail", detail}});
}

void GameSDKLogger::LogPoint_ActInfo_BeforeEnterGame(Text actId, Text actName, Text detail) {
    // The Chinese class names here and below are data sent with the point, not text for the
    // player; translating them would change what is reported.
    SendAct("BeforeEnterGame", "进入游戏前打点", actId, actName, {{"detail", detail}});
}

void GameSDKLogger::LogPoint_ActInfo_UserGameDefine(Text actId, Text actName, Text detail) {
    SendAct("UserGameDefine", "游戏内自定义打点", actId, actName, {{"detail", detail}});
}

void GameSDKLogger::LogPoint_ActInfo_NewGuild(Text actId, Text actName, Text detail) {
    SendAct("NewGuild", "新手引导", actId, actName, {{"detail", detail}});
}

void GameSDKLogger::LogPointBackDownBySDK(Text state, Text dataPath, Text failType) {
    // Tested before the fields are built, because finding "dataCDNIP" blocks on a name lookup.
    if (!s_ReportLogPoint)
        return;
    // "1" gives "BeginBackDownStart" and "2" gives "BeginBackDownEnd"; anything else, an absent
    // state included, counts as an error. The result fills three fields alike.
    const char* act = state == "1" ? "BeginBackDownStart" : state == "2" ? "BeginBackDownEnd" : "BeginBackDownError";
    try {
        // A failed lookup does not lose the point: `HostNameToIP` catches it and "dataCDNIP" goes
        // out empty, as it does when there is no `dataPath`.
        LogPointBySDK(4013, "resourceupdate_custom",
                      {{"state", state},
                       {"dataPath", dataPath},
                       {"dataCDNIP", HostNameToIP(dataPath.value_or(""))},
                       {"failType", failType},
                       {"actId", act},
                       {"actName", act},
                       {"detail", act}});
    } catch (...) {
        // Unlike in `IfReporting`, the failure is itself reported once `SetEnable` has run. That
        // cannot go round in circles, since `ReportException` has its own guard.
        D::exception(*CurrentException());
    }
}

void GameSDKLogger::ReportError(Text error) {
    // The id serves as both class and act, and the error text travels as the act's name. It is
    // sent as it stands, without being read as a format.
    SendAct(ERROR_ID, "Error", ERROR_ID, error, {});
}

void GameSDKLogger::ReportFormatted(std::string_view format, std::span<const FormatArg> args) {
    // Formatting happens inside the guard: a format that throws is logged instead of reaching the
    // caller, and nothing is formatted while reporting is off.
    IfReporting([&] { ReportError(FormatList(format, args)); });
}

void GameSDKLogger::ReportException(const Exception& ex) {
    IfReporting([&] {
        // The stack text is built inside the guard too, so its cost is spared while reporting is
        // off and its failures stay here.
        SendAct(EXCEPTION_ID, "Exception", EXCEPTION_ID, ex.Message(), {{"detail", InternalTool::HandleException(ex)}});
    });
}

std::string GameSDKLogger::HostNameToIP(std::string_view hostName) {
    if (hostName.empty())
        return "";
    try {
        std::string text;
        // Despite the parameter's name, the entry must be an absolute address with a scheme; a
        // bare host makes `AddressesOf` throw and yields the empty text. From "x,y" only "x" is
        // looked up, and its addresses p and q come back as ";p;q". Without a comma, `find`
        // returns `npos` and the whole text is taken.
        for (const std::string& address : GameSDKTool::AddressesOf(hostName.substr(0, hostName.find(','))))
            text += ";" + address;
        return text;
    } catch (const Exception& error) {
        LogError(error);
        return "";
    }
}

}  // namespace velk
