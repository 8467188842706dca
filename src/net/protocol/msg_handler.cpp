#include "net/protocol/msg_handler.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "app/hot_update/hotvane_helper.h"
#include "app/support/d.h"
#include "base/json/json.h"
#include "runtime/assets/built_in.h"
#include "runtime/assets/text_asset.h"

namespace velk::Utils {
namespace {

using Handlers = std::vector<MsgHandler::Handler>;

/// Only the main thread changes these, under the lock; it may therefore read them without.
struct Routes {
    std::mutex mutex;
    std::unordered_set<int> mainMsgId;
    /// A list is replaced, never changed, so that a delivery can go on over the one it began with.
    std::unordered_map<int, std::shared_ptr<const Handlers>> ilDict;
    /// Raised under the lock at each change of the two, so that a parsing thread knows when to look again.
    std::atomic<unsigned> generation = 1;
};

Routes& TheRoutes() {
    static Immortal<Routes> routes;
    return *routes;
}

/// Raised to make every thread look the parser up again.
std::atomic<unsigned> parserGeneration = 0;

/// A method handle keeps its arguments, so each thread has its own, and no lock is held while the package runs.
Value RunParser(int msgid, CodedInputStream& input) {
    thread_local std::shared_ptr<IStaticMethod> method;
    thread_local unsigned generation = 0;

    const unsigned current = parserGeneration;
    if (std::exchange(generation, current) != current || !method)
        method = HotvaneHelper::Instance()->GetMethod("ZoEGame.ILNetworkMod", "Parse", 2);
    // The parser may come back here for a message inside its own.
    const std::shared_ptr<IStaticMethod> running = method;
    return Require(running, "The package's message parser").Run(msgid, &input);
}

bool IsReserved(int msgid) {
    Routes& routes = TheRoutes();
    const std::lock_guard lock(routes.mutex);
    return routes.mainMsgId.contains(msgid);
}

/// Each parsing thread keeps its own copy of the ids that have a list and are not reserved, and takes it again
/// under the lock only after a change, so that a frame costs no lock.
bool IsWanted(int msgid) {
    struct Wanted {
        unsigned generation = 0;
        std::unordered_set<int> ids;
    };
    thread_local Wanted wanted;

    Routes& routes = TheRoutes();
    if (routes.generation.load(std::memory_order_acquire) != wanted.generation) {
        const std::lock_guard lock(routes.mutex);
        wanted.generation = routes.generation.load(std::memory_order_relaxed);
        wanted.ids.clear();
        for (const auto& [id, handlers] : routes.ilDict)
            if (!routes.mainMsgId.contains(id))
                wanted.ids.insert(id);
    }
    return wanted.ids.contains(msgid);
}

/// With the lock held; the change may come before or after, since a parsing thread copies under the lock.
void RoutesChanged(Routes& routes) {
    routes.generation.fetch_add(1, std::memory_order_release);
}

/// Null for an id that never had a handler.
const Handlers* FindHandlers(int msgid) {
    const auto& ilDict = TheRoutes().ilDict;
    const auto found = ilDict.find(msgid);
    return found == ilDict.end() ? nullptr : found->second.get();
}

bool IsListed(const Handlers* handlers, const MsgHandler::Handler& handler) {
    return handlers && std::ranges::find(*handlers, handler) != handlers->end();
}

void ReplaceHandlers(int msgid, Handlers handlers) {
    // The old list goes after the lock is released, since its handlers' destructors may unregister others.
    auto list = std::make_shared<const Handlers>(std::move(handlers));
    Routes& routes = TheRoutes();
    const std::lock_guard lock(routes.mutex);
    routes.ilDict[msgid].swap(list);
    RoutesChanged(routes);
}

void CallGuarded(int msgid, const MsgHandler::Handler& handler, const Value& msg) {
    try {
        handler.CallInPlace(msg);
    } catch (...) {
        const std::string name = handler.MethodName();
        D::exception(Format(name.empty() ? "<MsgHanler.CallIL> {0}" : "<MsgHanler.CallIL> {0} {1}", msgid, name),
                     *CurrentException());
    }
}

}  // namespace

void MsgHandler::Init() {
    const Ref<TextAsset> reserved = BuiltIn::Load<TextAsset>("MainProjectMsgId");
    if (!reserved)
        return;
    const Json ids = Json::Parse(reserved->Text());
    BuiltIn::Unload(reserved);

    Routes& routes = TheRoutes();
    const std::lock_guard lock(routes.mutex);
    RoutesChanged(routes);
    for (const Json& id : ids.Items())
        routes.mainMsgId.insert(id.As<int>());
}

void MsgHandler::Clear() {
    ++parserGeneration;
    decltype(Routes::ilDict) dropped;
    Routes& routes = TheRoutes();
    const std::lock_guard lock(routes.mutex);
    routes.ilDict.swap(dropped);
    RoutesChanged(routes);
}

void MsgHandler::RegIL(int msgid, const Handler& func) {
    const Handlers* current = FindHandlers(msgid);
    if (IsListed(current, func))
        return;
    Handlers handlers = current ? *current : Handlers();
    handlers.push_back(func);
    ReplaceHandlers(msgid, std::move(handlers));
}

void MsgHandler::UnRegIL(int msgid, const Handler& func) {
    const Handlers* current = FindHandlers(msgid);
    if (!IsListed(current, func))
        return;
    Handlers handlers = *current;
    std::erase(handlers, func);
    ReplaceHandlers(msgid, std::move(handlers));
}

void MsgHandler::CallIL(int msgid, const Value& msg) {
    const auto& ilDict = TheRoutes().ilDict;
    const auto found = ilDict.find(msgid);
    if (found == ilDict.end() || msg.IsEmpty())
        return;

    const std::shared_ptr<const Handlers> snapshot = found->second;
    for (const Handler& handler : *snapshot)
        if (const Handlers* current = FindHandlers(msgid); current == snapshot.get() || IsListed(current, handler))
            CallGuarded(msgid, handler, msg);
}

Value MsgHandler::ParseILMesage(int msgid, ByteView body) {
    if (!IsWanted(msgid))
        return {};
    thread_local CodedInputStream input;
    input.Reset(body);
    return RunParser(msgid, input);
}

Value MsgHandler::ParseMesage(int msgid, ByteView body) {
    CodedInputStream input(body);
    return IsReserved(msgid) ? Value() : RunParser(msgid, input);
}

Value MsgHandler::ParseMessage(int msgid, ByteView body) {
    ++parserGeneration;
    CodedInputStream input(body);
    return RunParser(msgid, input);
}

}  // namespace velk::Utils
