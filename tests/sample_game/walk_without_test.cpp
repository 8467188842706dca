// The drawn walk as CI runs it, its servers and client in processes of their own, with one checked feature switched
// off at a time: the walk must then fail, and at that feature's check.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/temp_folder.h"

namespace velk {
namespace {

struct Without {
    const char* feature;
    /// The start of what the walk says of the check that fails.
    const char* failure;
};

/// Every feature that the walk checks in its frames, and the check that must fail without it.
const Without FEATURES[] = {
    {"video", "the lobby's board plays its video"},
    {"after-images", "his violet after-images follow his leap"},
};

/// What the run printed on either output, and whether it passed.
struct WalkRun {
    std::string output;
    bool passed = false;
};

WalkRun WalkWithout(const std::string& feature, const test::TempFolder& folder) {
    const std::string command = "VELK_WALK_WITHOUT=" + feature +
                                " VELK_WALK_TIMEOUT=540 " SAMPLE_RUN " " BUILD_FOLDER " --headless --fresh --data " +
                                folder.PathOf("data") + " --screenshot " + folder.PathOf("walk.png") + " 2>&1";
    WalkRun run;
    FILE* const pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char chunk[4096];
    while (const std::size_t read = std::fread(chunk, 1, sizeof chunk, pipe))
        run.output.append(chunk, read);
    const int status = ::pclose(pipe);
    run.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

class SampleGame : public testing::TestWithParam<Without> {};

TEST_P(SampleGame, EachWalkCheckFailsWithoutItsFeature) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the drawn walk's checks are the release build's";
#endif
    const test::TempFolder folder;
    const WalkRun run = WalkWithout(GetParam().feature, folder);
    EXPECT_FALSE(run.passed) << run.output;
    EXPECT_THAT(run.output, testing::HasSubstr(std::string("The walk failed: ") + GetParam().failure)) << run.output;
    EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("in time"))) << "it stopped at its check, not on a hang";
}

INSTANTIATE_TEST_SUITE_P(Walk, SampleGame, testing::ValuesIn(FEATURES),
                         [](const testing::TestParamInfo<Without>& info) {
                             std::string name = info.param.feature;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace velk
