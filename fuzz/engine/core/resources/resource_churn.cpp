/*
 * Plays each input on one churn kept across runs; a non-empty fault text fails the run.
 */
#include "tests/support/engine/resource_churn.h"

#include <cstdio>

#include "fuzz/support/target.h"

namespace velk {
namespace {

struct Stage {
    Stage() { Application::PackageFolder = package.Path(); }

    test::TempFolder package;
    test::FrameDriver frames;
};

}  // namespace

VELK_FUZZ_TARGET(input) {
    static Stage stage;
    // Needs the stage built first, as it takes its frames.
    static test::ResourceChurn churn(stage.frames);
    const std::string fault = churn.Play(input);
    std::fputs(fault.c_str(), stderr);
    fuzz::Expect(fault.empty());
}

}  // namespace velk
