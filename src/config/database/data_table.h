#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/bytes.h"

namespace velk::SqliteDriver {

/// A value in one of SQLite's storage classes: NULL, INTEGER, REAL, TEXT or BLOB.
using Cell = std::variant<std::monostate, std::int64_t, double, std::string, Bytes>;

/// The whole result of one query, read forward once and by column position.
///
/// The getters convert nothing. They throw `InvalidCastException` for another storage class,
/// `NullReferenceException` for a NULL cell or without a current row, and `IndexOutOfRangeException` for a column
/// that the row lacks.
class DataTable {
public:
    using Row = std::vector<Cell>;

    explicit DataTable(int num) : m_columns(num) {}

    std::vector<Row> Rows;

    /// A row of another width is logged and dropped.
    void AddRow(Row values);
    /// Throws `ArgumentOutOfRangeException`.
    const Row& operator[](int row) const;

    /// Moves to the next row; false when there is none.
    bool Read();
    /// Whether the cursor is on a row.
    bool HasRows() const { return m_currentRow < Rows.size(); }

    /// The low 32 bits.
    std::int32_t GetInt32(int idx) const { return static_cast<std::int32_t>(GetInt64(idx)); }
    std::int64_t GetInt64(int idx) const { return Get<std::int64_t>(idx); }
    /// True only for 1.
    bool GetBoolean(int idx) const { return GetInt64(idx) == 1; }
    float GetFloat(int idx) const { return static_cast<float>(GetDouble(idx)); }
    double GetDouble(int idx) const { return Get<double>(idx); }
    /// None for a NULL cell.
    std::optional<std::string> GetString(int idx) const;
    /// A view of the table's own bytes.
    ByteView GetBlob(int idx) const { return Get<Bytes>(idx); }
    /// Copies the blob's first bytes, at most `length`. `fieldOffset` has no effect. Throws `ArgumentException` when
    /// they don't fit.
    void GetBytes(int i, std::int64_t fieldOffset, std::span<std::uint8_t> buffer, int bufferoffset, int length) const;

private:
    static constexpr std::size_t NO_ROW = SIZE_MAX;

    template <class T>
    const T& Get(int idx) const {
        const T* value = std::get_if<T>(&CellAt(idx));
        if (!value)
            ThrowWrongClass(idx);
        return *value;
    }

    const Cell& CellAt(int idx) const;
    [[noreturn]] void ThrowWrongClass(int idx) const;

    int m_columns;
    std::size_t m_curIdx = 0;
    std::size_t m_currentRow = NO_ROW;
};

}  // namespace velk::SqliteDriver
