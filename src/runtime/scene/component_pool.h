#pragma once

#include <cstddef>
#include <mutex>

namespace velk::detail {

/// Memory for the components of one class. The frame calls the components of a class one after another, so keeping
/// them together saves a cache miss on most calls. Freed places are reused by the same class; chunks are kept until
/// exit. Internal to the scene runtime: `Component::CreateInstance` allocates and `Component`'s `operator delete`
/// gives back. Under the address sanitizer each component has its own allocation, so that stale pointers are caught.
class ComponentPool {
public:
    /// `alignment` is at most that of `std::max_align_t`, which is what the chunks have.
    ComponentPool(std::size_t size, std::size_t alignment);
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    /// Room for one component, aligned as asked. Throws `std::bad_alloc`.
    void* Allocate();
    /// Gives back what `Allocate` of any pool returned.
    static void Free(void* memory) noexcept;

private:
    struct FreePlace {
        FreePlace* next;
    };

    /// The place's offset from the start of its slot, where the slot's pool is written.
    std::size_t m_offset;
    std::size_t m_slotSize;
    std::size_t m_nextChunkSlots = 4;

    std::mutex m_mutex;
    FreePlace* m_free = nullptr;
    std::byte* m_unused = nullptr;
    std::byte* m_end = nullptr;
};

}  // namespace velk::detail
