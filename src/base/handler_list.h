#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

// The part of `Delegate` that does not depend on a signature.
namespace velk::detail {

/// What makes two handlers the same: the object and the bits of the function or member pointer.
struct HandlerKey {
    const void* object = nullptr;
    std::uintptr_t code[2] = {};
    /// Of a watched object. It tells a freed object from a later one at the same address.
    const void* lifeline = nullptr;

    template <class Code>
    static HandlerKey Of(const void* object, Code code, const void* lifeline = nullptr) {
        static_assert(sizeof code <= sizeof HandlerKey::code);
        HandlerKey key{.object = object, .lifeline = lifeline};
        std::memcpy(key.code, &code, sizeof code);
        return key;
    }

    bool Matches(const HandlerKey& other) const;
};

class Handler;

/// An immutable, counted list of handlers.
class HandlerNode {
public:
    HandlerNode(const HandlerNode&) = delete;
    HandlerNode& operator=(const HandlerNode&) = delete;

    std::span<Handler* const> Items() const { return m_items; }

    void Retain() { m_count.fetch_add(1, std::memory_order_relaxed); }
    void Release() {
        if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

protected:
    HandlerNode() = default;
    virtual ~HandlerNode() = default;

    std::span<Handler* const> m_items;

private:
    std::atomic<std::uint32_t> m_count = 1;
};

/// One callable. It is also the list of just itself, so that the common case takes one allocation.
class Handler : public HandlerNode {
public:
    const HandlerKey& Key() const { return m_key; }

protected:
    /// Equal only to itself.
    Handler() : Handler(HandlerKey{this}) {}
    explicit Handler(const HandlerKey& key) : m_key(key) { m_items = {&m_self, 1}; }

private:
    Handler* m_self = this;
    HandlerKey m_key;
};

/// Owns one count of a node. A thread may copy it while another assigns to it: the pointer's lowest bit is a lock,
/// held just long enough to take the count.
class HandlerList {
public:
    HandlerList() = default;
    /// Takes over the node's first count.
    explicit HandlerList(HandlerNode* node) : m_bits(reinterpret_cast<std::uintptr_t>(node)) {}
    HandlerList(const HandlerList& other) : m_bits(other.Share()) {}
    HandlerList(HandlerList&& other) noexcept : m_bits(other.Take()) {}

    HandlerList& operator=(HandlerList other) noexcept {
        const std::uintptr_t incoming = other.Take();
        other.m_bits.store(Lock(), std::memory_order_relaxed);
        m_bits.store(incoming, std::memory_order_release);
        return *this;
    }

    ~HandlerList() {
        if (HandlerNode* node = Node())
            node->Release();
    }

    bool IsEmpty() const { return !Node(); }

    /// Good until this list is assigned to.
    std::span<Handler* const> Items() const {
        const HandlerNode* node = Node();
        return node ? node->Items() : std::span<Handler* const>();
    }

    static HandlerList Of(std::span<Handler* const> first, std::span<Handler* const> second = {});
    static HandlerList Join(HandlerList first, HandlerList second);
    /// `list` without the last place where `run` occurs in it.
    static HandlerList Remove(HandlerList list, HandlerList run);
    static bool Equal(HandlerList first, HandlerList second);
    static std::string NameOfLast(HandlerList list);

private:
    static constexpr std::uintptr_t LOCKED = 1;

    HandlerNode* Node() const {
        return reinterpret_cast<HandlerNode*>(m_bits.load(std::memory_order_relaxed) & ~LOCKED);
    }

    /// Gives the pointer; storing a pointer unlocks.
    std::uintptr_t Lock() const {
        std::uintptr_t bits = m_bits.load(std::memory_order_relaxed) & ~LOCKED;
        return m_bits.compare_exchange_weak(bits, bits | LOCKED, std::memory_order_acquire) ? bits : LockSlowly();
    }

    std::uintptr_t LockSlowly() const;

    std::uintptr_t Share() const {
        if (IsEmpty())
            return 0;
        const std::uintptr_t bits = Lock();
        if (bits)
            reinterpret_cast<HandlerNode*>(bits)->Retain();
        m_bits.store(bits, std::memory_order_release);
        return bits;
    }

    std::uintptr_t Take() {
        const std::uintptr_t bits = m_bits.load(std::memory_order_relaxed);
        m_bits.store(0, std::memory_order_relaxed);
        return bits;
    }

    mutable std::atomic<std::uintptr_t> m_bits = 0;
};

}  // namespace velk::detail
