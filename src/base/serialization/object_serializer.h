#pragma once

#include "base/bytes.h"
#include "base/value.h"

namespace velk {

/// Turns a value, with all that its registered fields reach, into bytes and back. Objects that several `shared_ptr`s
/// lead to stay one object, in cycles too.
///
/// The root, and whatever a pointer or a `Value` holds, must be of a registered type. Fields are stored with their
/// names: one that a class has gained since keeps its default, one that it has lost fails the read.
struct ObjectSerializer {
    /// Throws `NotSupportedException` for an unregistered type, a `Ref`, or a graph that is too deep.
    static Bytes Serialize(const Value& root);
    /// Throws `FormatException`, `EndOfStreamException` or `InvalidCastException`.
    static Value Deserialize(ByteView bytes);
};

}  // namespace velk
