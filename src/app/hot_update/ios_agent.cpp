#include "app/hot_update/ios_agent.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(IOSAgent, "IOSAgent").Base<Component>();

}  // namespace velk
