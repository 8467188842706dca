#pragma once

#include <cstdint>

#include "base/text/optional_text.h"

namespace velk::QMSDK {

/// The static methods of the SDK's Java class, under the names of their operations.
struct QMSDKNative_Android {
    static constexpr const char* CLASS_NAME = "com.quillmoor.mirvsdk.BaseSDK";

#define SDK_FORWARDED(facade, Result, Name, params, args, stub, java) static Result Name params;
#include "platform/sdk/operations.inc"

    static void Init(const std::string& listenerName, const std::string& version);
    static void GiftExchange(const std::string& giftCode, const std::string& deliverURL, const std::string& extension);
    static void SavePhoto(const std::string& path, const std::string& destinationFolder);
    static void QM_AddTags(int sequence, const std::string& str);
};

}  // namespace velk::QMSDK
