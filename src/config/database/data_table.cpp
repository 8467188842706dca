/*
 * Holds a query's rows and hands out typed cells from the row under a cursor. Rows are added
 * first; then Read steps through them, and the getters go through CellAt, which refuses to work
 * without a current row. Indexing with [] ignores the cursor.
 */
#include "config/database/data_table.h"

#include <algorithm>

#include "app/support/d.h"

namespace velk::SqliteDriver {

void DataTable::AddRow(Row values) {
    if (std::ssize(values) == m_columns)
        Rows.push_back(std::move(values));
    else
        D::error("The number of values in the row must match the number of column");
}

const DataTable::Row& DataTable::operator[](int row) const {
    if (row < 0 || row >= std::ssize(Rows))
        throw ArgumentOutOfRangeException(Format("The table has no row {0}.", row), "row");
    return Rows[static_cast<std::size_t>(row)];
}

bool DataTable::Read() {
    // m_curIdx is the row to visit next, m_currentRow the one being read. With two rows,
    // successive calls select 0, 1 and then NO_ROW, which is larger than any row count and so
    // makes HasRows false.
    m_currentRow = m_curIdx < Rows.size() ? m_curIdx++ : NO_ROW;
    return HasRows();
}

std::optional<std::string> DataTable::GetString(int idx) const {
    // NULL is sorted out first, because Get would throw for it.
    if (std::holds_alternative<std::monostate>(CellAt(idx)))
        return std::nullopt;
    return Get<std::string>(idx);
}

void DataTable::GetBytes(int i, std::int64_t /*fieldOffset*/, std::span<std::uint8_t> buffer, int bufferoffset,
                         int length) const {
    const ByteView blob = GetBlob(i);
    // A 3-byte blob with length 10 gives 3. A negative length stays negative and is refused below.
    // At offset 6 those 3 bytes need a buffer of 9.
    const auto count = std::min<std::ptrdiff_t>(length, std::ssize(blob));
    if (count < 0 || bufferoffset < 0 || bufferoffset + count > std::ssize(buffer))
        throw ArgumentException("The bytes do not fit into the buffer.", "buffer");
    std::copy_n(blob.begin(), count, buffer.begin() + bufferoffset);
}

const Cell& DataTable::CellAt(int idx) const {
    if (!HasRows())
        ThrowNullReference("The current row");
    return At(Rows[m_currentRow], idx);
}

void DataTable::ThrowWrongClass(int idx) const {
    // Indexed by the variant's index, so the order must match the alternatives of Cell.
    constexpr const char* CLASS_NAMES[] = {"NULL", "INTEGER", "REAL", "TEXT", "BLOB"};

    const Cell& cell = CellAt(idx);
    const std::string message = Format("Column {0} holds an unexpected {1}.", idx, CLASS_NAMES[cell.index()]);
    if (std::holds_alternative<std::monostate>(cell))
        throw NullReferenceException(message);
    throw InvalidCastException(message);
}

}  // namespace velk::SqliteDriver
