#pragma once

#include <span>

#include "base/bytes.h"
#include "runtime/graphics/resources/gpu_asset.h"

namespace velk {

enum class GpuBufferKind {
    /// Read by a shader as a block of constants, at most 16 KiB at once.
    Constant,
    /// Read by a shader as an array of records.
    Structured,
    /// Five numbers a draw: index count, instance count, first index, base vertex, first instance.
    Arguments,
};

/// Memory that shaders and indirect draws read: `count` records of `stride` bytes, zeros at first. Main thread only.
class GpuBuffer final : public GpuAsset {
public:
    /// The numbers of one indirect draw.
    struct DrawArguments {
        std::uint32_t indexCount = 0;
        std::uint32_t instanceCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t baseVertex = 0;
        std::uint32_t firstInstance = 0;
    };

    /// Throws `ArgumentException` for a count or stride below 1, a stride that is not a multiple of 4, or more than
    /// 256 MiB.
    GpuBuffer(GpuBufferKind kind, int count, int stride);

    GpuBufferKind Kind() const { return m_kind; }
    int Count() const { return m_count; }
    int Stride() const { return m_stride; }
    /// Empty once released.
    ByteView Data() const { return m_data; }
    bool IsValid() const { return !m_released; }

    /// Copies `data` in from byte `offset` on. Throws `ArgumentException` past the end and `InvalidOperationException`
    /// once released.
    void SetData(ByteView data, std::size_t offset = 0);
    template <class T>
    void SetData(std::span<const T> records, int firstRecord = 0) {
        SetData(ByteView(reinterpret_cast<const std::uint8_t*>(records.data()), records.size_bytes()),
                static_cast<std::size_t>(firstRecord) * sizeof(T));
    }
    /// The arguments of draw `index`; zeros outside the buffer.
    DrawArguments ArgumentsAt(std::size_t byteOffset) const;

    /// Gives its memory back here and on the device; it draws nothing afterwards.
    void Release();

private:
    GpuBufferKind m_kind;
    int m_count;
    int m_stride;
    bool m_released = false;
    Bytes m_data;
};

}  // namespace velk
