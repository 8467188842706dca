/*
 * Builds, edits and compares handler lists. Join and Remove both end in Of, which picks the
 * smallest node for the count: none, the lone handler itself, or a new SeveralHandlers that holds
 * a count on each item. An edit makes a new list, so other holders of the old one don't notice it.
 */
#include "base/handler_list.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "base/call_stack.h"

namespace velk::detail {
namespace {

class SeveralHandlers final : public HandlerNode {
public:
    SeveralHandlers(std::span<Handler* const> first, std::span<Handler* const> second) {
        m_handlers.reserve(first.size() + second.size());
        m_handlers.insert(m_handlers.end(), first.begin(), first.end());
        m_handlers.insert(m_handlers.end(), second.begin(), second.end());
        // The allocation is done by now, so nothing can throw once counts are taken. A handler
        // listed twice is retained twice and later released twice.
        for (Handler* handler : m_handlers)
            handler->Retain();
        // The span points into the vector's buffer, so the vector must not change after this.
        m_items = m_handlers;
    }

    ~SeveralHandlers() override {
        for (Handler* handler : m_handlers)
            handler->Release();
    }

private:
    std::vector<Handler*> m_handlers;
};

bool SameHandler(const Handler* first, const Handler* second) {
    return first->Key().Matches(second->Key());
}

}  // namespace

// A null lifeline matches whatever the other key has, so matching is not transitive.
bool HandlerKey::Matches(const HandlerKey& other) const {
    // A plain pointer to an interface of a watched object knows no lifeline.
    return object == other.object && std::ranges::equal(code, other.code) &&
           (lifeline == other.lifeline || !lifeline || !other.lifeline);
}

HandlerList HandlerList::Of(std::span<Handler* const> first, std::span<Handler* const> second) {
    const std::size_t count = first.size() + second.size();
    if (count == 0)
        return {};
    if (count > 1)
        return HandlerList(new SeveralHandlers(first, second));

    Handler* only = first.empty() ? second.front() : first.front();
    only->Retain();
    return HandlerList(only);
}

HandlerList HandlerList::Join(HandlerList first, HandlerList second) {
    return Of(first.Items(), second.Items());
}

HandlerList HandlerList::Remove(HandlerList list, HandlerList run) {
    const auto items = list.Items();
    // Removing A B from A B A B C matches at index 2 and leaves A B C. An empty run finds nothing.
    const auto found = std::ranges::find_end(items, run.Items(), SameHandler);
    if (found.empty())
        return list;
    return Of({items.begin(), found.begin()}, {found.end(), items.end()});
}

bool HandlerList::Equal(HandlerList first, HandlerList second) {
    return std::ranges::equal(first.Items(), second.Items(), SameHandler);
}

std::string HandlerList::NameOfLast(HandlerList list) {
    return list.IsEmpty() ? "" : FunctionNameAt(reinterpret_cast<const void*>(list.Items().back()->Key().code[0]));
}

// Setting the bit again changes nothing while another thread holds it. Whoever finds it clear owns
// the lock: 0x1000 becomes 0x1001, and 0x1000 is returned.
std::uintptr_t HandlerList::LockSlowly() const {
    for (;;) {
        if (const std::uintptr_t bits = m_bits.fetch_or(LOCKED, std::memory_order_acquire); !(bits & LOCKED))
            return bits;
        std::this_thread::yield();
    }
}

}  // namespace velk::detail
