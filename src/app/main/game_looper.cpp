#include "app/main/game_looper.h"

#include <algorithm>

#include "app/support/d.h"

namespace velk {
namespace {

void AddOnce(std::vector<Action<>>& list, const Action<>& action) {
    if (action && std::ranges::find(list, action) == list.end())
        list.push_back(action);
}

}  // namespace

void GameLooper::Clear() {
    if (!Inst)
        return;
    Inst->updateList.Clear();
    Inst->lateUpdateList.Clear();
    Inst->fixedUpdateList.Clear();
}

void GameLooper::CallbackList::Register(const Action<>& action) {
    std::erase(m_removals, action);
    AddOnce(m_callbacks, action);
}

void GameLooper::CallbackList::Remove(const Action<>& action) {
    AddOnce(m_removals, action);
}

void GameLooper::CallbackList::Clear() {
    if (std::exchange(m_passLength, 0) > 0)
        m_dropped.swap(m_callbacks);
    m_callbacks.clear();
    m_removals.clear();
}

void GameLooper::CallbackList::RunPass() {
    if (m_callbacks.empty())
        return;
    // They are released only afterwards: the destructor of what one holds may come back here.
    for (const Action<>& removed : std::exchange(m_removals, {}))
        if (const auto found = std::ranges::find(m_callbacks, removed); found != m_callbacks.end()) {
            m_dropped.push_back(std::move(*found));
            m_callbacks.erase(found);
        }

    m_passLength = m_callbacks.size();
    for (std::size_t i = 0; i < m_passLength; ++i) {
        try {
            m_callbacks[i].CallInPlace();
        } catch (...) {
            D::exception(*CurrentException());
        }
    }
    m_passLength = 0;
    m_dropped.clear();
}

}  // namespace velk
