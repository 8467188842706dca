#include "hosting/bit_set.h"

#include "base/errors.h"
#include "base/text/format.h"

namespace velk::HostingServer {
namespace {

void CheckIndex(int index, int size) {
    if (index < 0 || index >= size)
        throw ArgumentException(Format("Index exceed size, index = {0}, size = {1}", index, size));
}

void CheckFitsInteger(int size) {
    if (size > 32)
        throw ArgumentException(Format("Size is large than integer, size = {0}", size));
}

}  // namespace

const BitSet BitSet::EMPTY;

BitSet::BitSet(int size, std::int64_t value) : m_size(size), m_bits(value) {
    if (size < 1 || size > 63)
        throw ArgumentException(Format("Exceed max size(63), size = {0}", size));
}

bool BitSet::Get(int index) const {
    CheckIndex(index, m_size);
    return (m_bits >> index) & 1;
}

void BitSet::Set(int index, bool value) {
    CheckIndex(index, m_size);
    const std::int64_t mask = std::int64_t{1} << index;
    m_bits = value ? m_bits | mask : m_bits & ~mask;
}

std::int32_t BitSet::ToInt() const {
    CheckFitsInteger(m_size);
    return static_cast<std::int32_t>(m_bits);
}

BitSetEx::BitSetEx(int size) {
    if (size < 0)
        throw ArgumentOutOfRangeException(Format("A bit set cannot have {0} flags", size), "size");
    m_bits.resize(size);
}

void BitSetEx::Set(int index, bool addOrDec) {
    CheckIndex(index, GetSize());
    std::uint8_t& holds = m_bits[index];
    if (addOrDec && holds == UINT8_MAX)
        throw ArgumentException(Format("Index overflow, index = {0}", index));
    if (!addOrDec && holds == 0)
        throw ArgumentException(Format("Index already cleaned, index = {0}", index));
    holds += addOrDec ? 1 : -1;
}

bool BitSetEx::Get(int index) const {
    CheckIndex(index, GetSize());
    return m_bits[index] != 0;
}

std::int32_t BitSetEx::ToInt() const {
    CheckFitsInteger(GetSize());
    return static_cast<std::int32_t>(ToLong());
}

std::int64_t BitSetEx::ToLong() const {
    if (GetSize() > 64)
        throw ArgumentException(Format("Size is large than long, size = {0}", GetSize()));
    std::uint64_t flags = 0;
    for (int i = 0; i < GetSize(); ++i)
        flags |= std::uint64_t{m_bits[i] != 0} << i;
    return static_cast<std::int64_t>(flags);
}

}  // namespace velk::HostingServer
