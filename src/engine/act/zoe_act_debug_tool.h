/*
 * Stores callbacks in two groups, four single hooks and three maps keyed by act type, and pairs a
 * Register method that appends a handler with a Do method that runs what was registered. The Do
 * methods go through Call, so firing a hook without handlers does nothing. The methods remove
 * handlers only all at once, through Clear, so what a handler captures must live until then.
 */
#pragma once

#include <map>
#include <vector>

#include "app/support/singleton.h"
#include "base/delegate.h"
#include "base/value.h"
#include "engine/act/act_type.h"

namespace velk::ZoEngine {

/// Hooks for act debugging tools and the game, which call them; nothing in the act system does. Every registered
/// handler of a hook runs, in registration order, and a handler's exception reaches whoever invoked it. Main thread.
class ZoEActDebugTool : public Singleton<ZoEActDebugTool> {
public:
    using Hook = Action<const std::vector<Value>&>;

    Hook PlayActFunc;
    Hook StopActFunc;
    Hook ActDazhaoCameraStartFunc;
    Hook ActDazhaoCameraEndFunc;

    void RegisterPlayActFunc(const Hook& func) { PlayActFunc += func; }
    void RegisterStopActFunc(const Hook& func) { StopActFunc += func; }
    void RegisterDazhaoCameraStartFunc(const Hook& func) { ActDazhaoCameraStartFunc += func; }
    void RegisterDazhaoCameraEndFunc(const Hook& func) { ActDazhaoCameraEndFunc += func; }

    void DoPlayActFunc(const std::vector<Value>& values) const { Call(PlayActFunc, values); }
    void DoStopActFunc(const std::vector<Value>& values) const { Call(StopActFunc, values); }
    void DoDazhaoCameraStart(const std::vector<Value>& values) const { Call(ActDazhaoCameraStartFunc, values); }
    void DoDazhaoCameraEnd(const std::vector<Value>& values) const { Call(ActDazhaoCameraEndFunc, values); }

    // operator[] makes an empty hook for a type on its first registration, and later handlers for
    // that type are added behind the first.
    void RegisterActPreLoadFunc(ActType type, const Hook& func) { _actPreLoadDic[type] += func; }
    void RegisterActTriggerFunc(ActType type, const Hook& func) { _actTriggerDic[type] += func; }
    void RegisterActDestroyFunc(ActType type, const Hook& func) { _actDestroyDic[type] += func; }

    void DoActPreLoadFunc(ActType type, const std::vector<Value>& values) const { Call(_actPreLoadDic, type, values); }
    void DoActTriggerFunc(ActType type, const std::vector<Value>& values) const { Call(_actTriggerDic, type, values); }
    void DoActDestroyFunc(ActType type, const std::vector<Value>& values) const { Call(_actDestroyDic, type, values); }

    /// Forgets every hook.
    void Clear();

private:
    static void Call(const Hook& hook, const std::vector<Value>& values) {
        if (hook)
            hook(values);
    }

    // Looks the type up with find, since operator[] would insert an entry for a type that nobody
    // registered and can't be used on a const map. A type without an entry is passed over.
    static void Call(const std::map<ActType, Hook>& hooks, ActType type, const std::vector<Value>& values) {
        if (const auto found = hooks.find(type); found != hooks.end())
            Call(found->second, values);
    }

    std::map<ActType, Hook> _actPreLoadDic;
    std::map<ActType, Hook> _actTriggerDic;
    std::map<ActType, Hook> _actDestroyDic;
};

}  // namespace velk::ZoEngine
