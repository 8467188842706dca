/*
 * Keeps the key texts and numeric codes of the SDK's JSON messages in one place, with nothing to
 * run. A member of a message is found by the constant's text, letter for letter, so a constant may
 * be renamed freely while its text must stay equal on both sides. Several groups write a similar
 * notion differently, so take the key from the group of the message at hand. The constants are
 * pointers to literals: `==` between two of them compares addresses, not texts.
 */
#pragma once

namespace velk {

/// The vocabulary of the SDK's JSON messages.
struct SDKConfig {
    /// The voice changer of recorded messages.
    enum class EVoiceType {
        // The numbers are written out, so that inserting or reordering a voice does not shift the
        // others; 13 is the next free one. As a scoped enum it becomes an int only through a cast.
        ORIGINAL_SOUND = 0,
        LOLITA = 1,
        UNCLE = 2,
        INTANGIBLE = 3,
        DEAD_FATBOY = 4,
        HEAVY_MENTAL = 5,
        DIALECT = 6,
        INFLUENZA = 7,
        CAGED_ANIMAL = 8,
        HEAVY_MACHINE = 9,
        STRONG_CURRENT = 10,
        KINDER_GARTEN = 11,
        HUANG = 12,
    };

    /// The sound quality of a chat room.
    enum class RoomType {
        // Counting starts at 1, so a zero-initialised value names no room type.
        // `SDKEvents::OnSDKChatRoomTypeChangedResult` carries the value as an int, and a cast back
        // checks nothing: 0 or 4 would pass without an error.
        CODE_ROOM_TYPE_FLUENCY = 1,
        CODE_ROOM_TYPE_STANDARD = 2,
        CODE_ROOM_TYPE_HIGHQUALITY = 3,
    };

    // Answers and accounts
    static constexpr const char* JSON_KEY_RESULT = "Result";
    // The plain "Code" is separate from "ServiceCode" below and from "Permission_Code" in the
    // permissions group.
    static constexpr const char* JSON_KEY_CODE = "Code";
    // JSON names are case-sensitive, so "Msg" would be another key.
    static constexpr const char* JSON_KEY_MSG = "MSG";
    // The customer-service group has the same text, but the questionnaire data uses lower-case
    // "uid".
    static constexpr const char* JSON_KEY_UID = "UID";
    // Three keys speak of a channel: "ChannelID" here, "Channel" for customer service and
    // "ChannelType" for sharing.
    static constexpr const char* JSON_KEY_CHANNEL_ID = "ChannelID";
    static constexpr const char* JSON_KEY_TOKEN = "Token";
    // The questionnaire data writes this as "service_id".
    static constexpr const char* JSON_KEY_SERVICE_ID = "ServiceID";
    static constexpr const char* JSON_KEY_USERNAME = "UserName";
    static constexpr const char* JSON_KEY_SERVICE_CODE = "ServiceCode";
    static constexpr const char* JSON_KEY_SNID = "SNID";
    static constexpr const char* JSON_KEY_GIFT_ID = "Gift_ID";
    // The text says "DeviceGroupID", which the constant's name does not show; "device_id" belongs
    // to `JSON_KEY_QUESTION_DEVICE_ID`.
    static constexpr const char* JSON_KEY_DEVICE_ID = "DeviceGroupID";
    static constexpr const char* JSON_KEY_CDNLIST = "CDNList";
    static constexpr const char* JSON_KEY_LOGINTYPE = "LoginType";
    static constexpr const char* JSON_KEY_USERLIST_JSON = "UserList_Json";
    static constexpr const char* JSON_KEY_STOPUSERLIST_JSON = "StopUserList_Json";
    static constexpr const char* JSON_KEY_LOCALE_ID = "LocaleId";
    // This key and the next two lack the "Is" of their counterparts in the account menu:
    // "SwitchAccountEnable" here, "IsSwitchAccountEnable" there. Looking up one form does not find
    // the other.
    static constexpr const char* JSON_KEY_SWITCHACCOUNTENABLE = "SwitchAccountEnable";
    static constexpr const char* JSON_KEY_USERCENTERENABLE = "UserCenterEnable";
    static constexpr const char* JSON_KEY_LOGOUTENABLE = "LogoutEnable";
    static constexpr const char* JSON_KEY_RETURNJSON = "ReturnJson";
    static constexpr const char* JSON_KEY_NEW_GAMEUSER = "new_game_user";

    // Picked media
    static constexpr const char* JSON_KEY_IMAGEVIDEO = "ImageOrVideo";
    static constexpr const char* JSON_KEY_VIDEO_TB_PATH = "VideoTbPath";
    static constexpr const char* JSON_KEY_VIDEOSIZE = "VideoSize";
    static constexpr const char* JSON_KEY_VIDEODURATION = "VideoDuration";
    // `SDKEvents::OnSDKSelectImageOrVideo` carries a function type as an int, after the two paths.
    static constexpr const char* JSON_KEY_FUNCTION_TYPE = "FunctionType";

    // Roles
    static constexpr const char* JSON_KEY_SEND_TYPE = "SendType";
    static constexpr const char* JSON_KEY_SERVER_NAME = "ServerName";
    // `JSON_KEY_AIHelp_ServerID` has the same text, so within one JSON object both constants would
    // address one member.
    static constexpr const char* JSON_KEY_SERVER_ID = "ServerID";
    static constexpr const char* JSON_KEY_ROLE_NAME = "RoleName";
    static constexpr const char* JSON_KEY_ROLE_ID = "RoleID";
    static constexpr const char* JSON_KEY_ROLE_LEVEL = "RoleLevel";
    // Written "VIPLevel" here but "VipLevel" for customer service, so the two constants cannot
    // stand in for each other.
    static constexpr const char* JSON_KEY_VIP_LEVEL = "VIPLevel";
    static constexpr const char* JSON_KEY_UNION = "Union";
    // The creation time has three spellings: "RoleCreateTime" here, "CreateTime" for customer
    // service and "createrole_time" in the questionnaire data.
    static constexpr const char* JSON_KEY_CREATE_TIME = "RoleCreateTime";
    static constexpr const char* JSON_KEY_ROLE_LEVEL_CHANGE_TIME = "RoleLevelChangeTime";
    static constexpr const char* JSON_KEY_DATA = "Data";

    // The device and its account menu
    static constexpr const char* JSON_KEY_SCREEN_HEIGHT = "ScreenHeight";
    static constexpr const char* JSON_KEY_SCREEN_WIDTH = "ScreenWidth";
    static constexpr const char* JSON_KEY_DEVICE_BRAND = "DeviceBrand";
    static constexpr const char* JSON_KEY_DEVICE_MODEL = "DeviceModel";
    // The text begins with "Device", although the constant's name does not.
    static constexpr const char* JSON_KEY_SCREEN_TYPE = "DeviceScreenType";
    static constexpr const char* JSON_KEY_IS_USER_CENTER_ENABLE = "IsUserCenterEnable";
    static constexpr const char* JSON_KEY_IS_SWITCH_ACCOUNT_ENABLE = "IsSwitchAccountEnable";
    static constexpr const char* JSON_KEY_IS_LOGOUT_ENABLE = "IsLogoutEnable";

    // Voice
    static constexpr const char* JSON_KEY_RECORD_TEXT = "RecordText";
    // `SDKEvents::OnRecordVoiceResult` takes the file id before the file path. Both are texts, so
    // swapping them would still compile.
    static constexpr const char* JSON_KEY_RECORD_FILE_ID = "RecordFileID";
    static constexpr const char* JSON_KEY_RECORD_FILE_PATH = "RecordFilePath";
    static constexpr const char* JSON_KEY_DURATION = "Duration";
    static constexpr const char* JSON_KEY_CHAT_ROOM_TYPE = "ChatRoomType";
    static constexpr const char* JSON_KEY_CHAT_USER_LIST = "ChatUserList";
    static constexpr const char* JSON_KEY_CHAT_WEIGHT = "ChatWeight";
    // `SDKEvents::OnSDKChatRoomQualityChangedResult` carries the loss as a double but the weight
    // and the delay as ints. Read as an int, a loss of 0.75 would become 0.
    static constexpr const char* JSON_KEY_CHAT_LOSS = "ChatLoss";
    static constexpr const char* JSON_KEY_CHAT_DELAY = "ChatDelay";

    // Customer service
    static constexpr const char* JSON_KEY_AIHelp_RoleID = "RoleID";
    // The constants of this group are separate from those of the roles group even where the texts
    // agree, as "RoleName" does, so an edit in one group does not reach the other.
    static constexpr const char* JSON_KEY_AIHelp_RoleName = "RoleName";
    static constexpr const char* JSON_KEY_AIHelp_ServerID = "ServerID";
    static constexpr const char* JSON_KEY_AIHelp_VipLevel = "VipLevel";
    static constexpr const char* JSON_KEY_AIHelp_JsonString = "JsonString";
    static constexpr const char* JSON_KEY_AIHelp_IsSyncCrmInfo = "IsSyncCrmInfo";
    static constexpr const char* JSON_KEY_AIHelp_PushToken = "PushToken";
    static constexpr const char* JSON_KEY_AIHelp_Platform = "Platform";
    static constexpr const char* JSON_KEY_AIHelp_ServerName = "ServerName";
    static constexpr const char* JSON_KEY_AIHelp_UID = "UID";
    static constexpr const char* JSON_KEY_AIHelp_LoginWay = "LoginWay";
    static constexpr const char* JSON_KEY_AIHelp_Channel = "Channel";
    static constexpr const char* JSON_KEY_AIHelp_RoleLevel = "RoleLevel";
    static constexpr const char* JSON_KEY_AIHelp_Language = "Language";
    static constexpr const char* JSON_KEY_AIHelp_CreateTime = "CreateTime";
    // The text is just "System"; "Platform" and "SystemPlatform" are two further keys of this
    // group.
    static constexpr const char* JSON_KEY_AIHelp_OperatingSystem = "System";
    static constexpr const char* JSON_KEY_AIHelp_DeviceInfo = "DeviceInfo";
    static constexpr const char* JSON_KEY_AIHelp_ClientIP = "ClientIP";
    static constexpr const char* JSON_KEY_AIHelp_SystemPlatform = "SystemPlatform";
    static constexpr const char* JSON_KEY_AIHelp_MessageCount = "MessageCount";
    static constexpr const char* JSON_KEY_AIHelp_NetLog = "NetLog";

    // Questionnaire requests
    static constexpr const char* JSON_KEY_QUESTION_ID = "Question_ID";
    // The request writes "Question_RoleLevel", while the questionnaire data has "role_level".
    static constexpr const char* JSON_KEY_QUESTION_ROLELEVEL = "Question_RoleLevel";
    static constexpr const char* JSON_KEY_QUESTION_ROLEVIPLEVEL = "Question_RoleVipLevel";

    // Uploads
    static constexpr const char* JSON_KEY_ALIYUN_UPLOAD_ID = "Aliyun_UpLoad_Id";
    static constexpr const char* JSON_KEY_ALIYUN_ENDPOINT = "Aliyun_Endpoint";
    // With temporary Aliyun credentials the key id, the secret and the security token belong
    // together; parts from different issues are refused.
    static constexpr const char* JSON_KEY_ALIYUN_ACCESS_KEY_ID = "Aliyun_Access_Key_Id";
    static constexpr const char* JSON_KEY_ALIYUN_ACCESS_KEY_SECRET = "Aliyun_Access_Key_Secret";
    static constexpr const char* JSON_KEY_ALIYUN_SECURITY_TOKEN = "Aliyun_Security_Token";
    static constexpr const char* JSON_KEY_ALIYUN_LOCAL_ADDRESS = "Aliyun_Local_Address";
    static constexpr const char* JSON_KEY_ALIYUN_SERVER_ADDRESS = "Aliyun_Server_Address";
    static constexpr const char* JSON_KEY_ALIYUN_BUCKETNAME = "Aliyun_BucketName";
    static constexpr const char* JSON_KEY_ALIYUN_EXAMPLEDIR = "Aliyun_ExampleDir";

    // Permissions
    static constexpr const char* JSON_KEY_PERMISSION_RESULTCODE = "Permission_Code";

    // Payment
    static constexpr const char* JSON_KEY_PRODUCTID = "ProductId";
    static constexpr const char* JSON_KEY_PRODUCTNAME = "ProductName";
    static constexpr const char* JSON_KEY_PRODUCTDESC = "ProductDesc";
    // "CurrencyType" and the "Currency" of `JSON_KEY_SETCURRENCY` are two different keys within
    // this group.
    static constexpr const char* JSON_KEY_CURRENCY_TYPE = "CurrencyType";
    static constexpr const char* JSON_KEY_PRICE = "Price";
    static constexpr const char* JSON_KEY_BUYNUM = "BuyNum";
    static constexpr const char* JSON_KEY_SETCURRENCY = "Currency";
    static constexpr const char* JSON_KEY_SETDELIVER_URL = "DeliverUrl";
    static constexpr const char* JSON_KEY_EXTENSION = "Extension";
    // Ends in "ID", whereas the product's key ends in "Id".
    static constexpr const char* JSON_KEY_ORDER_ID = "OrderID";

    // Sharing
    static constexpr const char* JSON_KEY_SHARE_SN = "ShareSn";
    static constexpr const char* JSON_KEY_SHARE_TYPE = "ShareType";
    static constexpr const char* JSON_KEY_SHARE_TEXT = "ShareText";
    static constexpr const char* JSON_KEY_SHARE_TITLE = "ShareTitle";
    // The one text of this group without "Share" in it. It is not "ShareType", and
    // `SDKEvents::OnSDKShareResult` carries a channel type as text.
    static constexpr const char* JSON_KEY_SHARE_CHANNEL_TYPE = "ChannelType";
    static constexpr const char* JSON_KEY_SHARE_LINK_URL = "ShareUrl";
    static constexpr const char* JSON_KEY_SHARE_LINK_DES = "ShareDes";

    // Questionnaire data
    static constexpr const char* JSON_KEY_ALL_PAY_AMOUNT = "all_pay_amount";
    static constexpr const char* JSON_KEY_MAIN_TASK_PROGRESS = "main_task_progress";
    static constexpr const char* JSON_KEY_CREATEROLE_TIME = "createrole_time";
    static constexpr const char* JSON_KEY_ALL_POWER = "all_power";
    // Mixed case among neighbours that use lower case and underscores.
    static constexpr const char* JSON_KEY_IS_UNION = "isUnion";
    static constexpr const char* JSON_KEY_HAVE_WING = "have_wing";
    static constexpr const char* JSON_KEY_QUESTION_SERVICEID = "service_id";
    static constexpr const char* JSON_KEY_GAMESERVER = "game_server";
    static constexpr const char* JSON_KEY_PAY_TIME = "pay_time";
    // Copy this spelling exactly, since "friend_nums" would be a different key.
    static constexpr const char* JSON_KEY_FIREND_NUMS = "firend_nums";
    static constexpr const char* JSON_KEY_QUESTION_ROLE_ID = "role_id";
    static constexpr const char* JSON_KEY_QUESTION_ROLE_LEVEL = "role_level";
    static constexpr const char* JSON_KEY_QUESTION_DEVICE_ID = "device_id";
    static constexpr const char* JSON_KEY_QUESTION_UID = "uid";
    static constexpr const char* JSON_KEY_QUESTION_ROLENAME = "role_name";
    // Easily confused with `JSON_KEY_ANDROIDID`: the constant with the underscore has the text
    // "AndroidID", and the one without it has "Android_ID".
    static constexpr const char* JSON_KEY_ANDROID_ID = "AndroidID";
    // Here the text is "MAC", while `JSON_KEY_MAC_ADDRESS` stands for "Mac_Address".
    static constexpr const char* JSON_KEY_MACADDRESS = "MAC";
    static constexpr const char* JSON_KEY_ANDROIDID = "Android_ID";
    static constexpr const char* JSON_KEY_MAC_ADDRESS = "Mac_Address";
    static constexpr const char* JSON_KEY_IDFA = "IDFA_IOS";
    static constexpr const char* JSON_KEY_IDFV = "IDFV_IOS";

    // Store pre-download
    static constexpr const char* JSON_KEY_FILENAME = "file_name";
    static constexpr const char* JSON_KEY_MD5 = "MD5";
    // `SDKEvents::OnSDKPreDownLoadResult` carries this and the current length as 64-bit numbers;
    // an int would end at 2,147,483,647.
    static constexpr const char* JSON_KEY_FILELENGTH = "file_length";
    static constexpr const char* JSON_KEY_STATE = "state";
    static constexpr const char* JSON_KEY_CURRENTLENGTH = "current_length";
    // The constant says URL, the text "file_uri".
    static constexpr const char* JSON_KEY_FILEURL = "file_uri";

    // Push
    static constexpr const char* JSON_KEY_JPUSH_TOKEN = "JPushToken";
    static constexpr const char* JSON_KEY_JPUSH_PLATFORM = "JPushPlatform";
    static constexpr const char* JSON_KEY_JPUSH_DEVICENAME = "JPushDeviceName";
    // The text has "Registeration", with an e after the t, and must be matched so.
    static constexpr const char* JSON_KEY_JPUSH_REGISTERATIONID = "JPushRegisterationID";
};

}  // namespace velk
