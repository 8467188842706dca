#pragma once

#include "base/containers/ordered_map.h"
#include "base/value.h"
#include "config/database/data_table.h"

namespace velk {
class BinaryReader;
}

namespace velk::SqliteDriver {

/// Decodes the values that are kept in BLOB cells; docs/config.md has the encodings. Safe on any thread.
///
/// A value that runs past its bytes throws `EndOfStreamException` before anything is allocated for it. A text length
/// of more than five bytes throws `FormatException`, a negative one `IOException`, a negative count
/// `OverflowException`.
struct SqliteUtil {
    /// A cell is cut here.
    static constexpr std::size_t MAX_CELL_SIZE = 8192;

    /// The cell doesn't hold its code: the reader knows it from the column. Arrays are `std::vector`s.
    enum TypeCode : int {
        INT32 = 1,
        TEXT,
        FLOAT,
        BOOL,
        INT16,
        BYTE,
        INT64,
        DOUBLE,
        INT32_ARRAY = 11,
        TEXT_ARRAY,
        FLOAT_ARRAY,
        BOOL_ARRAY,
        INT16_ARRAY,
        BYTE_ARRAY,
        INT64_ARRAY,
        DOUBLE_ARRAY,
    };

    /// What any other code gives; nothing is read for it.
    struct EmptyObject {};

    static Value GetArrayData(const DataTable& reader, int columnIdx, int type);
    /// The same without the box, for arrays of `int`, `float` and `std::string`.
    template <class Item>
    static std::vector<Item> GetArray(const DataTable& reader, int columnIdx);

    static Value GetIntermData(BinaryReader& br, int type);
    /// Reads `col_cnt` values, and stores the i-th, of code `dic_type[i]`, under `field_list[i]`.
    static void GetRowIntermData(BinaryReader& br, int col_cnt, OrderedMap<std::string, Value>& dic_interm_val,
                                 std::span<const int> dic_type, std::span<const std::string> field_list);
};

}  // namespace velk::SqliteDriver
