/*
 * Decodes the bytes of a BLOB cell into one value or an array, with the caller's type code
 * choosing the layout. A cell is opened as a bounded BinaryReader and each read moves that reader
 * on, so values come out in the order they were written. Boxed and typed entry points alike end in
 * ReadItem for a single value or ReadItems for a count followed by its items.
 */
#include "config/database/sqlite_util.h"

#include "base/io/binary.h"
#include "base/text/utf.h"

namespace velk::SqliteDriver {
namespace {

// Bytes past the limit are out of reach: of a 10000-byte cell the last 1808 can't be read.
BinaryReader OpenCell(const DataTable& reader, int columnIdx) {
    const ByteView blob = reader.GetBlob(columnIdx);
    return BinaryReader(blob.first(std::min(blob.size(), SqliteUtil::MAX_CELL_SIZE)));
}

template <class T>
T ReadItem(BinaryReader& br) {
    return br.Read<T>();
}

template <>
std::string ReadItem(BinaryReader& br) {
    const std::uint32_t length = br.Read7BitEncoded();
    // The length is read unsigned, so a negative one shows up above INT32_MAX: -1 arrives as
    // 0xFFFFFFFF.
    if (length > INT32_MAX)
        throw IOException("A text's length is negative.");
    return ToValidUtf8(AsText(br.ReadBytes(length)));
}

template <class Item, class Stored = Item>
std::vector<Item> ReadItems(BinaryReader& br) {
    // The fewest bytes an item can take: a text has at least its one-byte length, while five
    // 32-bit integers need 20 bytes. CheckCount needs this to judge the count before the vector is
    // sized.
    constexpr std::size_t SMALLEST_ITEM = std::is_arithmetic_v<Stored> ? sizeof(Stored) : 1;

    const auto count = br.Read<std::int32_t>();
    if (count < 0)
        throw OverflowException("An array's count is negative.");
    std::vector<Item> items(br.CheckCount(count, SMALLEST_ITEM));
    // `auto&&` also binds the temporary proxies that a `std::vector<bool>` yields, which `auto&`
    // would not.
    for (auto&& item : items)
        item = static_cast<Item>(ReadItem<Stored>(br));
    return items;
}

}  // namespace

Value SqliteUtil::GetArrayData(const DataTable& reader, int columnIdx, int type) {
    BinaryReader br = OpenCell(reader, columnIdx);
    return GetIntermData(br, type);
}

template <class Item>
std::vector<Item> SqliteUtil::GetArray(const DataTable& reader, int columnIdx) {
    BinaryReader br = OpenCell(reader, columnIdx);
    return ReadItems<Item>(br);
}

// The template's body is in this file, so other files can link only to the element types
// instantiated here.
template std::vector<int> SqliteUtil::GetArray(const DataTable&, int);
template std::vector<float> SqliteUtil::GetArray(const DataTable&, int);
template std::vector<std::string> SqliteUtil::GetArray(const DataTable&, int);

Value SqliteUtil::GetIntermData(BinaryReader& br, int type) {
    switch (type) {
        case INT32: return ReadItem<std::int32_t>(br);
        case TEXT: return ReadItem<std::string>(br);
        case FLOAT: return ReadItem<float>(br);
        case BOOL: return ReadItem<bool>(br);
        case INT16: return ReadItem<std::int16_t>(br);
        case BYTE: return ReadItem<std::uint8_t>(br);
        case INT64: return ReadItem<std::int64_t>(br);
        case DOUBLE: return ReadItem<double>(br);
        case INT32_ARRAY: return ReadItems<std::int32_t>(br);
        case TEXT_ARRAY: return ReadItems<std::string>(br);
        case FLOAT_ARRAY: return ReadItems<float>(br);
        case BOOL_ARRAY: return ReadItems<bool>(br);
        // Inside an array these items take four bytes each, though a single INT16 takes two. The
        // cast narrows them: a stored 70000 becomes 4464.
        case INT16_ARRAY: return ReadItems<std::int16_t, std::int32_t>(br);
        case BYTE_ARRAY: return ReadItems<std::uint8_t, std::int32_t>(br);
        case INT64_ARRAY: return ReadItems<std::int64_t>(br);
        case DOUBLE_ARRAY: return ReadItems<double>(br);
        default: return EmptyObject();
    }
}

// Values lie back to back, so a wrong code in `dic_type` misplaces the values after it. A repeated
// field name overwrites the earlier value, and a read that throws leaves the values before it in
// the map.
void SqliteUtil::GetRowIntermData(BinaryReader& br, int col_cnt, OrderedMap<std::string, Value>& dic_interm_val,
                                  std::span<const int> dic_type, std::span<const std::string> field_list) {
    for (int i = 0; i < col_cnt; ++i)
        dic_interm_val.insert_or_assign(At(field_list, i), GetIntermData(br, At(dic_type, i)));
}

}  // namespace velk::SqliteDriver
