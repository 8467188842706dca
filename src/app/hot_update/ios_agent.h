#pragma once

#include "runtime/scene/component.h"

namespace velk {

/// Has no behaviour. Content and hot-update code may still name it.
class IOSAgent final : public Component {};

}  // namespace velk
