#pragma once

#include "platform/sdk/qmsdk_impl.h"

namespace velk::QMSDK {

/// The SDK's operations as the device carries them out: through the Java bridge, whose failures reach the caller.
class QMSDKImpl_Android final : public QMSDKImpl {
public:
#define SDK_OVERRIDDEN(facade, Result, Name, params, args, stub) Result Name params override;
#include "platform/sdk/operations.inc"
};

/// The gallery's camera folder, on the storage that holds the data folder. Throws `ArgumentOutOfRangeException`
/// unless that lies under "Android".
std::string CameraFolder();

}  // namespace velk::QMSDK
