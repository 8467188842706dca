#pragma once

#include <string>

#include "base/io/binary.h"
#include "base/math/matrix4.h"

namespace velk {

/// Reads little-endian values, front to back, from borrowed bytes. Reading past the end throws
/// `IndexOutOfRangeException`.
class ReadStream {
public:
    explicit ReadStream(ByteView buffer = {}) : m_reader(buffer) {}

    int Size() const { return static_cast<int>(m_reader.Position() + m_reader.Remaining()); }

    void ReadBytes(std::span<std::uint8_t> dest);
    void ReadBytes(std::span<std::uint8_t> dest, int start, int length);
    std::uint8_t ReadByte() { return Read<std::uint8_t>(); }
    bool ReadBool() { return Read<bool>(); }
    std::int16_t ReadShort() { return Read<std::int16_t>(); }
    std::int32_t ReadInt() { return Read<std::int32_t>(); }
    std::int64_t ReadLong() { return Read<std::int64_t>(); }
    float ReadFloat() { return Read<float>(); }
    double ReadDouble() { return Read<double>(); }

    /// UTF-8 behind a signed 16-bit length. With `translate`, a backslash followed by 'n' becomes a line feed.
    std::string ReadString(bool translate = false);
    Vector3 ReadVector3() { return {ReadFloat(), ReadFloat(), ReadFloat()}; }
    Quaternion ReadQuat() { return {ReadFloat(), ReadFloat(), ReadFloat(), ReadFloat()}; }
    /// Column by column, into the upper left of an identity.
    Matrix4 ReadMatrix3x3();

private:
    void CheckOutOfBound(std::int64_t len) const;

    template <class T>
    T Read() {
        CheckOutOfBound(sizeof(T));
        return m_reader.Read<T>();
    }

    BinaryReader m_reader;
};

}  // namespace velk
