/*
 * Moves objects from alive through dying and dead to freed. Schedule queues an object for later,
 * DestroyNow tears it down and passes it to Retire, and Collect deletes what was retired. An
 * object whose last Ref goes is queued through its block as an orphan, for the next Collect to
 * destroy. Only the orphan queue has a mutex; the others belong to the main thread.
 */
#include "runtime/scene/lifetimes.h"

#include <mutex>
#include <vector>

#include "base/immortal.h"
#include "base/reflection/describe.h"
#include "runtime/scene/time.h"
#include "runtime/system/log.h"

namespace velk {

VELK_REGISTER_TYPE(Object, "Object");

namespace {

struct Doomed {
    Ref<Object> object;
    // 0 makes it due at the next Collect.
    double due;
};

struct Queues {
    std::vector<Doomed> doomed;
    std::vector<Object*> retired;

    // The last Ref may go on any thread. Each entry holds one watcher's count.
    std::mutex orphansMutex;
    std::vector<detail::ObjectBlock*> orphans;
};

std::uint64_t g_retirements = 0;

Queues& TheQueues() {
    static Immortal<Queues> queues;
    return *queues;
}

void DestroyDue() {
    std::vector<Doomed>& doomed = TheQueues().doomed;
    // By index: destroying one object may doom more.
    for (std::size_t i = 0; i < doomed.size(); ++i)
        if (Object* object = doomed[i].object.Get(); object && doomed[i].due <= Time::PreciseNow())
            Lifetimes::DestroyNow(*object);
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.object; });
}

}  // namespace

Object::Object() : Watchable(new detail::ObjectBlock) {}

// For a dead object nothing is left to destroy, so the watcher's count is given back at once.
// Otherwise the queue entry keeps that count until DestroyOrphans has dealt with the block.
void detail::ObjectBlock::ReleaseLast() {
    if (!IsAlive())
        return Unwatch();
    Queues& queues = TheQueues();
    const std::lock_guard lock(queues.orphansMutex);
    queues.orphans.push_back(this);
}

void detail::ThrowDeadRef(const std::type_info& type, bool isEmpty) {
    throw NullReferenceException("The " + Type::NameOf(type) + (isEmpty ? " is not set." : " has been destroyed."));
}

void Destroy(const Ref<Object>& object) {
    Destroy(object, 0);
}

void Destroy(const Ref<Object>& object, float seconds) {
    if (object)
        Lifetimes::Schedule(*object, seconds);
}

void DestroyNow(const Ref<Object>& object) {
    if (object)
        Lifetimes::DestroyNow(*object);
}

void Lifetimes::Schedule(Object& object, float seconds) {
    object.CheckDestroyable();
    if (object.m_phase != Object::Phase::Alive)
        return;
    // A delayed object stays Alive, so Destroy(x, 5) followed by Destroy(x) adds a second entry
    // that is due at once. When that one is carried out, both Refs test false and DestroyDue
    // erases both entries.
    const bool later = seconds > 0;
    if (!later)
        object.m_phase = Object::Phase::Pending;
    TheQueues().doomed.push_back({&object, later ? Time::PreciseNow() + seconds : 0});
}

void Lifetimes::DestroyNow(Object& object) {
    object.CheckDestroyable();
    if (object.IsDying())
        return;
    MarkDying(object);
    // Guarded, so that an object whose TearDown throws is still retired.
    Log::Guard([&] { object.TearDown(); });
    Retire(object);
}

void Lifetimes::MarkDying(Object& object) {
    if (!object.IsDying())
        object.m_phase = Object::Phase::Dying;
}

void Lifetimes::Retire(Object& object) {
    // A second entry in the retired list would delete the object twice.
    if (object.IsDead())
        return;
    object.m_phase = Object::Phase::Dead;
    object.Block().alive.store(false, std::memory_order_relaxed);
    ++g_retirements;
    TheQueues().retired.push_back(&object);
}

std::uint64_t Lifetimes::Retirements() {
    return g_retirements;
}

// Nothing is freed until a round finds no orphans, and each freeing starts another round, until
// neither step finds work.
void Lifetimes::Collect() {
    // Freeing an object drops its Refs, which may orphan others.
    do
        DestroyDue();
    while (DestroyOrphans() || FreeRetired());
}

bool Lifetimes::DestroyOrphans() {
    Queues& queues = TheQueues();
    std::vector<detail::ObjectBlock*> orphans;
    {
        // Only the swap is locked: tearing an object down may drop a last Ref, and ReleaseLast
        // takes this same mutex.
        const std::lock_guard lock(queues.orphansMutex);
        orphans.swap(queues.orphans);
    }
    for (detail::ObjectBlock* block : orphans) {
        // It may have been given a new Ref since.
        if (block->IsAlive() && block->object && block->refs == 0)
            DestroyNow(*static_cast<Object*>(block->object));
        // Gives back the entry's count, so it must follow the last use of the block.
        block->Unwatch();
    }
    return !orphans.empty();
}

bool Lifetimes::FreeRetired() {
    std::vector<Object*>& retired = TheQueues().retired;
    if (retired.empty())
        return false;
    // By index: a destructor may destroy more.
    for (std::size_t i = 0; i < retired.size(); ++i)
        delete retired[i];
    retired.clear();
    return true;
}

}  // namespace velk
