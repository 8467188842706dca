/*
 * Checks what a caught error keeps: its kind, message, chain of causes and stack, also for errors
 * that are not the library's own.
 */
#include "base/errors.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace velk {
namespace {

// Runs the action and returns what it threw, or null if it threw nothing; callers that use the
// result directly rely on a throw.
template <class Action>
ExceptionPtr Caught(Action action) {
    try {
        action();
    } catch (...) {
        return CurrentException();
    }
    return nullptr;
}

TEST(Errors, AKeptErrorHasItsKindItsCausesAndTheStackThatThrewIt) {
    const ExceptionPtr cause = Caught([] { At(std::vector<int>(2), -1); });
    const ExceptionPtr error = Caught([&] { throw IOException("outer", cause); });

    EXPECT_EQ(error->TypeName(), "IOException");
    EXPECT_EQ(error->Innermost().TypeName(), "IndexOutOfRangeException");
    EXPECT_THAT(cause->StackTrace(), testing::HasSubstr("ThrowIndexOutOfRange"));
}

TEST(Errors, ForeignErrorsAreWrapped) {
    EXPECT_EQ(Caught([] { throw std::runtime_error("foreign"); })->Message(), "foreign");
    // A thrown number carries no text, so a fixed message stands in.
    EXPECT_EQ(Caught([] { throw 7; })->Message(), "Unknown error.");
}

}  // namespace
}  // namespace velk
