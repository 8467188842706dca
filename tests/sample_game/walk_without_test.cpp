// The drawn walk as CI runs it, its servers and client in processes of their own, with checked features switched
// off: the walk must then fail at each of their checks, and at no other.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/text/strings.h"
#include "tests/support/temp_folder.h"

namespace velk {
namespace {

struct Without {
    const char* name;
    /// The features that the walk goes without, as the setting names them.
    const char* features;
    /// The start of what the walk says of each check that must fail, one for each feature.
    std::vector<std::string> failures;
    /// Checks that may fail too, since what they look for is drawn with or after a feature that is missing; each is
    /// seen to fail for its own feature in the other walk.
    std::vector<std::string> following = {};
};

/// Every feature that the walk checks, switched off in one of two walks; within a walk no feature that is switched off
/// touches the check of another, but for the checks that follow it.
const Without WALKS[] = {
    {"LookLightsAndWeather",
     "video,after-images,face-make-up,lit-hero,mark,burst,rain,snow,lamp,reflections,flare",
     {"the lobby's board plays its video", "his violet after-images follow his leap", "his face shows its lip gloss",
      "the hero is lit", "the projector throws the skill's mark under its target",
      "the bolt bursts into sparks where it lands", "the rain darkens the ground", "the snow whitens the ",
      "the lamp lights the wall at night", "the pond reflects the house", "the sun's flare shows at dawn"}},
    // The sparks are looked for only once the bolt's trail has been seen, and without his model neither his face nor
    // his chest is seen.
    {"SkyHeroSoundSkillSwayAndCamera",
     "sky,hero,footsteps,skill-effects,trail,sway,camera-collision",
     {"the sky is drawn", "the hero is drawn where he stands", "0 footsteps are heard",
      "the skill's glow and warning are drawn", "the bolt flies with its trail", "the grass sways",
      "the wall pulls the camera in"},
     {"the bolt bursts into sparks where it lands", "his face shows its lip gloss", "the hero is lit",
      "his violet after-images follow his leap"}},
};

/// What the run printed on either output, and whether it passed.
struct WalkRun {
    std::string output;
    bool passed = false;
};

WalkRun WalkWithout(const std::string& features, const test::TempFolder& folder) {
    const std::string command = "VELK_WALK_WITHOUT=" + features +
                                " VELK_WALK_TIMEOUT=1500 " SAMPLE_RUN " " BUILD_FOLDER " --headless --fresh --data " +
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

/// What the walk said of each check that failed.
std::vector<std::string> Failures(std::string_view output) {
    constexpr std::string_view FAILED = "The walk failed: ";
    std::vector<std::string> failures;
    for (const std::string& line : SplitLines(output))
        if (const std::size_t at = line.find(FAILED); at != std::string::npos)
            failures.push_back(line.substr(at + FAILED.size()));
    return failures;
}

class SampleGame : public testing::TestWithParam<Without> {};

TEST_P(SampleGame, EachWalkCheckFailsWithoutItsFeature) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the drawn walk's checks are the release build's";
#endif
    const test::TempFolder folder;
    const WalkRun run = WalkWithout(GetParam().features, folder);
    EXPECT_FALSE(run.passed) << run.output;
    const std::vector<std::string> failures = Failures(run.output);
    const auto begins = [](const std::string& failure) {
        return [&failure](const std::string& check) { return failure.starts_with(check); };
    };
    std::vector<std::string> passed, unexpected;
    for (const std::string& check : GetParam().failures)
        if (std::ranges::none_of(failures, [&](const std::string& failure) { return begins(failure)(check); }))
            passed.push_back(check);
    for (const std::string& failure : failures)
        if (std::ranges::none_of(GetParam().failures, begins(failure)) &&
            std::ranges::none_of(GetParam().following, begins(failure)))
            unexpected.push_back(failure);
    EXPECT_THAT(passed, testing::IsEmpty()) << "checks that held without their features\n" << run.output;
    EXPECT_THAT(unexpected, testing::IsEmpty()) << "checks that failed with their features";
}

INSTANTIATE_TEST_SUITE_P(Walk, SampleGame, testing::ValuesIn(WALKS),
                         [](const testing::TestParamInfo<Without>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velk
