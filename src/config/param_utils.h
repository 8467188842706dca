#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/math/vector.h"

namespace velk::ZoEGame {

/// The named values of "conf_Param", converted once and kept until `Clear`. Main thread only.
///
/// A missing parameter is logged and reads as 0, an empty text or null. That default is kept too, also when it was
/// read before the database was installed. A value that is no such number throws, and nothing is kept.
struct ParamUtils {
    template <class Item>
    using Array = std::shared_ptr<const std::vector<Item>>;

    /// Not kept. None for a NULL cell.
    static std::optional<std::string> GetString(std::string_view name);

    /// An empty value is 0.
    static int IntParse(std::string_view name);
    static float FloatParse(std::string_view name);
    static std::int64_t LongParse(std::string_view name);

    /// One item for each piece between commas; an empty piece is 0.
    static Array<int> IntArrayParse(std::string_view name);
    static Array<int> IntListParse(std::string_view name);
    static Array<float> FloatArrayParse(std::string_view name);
    static Array<std::string> StringArrayParse(std::string_view name);

    /// "x,y,z" or "x,y"; a value without a comma gives zero.
    static Vector3 Vector3Parse(std::string_view name);

    static void Clear();
};

}  // namespace velk::ZoEGame
