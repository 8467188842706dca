#pragma once

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/reflection/fwd.h"

namespace velk {

/// An object that `ReferencePool` can reuse.
class IReference {
public:
    virtual ~IReference() = default;

    /// Resets every field.
    virtual void Clear() = 0;
};

struct ReferencePoolInfo {
    const std::type_info* Type;
    int UnusedReferenceCount;
    int UsingReferenceCount;
    int AcquireReferenceCount;
    int ReleaseReferenceCount;
    int AddReferenceCount;
    int RemoveReferenceCount;
};

/// Reusable objects, with one free queue for each class.
///
/// The pool owns every object that it has made until the program ends, discarded ones too, so a stale pointer reads
/// a cleared object and never freed memory. `Release` and `Update` belong to the main thread; the rest is safe on
/// any. The forms that take a `Type` need a class registered with `.Base<IReference>()`.
class ReferencePool {
public:
    /// Checks types, and that nothing is released twice.
    static inline std::atomic<bool> EnableStrictCheck = false;

    /// The oldest free object, or a new one.
    template <class T>
    static T* Acquire() {
        return static_cast<T*>(Take(ClassOf<T>()));
    }

    static IReference* Acquire(const Type* referenceType);

    /// Queues the object, which must have come from `Acquire`, for the next `Update`.
    static void Release(IReference* reference);
    /// Clears and frees what was released before this call, latest first.
    static void Update();

    template <class T>
    static void Add(int count) {
        Create(ClassOf<T>(), count);
    }

    static void Add(const Type* referenceType, int count);

    /// Discards up to `count` free objects, oldest first.
    template <class T>
    static void Remove(int count) {
        Discard(typeid(T), count);
    }

    static void Remove(const Type* referenceType, int count);

    template <class T>
    static void RemoveAll() {
        Discard(typeid(T), ALL);
    }

    static void RemoveAll(const Type* referenceType) { Remove(referenceType, ALL); }

    /// Discards every free object and all the counts. Pending releases stay.
    static void ClearAll();
    /// The number of classes seen.
    static int Count();
    /// In the order the classes were first seen.
    static std::vector<ReferencePoolInfo> GetAllReferencePoolInfos();

private:
    static constexpr int ALL = std::numeric_limits<int>::max();

    struct PooledClass {
        const std::type_info& id;
        std::shared_ptr<IReference> (*create)(const std::type_info&);
    };

    template <class T>
    static PooledClass ClassOf() {
        return {typeid(T), [](const std::type_info&) -> std::shared_ptr<IReference> { return std::make_shared<T>(); }};
    }

    static PooledClass ClassOf(const Type* referenceType);
    static IReference* Take(const PooledClass& type);
    static void Create(const PooledClass& type, int count);
    static void Discard(const std::type_info& type, int count);
};

}  // namespace velk
