/*
 * Moves raw pointers between callers, a pending list and the free queues, while one list of shared
 * pointers keeps the objects alive. Acquire takes the front of its class's queue or makes an
 * object; Release only adds to the pending list, and Update later resets the object and puts it at
 * the back of its queue. The overloads for a Type and for a template argument meet in Take, Create
 * and Discard, which work from the class's type id.
 */
#include "app/support/reference_pool.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <typeindex>

#include "base/containers/ordered_map.h"
#include "base/immortal.h"
#include "base/reflection/type.h"
#include "base/text/format.h"

namespace velk {
namespace {

struct ReferenceCollection {
    const std::type_info* m_ReferenceType = nullptr;
    // Free objects, oldest at the front; these pointers own nothing, as everyObject does.
    std::deque<IReference*> m_References;
    int m_UsingReferenceCount = 0;
    int m_AcquireReferenceCount = 0;
    int m_ReleaseReferenceCount = 0;
    int m_AddReferenceCount = 0;
    int m_RemoveReferenceCount = 0;
};

// One lock guards all but the pending list. Constructors and Clear run outside it, since they may use the pool.
struct Pool {
    std::mutex mutex;
    OrderedMap<std::type_index, ReferenceCollection> s_ReferenceCollections;
    std::vector<std::shared_ptr<IReference>> everyObject;
    std::vector<IReference*> cacheReleaseList;
};

Pool& ThePool() {
    static Immortal<Pool> pool;
    return *pool;
}

/// Runs `work` on the type's collection, under the lock.
template <class Work>
auto WithCollection(const std::type_info& type, Work work) {
    const std::lock_guard lock(ThePool().mutex);
    // The look-up adds a missing collection, so even a Remove makes its class count as seen.
    ReferenceCollection& collection = ThePool().s_ReferenceCollections[type];
    collection.m_ReferenceType = &type;
    return work(collection);
}

/// Under the lock.
IReference* Own(ReferenceCollection& collection, std::shared_ptr<IReference> object) {
    // Counts objects made by Add and those made because Acquire found the queue empty.
    ++collection.m_AddReferenceCount;
    return ThePool().everyObject.emplace_back(std::move(object)).get();
}

void CheckStrictly(const Type* type) {
    // Comes first because the checks below dereference the type.
    if (!type)
        throw InvalidOperationException("Reference type is invalid.");
    if (type->Kind() != TypeKind::Record || type->GetShape().isAbstract)
        throw InvalidOperationException("Reference type is not a non-abstract class type.");
    if (!type->IsA(typeid(IReference)))
        throw InvalidOperationException(Format("Reference type '{0}' is invalid.", type->Name()));
}

void ApplyRelease(IReference& reference) {
    reference.Clear();
    // The typeid of a polymorphic reference is the object's real class, so it returns to the queue
    // it was acquired from.
    WithCollection(typeid(reference), [&](ReferenceCollection& collection) {
        // Searches the whole free queue, so the cost grows with its length. It throws before the
        // queue or the counts change.
        if (ReferencePool::EnableStrictCheck && std::ranges::count(collection.m_References, &reference) > 0)
            throw InvalidOperationException("The reference has been released.");
        collection.m_References.push_back(&reference);
        ++collection.m_ReleaseReferenceCount;
        --collection.m_UsingReferenceCount;
    });
}

}  // namespace

ReferencePool::PooledClass ReferencePool::ClassOf(const Type* referenceType) {
    if (EnableStrictCheck)
        CheckStrictly(referenceType);
    if (!referenceType)
        throw InvalidOperationException("ReferenceType is invalid.");
    // A plain function pointer cannot carry a capture, so the type is found again from its id.
    return {referenceType->Id(),
            [](const std::type_info& id) { return Type::Find(id)->Create().As<std::shared_ptr<IReference>>(); }};
}

IReference* ReferencePool::Acquire(const Type* referenceType) {
    return Take(ClassOf(referenceType));
}

IReference* ReferencePool::Take(const PooledClass& type) {
    IReference* const oldest = WithCollection(type.id, [](ReferenceCollection& collection) -> IReference* {
        ++collection.m_UsingReferenceCount;
        ++collection.m_AcquireReferenceCount;
        if (collection.m_References.empty())
            return nullptr;
        IReference* const front = collection.m_References.front();
        collection.m_References.pop_front();
        return front;
    });
    if (oldest)
        return oldest;

    std::shared_ptr<IReference> made = type.create(type.id);
    // A new object goes straight to the caller without passing through the queue.
    return WithCollection(type.id, [&](ReferenceCollection& collection) { return Own(collection, std::move(made)); });
}

void ReferencePool::Release(IReference* reference) {
    if (!reference)
        throw InvalidOperationException("Reference is invalid.");
    // The object keeps its state until Update. A null is refused here at once, but a double
    // release shows only there.
    ThePool().cacheReleaseList.push_back(reference);
}

void ReferencePool::Update() {
    std::vector<IReference*>& pending = ThePool().cacheReleaseList;
    // Walks backwards by index because Clear may change the list. With a, b, c pending, if c's
    // Clear releases d, then d slides down as b and a are taken and waits for the next Update. If
    // c's Clear calls Update itself, the list ends up empty and the size test stops the loop.
    for (std::size_t i = pending.size(); i-- > 0 && i < pending.size();) {
        // Taken off first: a release that fails must not fail again in every frame.
        IReference& reference = *pending[i];
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        ApplyRelease(reference);
    }
}

void ReferencePool::Add(const Type* referenceType, int count) {
    Create(ClassOf(referenceType), count);
}

void ReferencePool::Create(const PooledClass& type, int count) {
    // All objects are made before the collection is touched, so a constructor that throws leaves
    // it as it was.
    std::vector<std::shared_ptr<IReference>> made;
    for (int i = 0; i < count; ++i)
        made.push_back(type.create(type.id));
    WithCollection(type.id, [&](ReferenceCollection& collection) {
        for (std::shared_ptr<IReference>& object : made)
            collection.m_References.push_back(Own(collection, std::move(object)));
    });
}

void ReferencePool::Remove(const Type* referenceType, int count) {
    Discard(ClassOf(referenceType).id, count);
}

void ReferencePool::Discard(const std::type_info& type, int count) {
    WithCollection(type, [&](ReferenceCollection& collection) {
        auto& free = collection.m_References;
        // With three free objects, a count of 5 discards three and a count of -1 none; ALL
        // therefore empties the queue.
        const int discarded = std::clamp(count, 0, static_cast<int>(free.size()));
        // Only the queue forgets them; everyObject still holds them, so their memory is not given
        // back.
        free.erase(free.begin(), free.begin() + discarded);
        collection.m_RemoveReferenceCount += discarded;
    });
}

void ReferencePool::ClearAll() {
    const std::lock_guard lock(ThePool().mutex);
    // everyObject is left alone, so objects still in use stay valid; releasing one later starts a
    // fresh collection for its class.
    ThePool().s_ReferenceCollections.clear();
}

int ReferencePool::Count() {
    const std::lock_guard lock(ThePool().mutex);
    return static_cast<int>(ThePool().s_ReferenceCollections.size());
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllReferencePoolInfos() {
    // One lock spans the whole loop, so the figures of all classes belong to the same moment.
    const std::lock_guard lock(ThePool().mutex);
    std::vector<ReferencePoolInfo> infos;
    for (const auto& [type, collection] : ThePool().s_ReferenceCollections)
        infos.push_back({collection.m_ReferenceType, static_cast<int>(collection.m_References.size()),
                         collection.m_UsingReferenceCount, collection.m_AcquireReferenceCount,
                         collection.m_ReleaseReferenceCount, collection.m_AddReferenceCount,
                         collection.m_RemoveReferenceCount});
    return infos;
}

}  // namespace velk
