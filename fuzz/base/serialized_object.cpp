/*
 * Deserializes the input and serializes the result again, without comparing the bytes.
 */
#include "base/serialization/object_serializer.h"
#include "fuzz/support/target.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    ObjectSerializer::Serialize(ObjectSerializer::Deserialize(input));
}

}  // namespace velk
