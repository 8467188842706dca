#pragma once

#include <string>

#include "base/delegate.h"
#include "runtime/system/replaceable.h"

namespace velk {

/// Decides where and when the reads behind asynchronous loads happen. The desktop one uses the worker pool.
class ContentReader : public Replaceable<ContentReader> {
public:
    struct Job {
        /// The file name of the bundle, asset or scene.
        std::string name;
        /// Safe on any thread. May throw.
        Action<> read;
        /// For the main thread, in a later frame: with what `read` threw, or null.
        Action<ExceptionPtr> finish;
    };

    static ContentReader& Desktop();

    virtual void Start(Job job) = 0;
};

}  // namespace velk
