#pragma once

#include <cstdint>

#include "base/text/optional_text.h"

namespace velk::QMSDK {

/// The SDK's operations, with stubs that answer at once and without an SDK. Those whose answer would come later
/// call the listener with an empty text. Only the statistics reach Java from here.
class QMSDKImpl {
public:
    virtual ~QMSDKImpl() = default;

#define SDK_OPERATION(facade, Result, Name, params, args, stub) virtual Result Name params;
#include "platform/sdk/operations.inc"
};

}  // namespace velk::QMSDK
