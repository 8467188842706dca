#pragma once

#include <cstdint>
#include <vector>

namespace velk::HostingServer {

/// Up to 63 flags in one word. A bad size or index throws `ArgumentException`.
class BitSet {
public:
    static const BitSet EMPTY;

    constexpr BitSet() = default;
    /// Bits of `value` beyond `size` are kept.
    BitSet(int size, std::int64_t value);

    bool Get(int index) const;
    void Set(int index, bool value);
    void Clean() { m_bits = 0; }
    int GetSize() const { return m_size; }
    /// Only for a size of at most 32.
    std::int32_t ToInt() const;
    std::int64_t ToLong() const { return m_bits; }

private:
    int m_size = 32;
    std::int64_t m_bits = 0;
};

/// Flags that several causes may hold at once: each is set while its count is above 0. Misuse throws
/// `ArgumentException` and changes nothing.
class BitSetEx {
public:
    explicit BitSetEx(int size = 32);

    /// Adds one hold, of at most 255, or takes one away.
    void Set(int index, bool addOrDec);
    bool Get(int index) const;
    void Clean() { m_bits.assign(m_bits.size(), 0); }
    int GetSize() const { return static_cast<int>(m_bits.size()); }
    /// Only when every flag fits.
    std::int32_t ToInt() const;
    std::int64_t ToLong() const;

private:
    std::vector<std::uint8_t> m_bits;
};

}  // namespace velk::HostingServer
