/*
 * Registers `BuildObjectInfo` and its `ID` field with the reflection system.
 */
#include "features/home/pieces/build_object_info.h"

#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(BuildObjectInfo, "BuildObjectInfo").Base<Component>().Field("ID", &BuildObjectInfo::ID);

}  // namespace velk
