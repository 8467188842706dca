#pragma once

#include <memory>

#include "base/immortal.h"

namespace velk {

/// Gives `T`, which derives from this, one shared instance that is made on first use. Main thread only.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static std::shared_ptr<T> Instance() {
        if (!_instance)
            _instance = std::make_shared<T>();
        return _instance;
    }

    /// Forgets the instance: the next `Instance` makes a new one.
    virtual void Destroy() { _instance.reset(); }

private:
    static inline std::shared_ptr<T> _instance;
};

/// The same for a class that several threads may be first to use. Its instance lives for the whole run.
template <class T>
class singleton {
public:
    static T* Instance() {
        static Immortal<T> _Instance;
        return &*_Instance;
    }
};

}  // namespace velk
