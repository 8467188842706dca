#pragma once

#include <array>
#include <vector>

#include "app/support/singleton.h"
#include "base/delegate.h"
#include "base/value.h"
#include "platform/game_sdk.h"

namespace velk {

struct AlbumPhotoModel;

namespace ZoEGame {

enum class SHARECHANNEL_TYPE { None, QQ, QZONE, WECHAT, WECHATLINE, SINAWEIBO, FACEBOOK, TWITTER, SYSTEM };

enum class ROOM_SEND_ROUTE {
    ROUTE_NOT_SEND_TO_ANYONE = 1,
    ROUTE_SEND_TO_ALL,
    ROUTE_SEND_BLACK_LIST,
    ROUTE_SEND_WHITE_LIST,
};

enum class ROOM_RECV_ROUTE {
    ROUTE_NOT_RECV_FROM_ANYONE = 1,
    ROUTE_RECV_FROM_ALL,
    ROUTE_RECV_BLACK_LIST,
    ROUTE_RECV_WHITE_LIST,
};

/// The game's side of the SDK: what is known of the account and the device, and the requests that need a record
/// built from it. The listener and the main loop keep the fields up to date. Main thread only.
class PlatformSDK : public Singleton<PlatformSDK> {
public:
    using UserIds = std::optional<std::vector<std::int64_t>>;

    /// The customer-service story that belongs to the login.
    static constexpr const char* login_storeNode = "1210238";
    /// The gallery's media types.
    static constexpr std::array<const char*, 2> Types{"image/*", "video/*"};

    static inline std::int64_t payTotal = -1;
    /// -1 for no guild.
    static inline std::int64_t unionID = -1;
    /// Set by the game once the voice service is ready.
    static inline bool isVoiceInit = false;
    static inline bool _isUseSDK = true;

    /// The setting "sdk.crash_report_app_id".
    static std::string crashReport_android_AppID();
    /// True whatever was set.
    static bool isUseSDK() { return true; }
    static void SetIsUseSDK(bool use) { _isUseSDK = use; }

    static std::string GetCDNPath() { return Instance()->CDNList; }
    std::string GetServiceID() const { return ServiceId; }

    /// The free storage in megabytes.
    static float GetAndroidRemainMemory() { return GameSDK::QM_GetAndroidRemainMemory() / 1024 / 1024; }
    float GetBatteryData() const { return batteryData; }
    /// -1 when it is unknown.
    int GetBatteryStatus() const { return batteryStatus >= 1 && batteryStatus <= 4 ? batteryStatus : -1; }
    int GetWifiData() const { return wifiData; }
    int GetNetworkType() const { return netWorkState; }
    static std::string GetMacAddress();
    /// As "2024-0304-05:06:07". An empty stamp counts as 0 and none gives "". See `LocalTimeOfStamp`.
    static std::string GetDateTime(const OptionalText& timeStamp);

    static void UpdateUnionID(std::int64_t id) { unionID = id; }
    static void UpdatePayTotal(std::int64_t total) { payTotal = total; }
    static std::int64_t GetPayTotal() { return payTotal > 0 ? payTotal : -1; }
    void UpdateDiamod(std::int64_t count) { diamod = count; }
    std::int64_t GetDiamod() const { return diamod < 0 ? 0 : diamod; }
    /// Keeps `token` unless it is empty, and gives it back.
    std::string GetJPushToken(const std::string& token);
    /// Keeps `level` and gives it back.
    int GetVipLevel(int level) { return vipLevel = level; }

    static std::string GetRoleInfoChangeJson(const OptionalText& sendType, std::int64_t roleID,
                                             const OptionalText& roleName, std::int64_t level, int vipLevel);
    /// `price` is in cents, and throws unless it is a whole number. Nothing is sent when one of the first six is
    /// empty, or when there is a `Deliver_URL` and no `extension`.
    void QM_Pay(const std::string& productID, const std::string& price, const std::string& currencyType,
                const std::string& productName, const std::string& num, const std::string& desc,
                const OptionalText& currencyName, const OptionalText& extension) const;
    void UpLoadAIHelpRoleInfo() const;
    void QMBase_OpenQuestionnaire(const std::string& questionID, const std::string& roleLevel,
                                  const std::string& roleVipLevel, bool isUnion, int sn, std::int64_t diamonds,
                                  int nums) const;
    /// `parameters` are the image's path and the share type; fewer throw.
    static void SendShare(SHARECHANNEL_TYPE channel, int sn, const std::vector<Value>& parameters);
    /// Throws for a black or white list route without its list.
    static void QM_BaseMultiMediaSetServerAudioRoute(ROOM_SEND_ROUTE sendType, const UserIds& sendList,
                                                     ROOM_RECV_ROUTE recvType, const UserIds& recvList);
    /// Copies the request and uploads in `Main`'s next step, which blocks meanwhile. The listener and then
    /// `callback` get (stored, local path).
    static void UpLoadPhoto(const AlbumPhotoModel* request, Action<bool, const std::string&> callback);

    static void Copy_Board(const std::string& str);
    static void TakePhoto(int type, const std::string& path);
    /// Into the camera folder; nothing for a missing file.
    static void SavePhoto(const std::string& path);
    static bool QM_IsChatRoomEntered() { return isVoiceInit && GameSDK::QM_IsChatRoomEntered(); }
    /// The SDK gets twice `volume`.
    static void QM_SetChatSpeakerVolume(int volume);

    // The facade's own operations, under the names by which the game knows them.
    static constexpr auto& PlayRecording = GameSDK::QM_PlayRecordFile;
    static constexpr auto& StartRecording = GameSDK::QM_StartRecording;
    static constexpr auto& StopRecording = GameSDK::QM_StopRecording;
    static constexpr auto& StopPlayFile = GameSDK::QM_StopPlayFile;
    static constexpr auto& CancelRecording = GameSDK::QM_QMBaseCancelRecording;
    static constexpr auto& GetMicVolumeLevel = GameSDK::QM_QMBasePttGetMicVolume;
    static constexpr auto& QM_QMBaseEnableChatMic = GameSDK::QM_BaseEnableChatMic;
    static constexpr auto& OpenGallery = GameSDK::QM_OpenGallery;
    static constexpr auto& QM_BasePttSetSpeakerVolume = GameSDK::QM_BasePttSetSpeakerVolume;
    static constexpr auto& QM_OpenWebview = GameSDK::QM_OpenWebview;
    static constexpr auto& QM_ReadVideoSize = GameSDK::QM_ReadVideoSize;
    static constexpr auto& QM_ReadVideoTime = GameSDK::QM_ReadVideoTime;
    static constexpr auto& QM_RequestPermission = GameSDK::QM_RequestPermission;
    static constexpr auto& QM_EnterChatRoom = GameSDK::QM_EnterChatRoom;
    static constexpr auto& QM_ExitChatRoom = GameSDK::QM_ExitChatRoom;
    static constexpr auto& QM_ChangeChatRoomType = GameSDK::QM_ChangeChatRoomType;
    static constexpr auto& QM_GetChatRoomType = GameSDK::QM_GetChatRoomType;
    static constexpr auto& QM_GetChatMicState = GameSDK::QM_GetChatMicState;
    static constexpr auto& QM_SetChatMicVolume = GameSDK::QM_SetChatMicVolume;
    static constexpr auto& QM_GetChatMicVolume = GameSDK::QM_GetChatMicVolume;
    static constexpr auto& QM_GetChatMicLevel = GameSDK::QM_GetChatMicLevel;
    static constexpr auto& QM_EnableChatSpeaker = GameSDK::QM_EnableChatSpeaker;
    static constexpr auto& QM_GetChatSpeakerState = GameSDK::QM_GetChatSpeakerState;
    static constexpr auto& QM_GetChatSpeakerVolume = GameSDK::QM_GetChatSpeakerVolume;
    static constexpr auto& QM_GetChatSpeakerLevel = GameSDK::QM_GetChatSpeakerLevel;
    static constexpr auto& QM_EnableChatRecorder = GameSDK::QM_EnableChatRecorder;
    static constexpr auto& QM_GetChatRecorderState = GameSDK::QM_GetChatRecorderState;
    static constexpr auto& QM_EnableChatPlayer = GameSDK::QM_EnableChatPlayer;
    static constexpr auto& QM_GetChatPlayerState = GameSDK::QM_GetChatPlayerState;
    static constexpr auto& QM_EnableChatSend = GameSDK::QM_EnableChatSend;
    static constexpr auto& QM_GetChatSendState = GameSDK::QM_GetChatSendState;
    static constexpr auto& QM_GetQMBaseMultiMediaGetSendStreamLevel = GameSDK::QM_GetQMBaseMultiMediaGetSendStreamLevel;
    static constexpr auto& QM_EnableChatReceive = GameSDK::QM_EnableChatReceive;
    static constexpr auto& QM_GetChatReceiveState = GameSDK::QM_GetChatReceiveState;
    static constexpr auto& QM_GetChatReceiveLevel = GameSDK::QM_GetChatReceiveLevel;
    static constexpr auto& QM_EnableChatLoopBack = GameSDK::QM_EnableChatLoopBack;
    static constexpr auto& QM_BaseMultiMediaGetOpenId = GameSDK::QM_BaseMultiMediaGetOpenId;

    /// A `BatteryStatus`.
    int batteryStatus = 4;
    /// In percent.
    float batteryData = 0;
    int wifiData = 4;
    int netWorkState = 1;
    std::string screen_height;
    std::string screen_width;

    std::string ChannelId = "test";
    std::string ServiceId;
    std::string DeviceID = "设备ID";
    /// The channel's serial id.
    std::string SNID = "-1";
    /// Base addresses, separated by commas.
    std::string CDNList;

    std::string Uid;
    std::string UserName;
    /// Never to be logged.
    std::string Token;
    std::string LoginType;
    /// The account's id at the channel.
    std::string qdUid;
    bool isUserCenterEnable = false;
    bool isSwitchAccountEnable = false;
    bool isLogoutEnable = false;

    // The last voice recording.
    std::string text;
    std::string fileID;
    std::string filePath;
    int duration = 0;

    // Set by the game, for the records.
    OptionalText pushToken;
    /// The push platform's number.
    int singlePush = 4;
    int vipLevel = 0;
    std::int64_t Power = 0;
    std::int64_t diamod = 0;
    /// In seconds since 1970.
    int recentPayTime = -1;
    std::string clientIP;
    /// Where the publisher tells the game's servers of a payment.
    std::string Deliver_URL;

    // Kept for the game, and not read here.
    int default_value = 0;
    std::string ROLE_Type = "1";
    std::int64_t Role_Id = -1;
    std::string Role_Name;
    int Role_Level = -1;
    std::int64_t serverCurrentTime = -1;
    std::string ServiceCode;
    std::string LocaleId;
    std::string logId;
    std::string logKey;
    std::string Extension;
    /// The level from which customer service is offered.
    int aihelpLimitLevel = 5;
    float remainMemory = -1;
    std::string Share_Flag_Text = "text";
    std::string Share_Flag_TextImage = "textimage";
    std::string Share_Flag_Link = "link";
    std::vector<int> pList{1001, 1002, 1003, 1004};
};

}  // namespace ZoEGame

using ZoEGame::PlatformSDK;

}  // namespace velk
