#pragma once

#include <cstdlib>

#include "base/bytes.h"
#include "base/errors.h"
#include "runtime/system/log.h"

/// Declares the file's fuzz target, whose body sees the bytes as `input`. A `velk::Exception` is a proper answer to
/// bad input; any other exception, a crash, a hang or a huge allocation is a fault.
#define VELK_FUZZ_TARGET(input)                                                         \
    static void FuzzOnce(::velk::ByteView input);                                       \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        ::velk::Log::SetConsoleEnabled(false);                                          \
        try {                                                                           \
            FuzzOnce({data, size});                                                     \
        } catch (const ::velk::Exception&) {                                            \
        }                                                                               \
        return 0;                                                                       \
    }                                                                                   \
    static void FuzzOnce(::velk::ByteView input)

namespace velk::fuzz {

inline void Expect(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace velk::fuzz
