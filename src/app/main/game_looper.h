#pragma once

#include <vector>

#include "runtime/scene/component.h"

namespace velk {

/// The per-frame callbacks of the hot-update code. A callback is held once; what it throws is logged. Changes made
/// during a pass take effect in the next. Main thread only.
class GameLooper final : public Component {
public:
    static inline Ref<GameLooper> Inst;

    void RegisterUpdate(const Action<>& action) { updateList.Register(action); }
    void RemoveUpdate(const Action<>& action) { updateList.Remove(action); }
    void RegisterLateUpdate(const Action<>& action) { lateUpdateList.Register(action); }
    void RemoveLateUpdate(const Action<>& action) { lateUpdateList.Remove(action); }
    void RegisterFixedUpdate(const Action<>& action) { fixedUpdateList.Register(action); }
    void RemoveFixedUpdate(const Action<>& action) { fixedUpdateList.Remove(action); }

    /// Drops every callback, and ends a pass that is under way.
    static void Clear();

private:
    class CallbackList {
    public:
        void Register(const Action<>& action);
        void Remove(const Action<>& action);
        void Clear();
        void RunPass();

    private:
        std::vector<Action<>> m_callbacks;
        std::vector<Action<>> m_removals;
        /// What `Clear` dropped during a pass, kept until the running callback has returned.
        std::vector<Action<>> m_dropped;
        std::size_t m_passLength = 0;
    };

    void OnCreate() override { Inst = this; }
    void OnUpdate() override { updateList.RunPass(); }
    void OnLateUpdate() override { lateUpdateList.RunPass(); }
    void OnFixedUpdate() override { fixedUpdateList.RunPass(); }

    CallbackList updateList;
    CallbackList lateUpdateList;
    CallbackList fixedUpdateList;
};

}  // namespace velk
