/*
 * Builds the JSON records that the SDK's requests need and hands them to GameSDK. A record draws
 * on three sources: the caller's arguments, the fields of PlatformSDK that the listener and the
 * game keep current, and the hero and server data read at the moment of the call. The helpers at
 * the top add the parts that several records share. Requests return no result here; an upload
 * reports through the listener and a callback.
 */
#include "platform/platform_sdk.h"

#include "app/config/server_data_mgr.h"
#include "app/main/main.h"
#include "app/modules/main_hero_mod.h"
#include "app/support/d.h"
#include "base/io/file.h"
#include "base/math/scalar.h"
#include "platform/album_photo_model.h"
#include "platform/device/game_sdk_tool.h"
#include "platform/json_record.h"
#include "platform/listener/game_sdk_listener.h"
#include "platform/sdk/qmsdk_impl_android.h"
#include "platform/sdk_config.h"
#include "platform/time_stamp.h"
#include "runtime/android/object_storage.h"
#include "runtime/system/clock.h"
#include "runtime/system/preferences.h"
#include "runtime/system/settings.h"

namespace velk::ZoEGame {
namespace {

using Key = SDKConfig;

// Adds neither key when no server is selected, so a reader of the record must accept their
// absence.
void AddCurrentServer(JsonRecord& record) {
    if (const auto& server = ServerDataMgr::Instance()->GetSelectServerData())
        record.Text(Key::JSON_KEY_SERVER_ID, server->id).Text(Key::JSON_KEY_SERVER_NAME, server->name);
}

// Leaves the key out until the hero's data has arrived, so that an unset time isn't sent as a real
// one.
void AddCreationTime(JsonRecord& record, const char* key) {
    if (const MainHeroMod& hero = MainHeroMod::Inst(); hero.IsInitData)
        record.Text(key, PlatformSDK::GetDateTime(ToText(hero.CreateTime)));
}

// Gives the same moment in two forms: local time without a zone, and milliseconds since 1970 in
// UTC. One second after the epoch, a device at UTC+8 gives "19700101080001" and 1000.
void AddOrderTime(JsonRecord& record) {
    const Clock& clock = Clock::Current();
    const double milliseconds = (clock.UtcNow() - DateTime::UnixEpoch()).TotalMilliseconds();
    record.Text("orderTime", clock.LocalNow().ToString("yyyyMMddHHmmss"))
        .Text("orderTimeStamp", Math::ToInt<std::int64_t>(Math::Round(milliseconds)));
}

/// One direction of a voice route. Both enumerations number their routes alike.
struct Route {
    // 1 is nobody, 2 everybody, 3 a black list and 4 a white list. Renumbering either enumeration
    // breaks the tests below.
    int type;
    // Refers to the caller's list, so a Route mustn't outlive the call that made it.
    const PlatformSDK::UserIds& users;

    bool IsAllOrNone() const { return type == 1 || type == 2; }
    bool IsList() const { return type == 3 || type == 4; }
    // A number outside 1 to 4, such as 0 or 5, is sent as -1.
    int SentType() const { return IsAllOrNone() || IsList() ? type : -1; }

    // Numbers the users from 0 behind the prefix: route 3 with users 70 and 71 and the prefix
    // "send_key" gives send_key0 for 70 and send_key1 for 71. The other routes ignore the list's
    // contents and give "{}" if there is a list, or no text if there is none.
    OptionalText UsersJson(const std::string& keyPrefix) const {
        JsonRecord record;
        if (IsList()) {
            int index = 0;
            for (const std::int64_t user : Require(users, "The route's list of users"))
                record.Text(keyPrefix + ToText(index++), user);
        }
        return users ? OptionalText(record.ToJson()) : std::nullopt;
    }
};

// Turns every exception into false, so that UpLoadPhoto still reaches the listener and the
// callback after a failed upload.
bool TryUpload(const AlbumPhotoModel& photo) {
    try {
        // EndPoint has to be a bare host, since the scheme is put before it here.
        ObjectStorage::Current().PutFile(
            {"https://" + photo.EndPoint, photo.KeyId, photo.KeySecret, photo.securityToken}, photo.BucketName,
            photo.PathServerPic, photo.PathLocalPic);
        return true;
    } catch (...) {
        // Not logged: a storage client's errors may quote the credentials.
        return false;
    }
}

}  // namespace

std::string PlatformSDK::crashReport_android_AppID() {
    return Settings::Get("sdk.crash_report_app_id");
}

std::string PlatformSDK::GetMacAddress() {
    return GameSDKTool::GetMacAddress();
}

std::string PlatformSDK::GetDateTime(const OptionalText& timeStamp) {
    if (!timeStamp)
        return "";
    return LocalTimeOfStamp(timeStamp->empty() ? "0" : *timeStamp).ToString("yyyy-MMdd-HH:mm:ss");
}

std::string PlatformSDK::GetJPushToken(const std::string& token) {
    // An empty token leaves the kept one alone but is still what the caller gets back, so the
    // result isn't always the stored token.
    if (!token.empty())
        pushToken = token;
    return token;
}

// Only part of the record comes from the arguments. The creation time, server, guild and last
// login time are read from shared state, so those must be current before the call.
std::string PlatformSDK::GetRoleInfoChangeJson(const OptionalText& sendType, std::int64_t roleID,
                                               const OptionalText& roleName, std::int64_t level, int vipLevel) {
    JsonRecord role;
    role.Text(Key::JSON_KEY_SEND_TYPE, sendType)
        .Text(Key::JSON_KEY_ROLE_LEVEL, level)
        .Text(Key::JSON_KEY_VIP_LEVEL, vipLevel)
        .Add(Key::JSON_KEY_CREATE_TIME, MainHeroMod::Inst().CreateTime)
        .Text(Key::JSON_KEY_ROLE_NAME, roleName)
        .Text(Key::JSON_KEY_ROLE_ID, roleID);
    AddCurrentServer(role);
    // The guild has two types in the record: a text saying there is none for -1, otherwise the
    // number itself.
    role.Add(Key::JSON_KEY_UNION, unionID == -1 ? Json("注册无公会") : Json(unionID))
        .Text(Key::JSON_KEY_ROLE_LEVEL_CHANGE_TIME, Preferences::Global().GetString("RoleLoginTime"));
    return role.ToJson();
}

void PlatformSDK::QM_Pay(const std::string& productID, const std::string& price, const std::string& currencyType,
                         const std::string& productName, const std::string& num, const std::string& desc,
                         const OptionalText& currencyName, const OptionalText& extension) const {
    // An absent extension counts as an empty one, and matters only when Deliver_URL is set. The
    // caller isn't told that the order was dropped.
    if (productID.empty() || price.empty() || currencyType.empty() || productName.empty() || num.empty() ||
        desc.empty() || (!Deliver_URL.empty() && extension.value_or("").empty()))
        return;

    // The SDK wants whole units as the price, and passes the cents on as the extension.
    JsonRecord order;
    // A price of "1999" is sent as 19 with "1999" as the extension. The caller's own extension
    // travels as OrderNum instead. Currency type "0" becomes "1", and other types pass unchanged.
    order.Text(Key::JSON_KEY_PRODUCTID, productID)
        .Text(Key::JSON_KEY_PRODUCTNAME, productName)
        .Text(Key::JSON_KEY_PRODUCTDESC, desc)
        .Text(Key::JSON_KEY_PRICE, Parse<std::int64_t>(price) / 100)
        .Text(Key::JSON_KEY_CURRENCY_TYPE, currencyType == "0" ? "1" : currencyType)
        .Text("GamedDeliverUrl", Deliver_URL)
        .Text(Key::JSON_KEY_BUYNUM, num)
        .Text(Key::JSON_KEY_SETCURRENCY, currencyName)
        .Text(Key::JSON_KEY_EXTENSION, price)
        .Text("OrderNum", extension);
    AddOrderTime(order);
    const MainHeroMod& hero = MainHeroMod::Inst();
    order.Text(Key::JSON_KEY_ROLE_ID, hero.HumanID)
        .Text(Key::JSON_KEY_ROLE_NAME, hero.Name)
        .Text(Key::JSON_KEY_ROLE_LEVEL, hero.Level);
    AddCurrentServer(order);
    GameSDK::Pay(order.ToJson());
}

void PlatformSDK::UpLoadAIHelpRoleInfo() const {
    const MainHeroMod& hero = MainHeroMod::Inst();
    // Kept apart from the role's record because it is sent as a single text field inside it.
    JsonRecord details;
    details.Add(Key::JSON_KEY_AIHelp_Platform, singlePush)
        .Text(Key::JSON_KEY_AIHelp_ClientIP, clientIP)
        .Text(Key::JSON_KEY_AIHelp_LoginWay, LoginType);
    AddCreationTime(details, Key::JSON_KEY_AIHelp_CreateTime);
    details.Text(Key::JSON_KEY_AIHelp_DeviceInfo, DeviceID)
        .Text(Key::JSON_KEY_AIHelp_SystemPlatform, Main::platformName)
        .Text(Key::JSON_KEY_AIHelp_UID, Uid)
        .Text(Key::JSON_KEY_AIHelp_Channel, SNID)
        .Text(Key::JSON_KEY_AIHelp_RoleLevel, hero.Level);

    JsonRecord role;
    role.Text(Key::JSON_KEY_AIHelp_RoleID, hero.HumanID).Text(Key::JSON_KEY_AIHelp_RoleName, hero.Name);
    AddCurrentServer(role);
    // The details are turned into text here, so anything added to them later would not be sent.
    // The receiver has to parse that text as JSON a second time.
    role.Add(Key::JSON_KEY_AIHelp_IsSyncCrmInfo, true)
        .Text(Key::JSON_KEY_AIHelp_VipLevel, vipLevel)
        .Text(Key::JSON_KEY_AIHelp_PushToken, pushToken)
        .Text(Key::JSON_KEY_AIHelp_JsonString, details.ToJson());
    GameSDK::QM_AIHelpUpdateUserInfo(role.ToJson());
}

void PlatformSDK::QMBase_OpenQuestionnaire(const std::string& questionID, const std::string& roleLevel,
                                           const std::string& roleVipLevel, bool isUnion, int sn, std::int64_t diamonds,
                                           int nums) const {
    const MainHeroMod& hero = MainHeroMod::Inst();
    JsonRecord player;
    player.Text(Key::JSON_KEY_QUESTION_ROLE_ID, hero.HumanID).Text(Key::JSON_KEY_QUESTION_ROLENAME, hero.Name);
    // Only the server's name belongs in this record, so AddCurrentServer, which also adds the id,
    // doesn't fit.
    if (const auto& server = ServerDataMgr::Instance()->GetSelectServerData())
        player.Text(Key::JSON_KEY_GAMESERVER, server->name);
    player.Text(Key::JSON_KEY_QUESTION_ROLE_LEVEL, hero.Level)
        .Text(Key::JSON_KEY_ALL_PAY_AMOUNT, payTotal)
        .Text(Key::JSON_KEY_QUESTION_UID, Uid)
        .Text(Key::JSON_KEY_MAIN_TASK_PROGRESS, sn);
    AddCreationTime(player, Key::JSON_KEY_CREATEROLE_TIME);
    // The keys don't always match the arguments: diamonds goes out under JSON_KEY_HAVE_WING. The
    // Android id is sent under two keys.
    player.Text(Key::JSON_KEY_PAY_TIME, GetDateTime(ToText(recentPayTime)))
        .Text(Key::JSON_KEY_ALL_POWER, Power)
        .Text(Key::JSON_KEY_IS_UNION, isUnion)
        .Text(Key::JSON_KEY_HAVE_WING, diamonds)
        .Text(Key::JSON_KEY_QUESTION_SERVICEID, ChannelId)
        .Text(Key::JSON_KEY_MAC_ADDRESS, GetMacAddress())
        .Text(Key::JSON_KEY_ANDROID_ID, GameSDK::GetAndroid_id())
        .Text(Key::JSON_KEY_ANDROIDID, GameSDK::GetAndroid_id())
        .Text(Key::JSON_KEY_QUESTION_DEVICE_ID, DeviceID)
        .Text(Key::JSON_KEY_FIREND_NUMS, nums);
    GameSDK::QM_BaseOpenQuestionnaire(questionID, roleLevel, roleVipLevel, player.ToJson());
}

void PlatformSDK::SendShare(SHARECHANNEL_TYPE channel, int sn, const std::vector<Value>& parameters) {
    // None, negative values and values above SYSTEM become QQ. QQ itself also falls below QZONE
    // and comes out unchanged, so 0 and 9 both give 1, while 3 stays 3.
    if (channel < SHARECHANNEL_TYPE::QZONE || channel > SHARECHANNEL_TYPE::SYSTEM)
        channel = SHARECHANNEL_TYPE::QQ;
    JsonRecord share;
    // Reading the second parameter first also guards the call to front() below, which is undefined
    // on an empty vector: a list that is too short throws here.
    share.Text(Key::JSON_KEY_SHARE_SN, sn).Text(Key::JSON_KEY_SHARE_TYPE, At(parameters, 1).ToString());
    GameSDK::QM_BaseSDKSendShare(static_cast<int>(channel), share.ToJson(), parameters.front().ToString(), "");
}

// Each direction is built by itself, then at most one text is dropped. Sending to list 3 and
// receiving from all keeps the first text and drops the second. With 2 in both directions the
// first is dropped, and the second is "{}" if recvList holds a list, even an empty one, or stays
// unset if it doesn't.
void PlatformSDK::QM_BaseMultiMediaSetServerAudioRoute(ROOM_SEND_ROUTE sendType, const UserIds& sendList,
                                                       ROOM_RECV_ROUTE recvType, const UserIds& recvList) {
    const Route send{static_cast<int>(sendType), sendList};
    const Route receive{static_cast<int>(recvType), recvList};
    OptionalText sendJson = send.UsersJson("send_key");
    OptionalText recvJson = receive.UsersJson("recv_key");
    // When neither direction needs its list, the SDK still gets the second as "{}".
    if (send.IsAllOrNone())
        sendJson.reset();
    else if (receive.IsAllOrNone())
        recvJson.reset();
    GameSDK::QM_BaseMultiMediaSetServerAudioRoute(send.SentType(), sendJson, receive.SentType(), recvJson);
}

void PlatformSDK::UpLoadPhoto(const AlbumPhotoModel* request, Action<bool, const std::string&> callback) {
    // Without a request neither the listener nor the callback is called, so a caller that waits
    // for the callback must not pass null.
    if (!request)
        return D::error("photoModel is null");
    // The request is copied as the lambda is built, so the caller may change or free its own as
    // soon as this returns.
    Main::RunOnMainThread([photo = *request, callback = std::move(callback)] {
        const bool stored = TryUpload(photo);
        GameSDKListener::Instance()->OnSDKALiYunUpLoad(stored, photo.PathLocalPic);
        EventExtension::SafeInvoke(callback, stored, photo.PathLocalPic);
    });
}

void PlatformSDK::Copy_Board(const std::string& str) {
    if (!str.empty())
        GameSDK::QM_CopyBoard(str);
}

void PlatformSDK::TakePhoto(int type, const std::string& path) {
    D::error(" 照片或者视频的目录是" + path);
    GameSDK::TakePhoto(type, path);
}

void PlatformSDK::SavePhoto(const std::string& path) {
    if (File::Exists(path))
        GameSDK::QM_SaveImage(path, QMSDK::CameraFolder());
}

void PlatformSDK::QM_SetChatSpeakerVolume(int volume) {
    // Multiplying by 2.0 doubles the volume in floating point, where a large int can't overflow
    // before the conversion.
    GameSDK::QM_SetChatSpeakerVolume(Math::ToInt(2.0 * volume));
}

}  // namespace velk::ZoEGame
