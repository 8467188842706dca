#include "runtime/scene/component_pool.h"

#include <algorithm>
#include <new>
#include <utility>

namespace velk::detail {
namespace {

// The address sanitizer sees a stale pointer only into memory of its own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif
#else
constexpr bool POOLED = true;
#endif

/// Chunks grow from a few slots, so that a class with one component costs little, up to this many.
constexpr std::size_t MAX_CHUNK_SLOTS = 256;

constexpr std::size_t RoundUp(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

// Each place is preceded by its pool, at the end of the slot's header.
ComponentPool*& PoolOf(void* memory) {
    return static_cast<ComponentPool**>(memory)[-1];
}

}  // namespace

ComponentPool::ComponentPool(std::size_t size, std::size_t alignment)
    : m_offset(RoundUp(sizeof(ComponentPool*), alignment)),
      m_slotSize(RoundUp(m_offset + size, std::max(alignment, alignof(ComponentPool*)))) {}

void* ComponentPool::Allocate() {
    std::byte* slot = nullptr;
    if constexpr (!POOLED) {
        slot = static_cast<std::byte*>(::operator new(m_slotSize));
    } else {
        const std::lock_guard lock(m_mutex);
        if (m_free) {
            slot = reinterpret_cast<std::byte*>(std::exchange(m_free, m_free->next)) - m_offset;
        } else {
            if (m_unused == m_end) {
                const std::size_t bytes = m_nextChunkSlots * m_slotSize;
                m_unused = static_cast<std::byte*>(::operator new(bytes));
                m_end = m_unused + bytes;
                m_nextChunkSlots = std::min(m_nextChunkSlots * 2, MAX_CHUNK_SLOTS);
            }
            slot = std::exchange(m_unused, m_unused + m_slotSize);
        }
    }
    void* memory = slot + m_offset;
    PoolOf(memory) = this;
    return memory;
}

void ComponentPool::Free(void* memory) noexcept {
    if (!memory)
        return;
    ComponentPool* pool = PoolOf(memory);
    if constexpr (!POOLED) {
        ::operator delete(static_cast<std::byte*>(memory) - pool->m_offset);
    } else {
        const std::lock_guard lock(pool->m_mutex);
        pool->m_free = ::new (memory) FreePlace{pool->m_free};
    }
}

}  // namespace velk::detail
