/*
 * Compares thread and process ids, equal only on Linux's main thread.
 */
#include "runtime/system/main_thread.h"

#include <unistd.h>

namespace velk {

bool OnMainThread() {
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

}  // namespace velk
