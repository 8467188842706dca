#include "base/reflection/describe.h"

namespace velk {

VELK_REGISTER_TYPE(bool, "Boolean");
VELK_REGISTER_TYPE(std::int8_t, "SByte");
VELK_REGISTER_TYPE(std::uint8_t, "Byte");
VELK_REGISTER_TYPE(std::int16_t, "Int16");
VELK_REGISTER_TYPE(std::uint16_t, "UInt16");
VELK_REGISTER_TYPE(std::int32_t, "Int32");
VELK_REGISTER_TYPE(std::uint32_t, "UInt32");
VELK_REGISTER_TYPE(std::int64_t, "Int64");
VELK_REGISTER_TYPE(std::uint64_t, "UInt64");
VELK_REGISTER_TYPE(float, "Single");
VELK_REGISTER_TYPE(double, "Double");
VELK_REGISTER_TYPE(std::string, "String");

}  // namespace velk
