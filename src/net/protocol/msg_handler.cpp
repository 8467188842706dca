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

/// What each parsing thread keeps for itself, together so that a frame reaches it once.
struct ParsingThread {
    /// A method handle keeps its arguments, so each thread has its own, and no lock is held while the package runs.
    std::shared_ptr<IStaticMethod> method;
    unsigned parserGeneration = 0;
    /// The ids that have a list and are not reserved, taken again under the lock only after a change of the routes,
    /// so that a frame costs no lock.
    std::unordered_set<int> wantedIds;
    unsigned routesGeneration = 0;
    /// Re-pointed at each received frame.
    CodedInputStream input;
};

ParsingThread& ThisThread() {
    thread_local ParsingThread state;
    return state;
}

Value RunParser(ParsingThread& thread, int msgid, CodedInputStream& input) {
    const unsigned current = parserGeneration;
    if (std::exchange(thread.parserGeneration, current) != current || !thread.method)
        thread.method = HotvaneHelper::Instance()->GetMethod("ZoEGame.ILNetworkMod", "Parse", 2);
    // The parser may come back here for a message inside its own.
    const std::shared_ptr<IStaticMethod> running = thread.method;
    return Require(running, "The package's message parser").Run(msgid, &input);
}

bool IsReserved(int msgid) {
    Routes& routes = TheRoutes();
    const std::lock_guard lock(routes.mutex);
    return routes.mainMsgId.contains(msgid);
}

bool IsWanted(ParsingThread& thread, int msgid) {
    Routes& routes = TheRoutes();
    if (routes.generation.load(std::memory_order_acquire) != thread.routesGeneration) {
        const std::lock_guard lock(routes.mutex);
        thread.routesGeneration = routes.generation.load(std::memory_order_relaxed);
        thread.wantedIds.clear();
        for (const auto& [id, handlers] : routes.ilDict)
            if (!routes.mainMsgId.contains(id))
                thread.wantedIds.insert(id);
    }
    return thread.wantedIds.contains(msgid);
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
    Routes& routes = TheRoutes();
    const auto found = routes.ilDict.find(msgid);
    if (found == routes.ilDict.end() || msg.IsEmpty())
        return;

    const std::shared_ptr<const Handlers> snapshot = found->second;
    // Until the routes change, the snapshot is the id's list as it stands. Only this thread changes them.
    const unsigned unchanged = routes.generation.load(std::memory_order_relaxed);
    for (const Handler& handler : *snapshot)
        if (routes.generation.load(std::memory_order_relaxed) == unchanged)
            CallGuarded(msgid, handler, msg);
        else if (const Handlers* current = FindHandlers(msgid); current == snapshot.get() || IsListed(current, handler))
            CallGuarded(msgid, handler, msg);
}

Value MsgHandler::ParseILMesage(int msgid, ByteView body) {
    ParsingThread& thread = ThisThread();
    if (!IsWanted(thread, msgid))
        return {};
    thread.input.Reset(body);
    return RunParser(thread, msgid, thread.input);
}

Value MsgHandler::ParseMesage(int msgid, ByteView body) {
    CodedInputStream input(body);
    return IsReserved(msgid) ? Value() : RunParser(ThisThread(), msgid, input);
}

Value MsgHandler::ParseMessage(int msgid, ByteView body) {
    ++parserGeneration;
    CodedInputStream input(body);
    return RunParser(ThisThread(), msgid, input);
}

}  // namespace velk::Utils
