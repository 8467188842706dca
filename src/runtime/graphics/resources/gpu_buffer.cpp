/*
 * Keeps a GPU buffer's bytes in main memory, at a size fixed on construction. `SetData` overwrites
 * a range and takes a new version number, by which the device can tell that its copy is out of
 * date. After `Release`, writing throws and `ArgumentsAt` returns default arguments.
 */
#include "runtime/graphics/resources/gpu_buffer.h"

#include <cstring>

#include "base/errors.h"
#include "base/reflection/describe.h"

namespace velk {
namespace {

constexpr std::int64_t MAX_BYTES = std::int64_t{256} << 20;

}  // namespace

VELK_REGISTER_TYPE(GpuBuffer, "GpuBuffer").Base<Asset>();

GpuBuffer::GpuBuffer(GpuBufferKind kind, int count, int stride) : m_kind(kind), m_count(count), m_stride(stride) {
    // Multiplied in 64 bits, since 65536 records of 65536 bytes would not fit an `int`.
    if (count < 1 || stride < 1 || stride % 4 != 0 || std::int64_t{count} * stride > MAX_BYTES)
        throw ArgumentException("A GPU buffer needs at least one record of a whole number of 4-byte words.", "count");
    m_data.resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(stride));
}

void GpuBuffer::SetData(ByteView data, std::size_t offset) {
    if (m_released)
        throw InvalidOperationException("The GPU buffer has been released.");
    // Subtracting avoids the wrap-around that `offset + size` could have; the first test keeps the
    // difference from going below zero.
    if (offset > m_data.size() || data.size() > m_data.size() - offset)
        throw ArgumentException("The data runs past the end of the GPU buffer.", "data");
    if (!data.empty())
        std::memcpy(m_data.data() + offset, data.data(), data.size());
    MarkChanged();
}

GpuBuffer::DrawArguments GpuBuffer::ArgumentsAt(std::size_t byteOffset) const {
    DrawArguments arguments;
    if (byteOffset <= m_data.size() && m_data.size() - byteOffset >= sizeof(arguments))
        std::memcpy(&arguments, m_data.data() + byteOffset, sizeof(arguments));
    return arguments;
}

void GpuBuffer::Release() {
    m_released = true;
    m_data = Bytes();
    deviceCopy.reset();
    MarkChanged();
}

}  // namespace velk
