/*
 * Starts the real program through a shell and judges it by exit code, screenshot, running time and
 * error text. A small package with a plain green scene stands in for the content.
 */
#include <sys/wait.h>

#include <chrono>

#include "base/text/format.h"
#include "runtime/graphics/resources/bitmap.h"
#include "tests/support/runtime_test.h"

namespace velk::test {
namespace {

using namespace std::chrono_literals;

/// Its package replaces the first scene by a camera that shows plain green.
class Program : public RuntimeTest {
protected:
    Program() {
        package.Write("builtin/scenes/Splash.scene",
                      R"({"children": [{"components": [{"$type": "Camera", "background": "#00FF00"}]}]})");
    }

    /// Gives the exit code. `afterwards` is shell text that follows the command.
    int Run(std::string_view options, std::string_view afterwards = "") {
        const std::string command = Format(
            "cd '{0}' || exit; unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR; '{1}' --package '{2}' --data data {3} "
            "2>said {4}",
            data.Path(), VELK_PROGRAM, package.Path(), options, afterwards);
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(Program, DrawsItsFirstSceneWithoutADisplay) {
    // 6 by 4 pixels make the 24 that are compared.
    ASSERT_EQ(Run("--headless --frames 2 --size 6x4 --screenshot shot.png"), 0) << data.Read("said");
    EXPECT_EQ(Bitmap::Decode(AsBytes(data.Read("shot.png"))).pixels, std::vector(24, Color32{0, 255, 0, 255}));
}

TEST_F(Program, RunsNoFasterThanItsTargetRate) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Run("--headless --frames 18"), 0);
    // 18 frames in 290 ms are about 62 a second. There is no upper bound on the time, so a slow
    // machine still passes.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 290ms);
}

TEST_F(Program, LeavesCleanlyOnASignal) {
    // SigCgt shows when the handlers are in place; its bit 14 is SIGTERM's.
    for (const char* signal : {"INT", "TERM"})
        EXPECT_EQ(Run("--headless", Format("& until grep -Eqs '^SigCgt:.*[4-7c-f]...$' /proc/$!/status && [ -d data ] "
                                           "|| ! kill -0 $!; do sleep 0.01; done; kill -{0} $!; wait $! && rm -r data",
                                           signal)),
                  0)
            << signal;
}

TEST_F(Program, SaysInOneLineWhatIsMissing) {
    const std::pair<const char*, const char*> cases[] = {
        {"--headless --package nowhere", "There is no package folder nowhere"},
        {"--headless --size 640", "--size takes"},
        {"--headless --size 99999x2", "An image cannot be"},
        {"--headless --frames 1 --screenshot nowhere/shot.png", "There is no folder nowhere for the screenshot"},
        {"--frames 1", "No window can be opened"}};
    for (const auto& [options, message] : cases) {
        EXPECT_EQ(Run(options), 1) << options;
        // The pattern has to match the whole text, so a second line would fail the case.
        EXPECT_THAT(data.Read("said"), testing::MatchesRegex(Format("velk: {0}[^\n]*\n", message)));
    }
}

}  // namespace
}  // namespace velk::test
