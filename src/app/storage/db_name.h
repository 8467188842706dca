#pragma once

namespace velk {

/// The keys under which the client keeps its flags in `DBUtils`.
struct DBName {
    static constexpr const char* IsInitLimitHintTip = "IsInitLimitHintTip";
    static constexpr const char* IsRequestedPermission = "IsRequestedPermission";
    static constexpr const char* AiHelpMessageCount = "AiHelpMessageCount";
    static constexpr const char* IS_FIRST_RUN = "IS_FIRST_RUN";
    static constexpr const char* ResourceVersion = "ResourceVersion";
    /// Also used with an index appended.
    static constexpr const char* BackDownLoadOK = "BackDownLoadOK";
    static constexpr const char* BackDownLoadStart = "BackDownLoadStart";
    static constexpr const char* SDKPreDownload = "SDKPreDownload";
};

}  // namespace velk
