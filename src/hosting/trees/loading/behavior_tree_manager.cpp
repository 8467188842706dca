/*
 * Holds the one manager behind a mutex, and drains its queue of build steps whenever the hosting
 * thread ticks.
 */
#include "hosting/trees/loading/behavior_tree_manager.h"

#include "hosting/hosting_server_thread_mod.h"

namespace velk::HostingServer {
namespace {

std::mutex instanceMutex;
std::shared_ptr<BehaviorTreeManager> INSTANCE;

}  // namespace

std::shared_ptr<BehaviorTreeManager> BehaviorTreeManager::Inst() {
    const std::lock_guard lock(instanceMutex);
    if (!INSTANCE) {
        INSTANCE = std::make_shared<BehaviorTreeManager>();
        // Not done in a constructor, because `shared_from_this` works only once a `shared_ptr`
        // owns the object.
        INSTANCE->Init();
    }
    return INSTANCE;
}

bool BehaviorTreeManager::IsNull() {
    const std::lock_guard lock(instanceMutex);
    return !INSTANCE;
}

void BehaviorTreeManager::Init() {
    m_actions->Clear();
    HostingServerThreadMod::OnThreadUpdate += {shared_from_this(), &BehaviorTreeManager::OnThreadUpdate};
}

void BehaviorTreeManager::Clear() {
    // Both are freed after the lock: the queue's actions may hold anything.
    const auto self = shared_from_this();
    std::shared_ptr<BehaviorTreeManager> dropped;
    const std::lock_guard lock(instanceMutex);
    dropped.swap(INSTANCE);
    // Names the same object and method as `Init` did, which is how the handler is found.
    HostingServerThreadMod::OnThreadUpdate -= {self, &BehaviorTreeManager::OnThreadUpdate};
}

void BehaviorTreeManager::OnThreadUpdate() {
    // An action leaves the queue before it runs, so one that throws is not tried again.
    for (Action<> action; m_actions->Dequeue(action);)
        EventExtension::SafeInvoke(action);
}

}  // namespace velk::HostingServer
