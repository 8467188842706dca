#pragma once

#include "app/support/memory_pool.h"

namespace velk::ZoEngine::Implement {

/// The engine layer's name for the capped free list.
template <class T>
using MemoryPool = Utils::MemoryPool<T>;

}  // namespace velk::ZoEngine::Implement
