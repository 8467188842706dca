#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/startup/render_set_up.h"
#include "base/io/path.h"
#include "bench/support/comparison.h"
#include "render/quality/quality/mirv_quality_mgr.h"
#include "runtime/assets/scene_content.h"
#include "runtime/display/display.h"
#include "runtime/graphics/device/graphics_device.h"
#include "runtime/scene/frame_loop.h"
#include "runtime/system/preferences.h"
#include "runtime/system/screen.h"
#include "tests/support/content_folder.h"

namespace velk::bench {
namespace {

using Quarv::Quality::MirvQualityMgr;
using Quarv::Quality::MirvQualityType;

// The sample's valley as its publishing made it, a frame of it from its main camera at 1280 x 720 finished on the
// device (a pixel of the screen is read back), at the quality screen's lowest level against its highest. The times of
// the levels between are reported under the line, cheapest first.
VELK_BENCHMARK(QualityLevels) {
    Screen::Width = 1280;
    Screen::Height = 720;
    const std::unique_ptr<Display> display = Display::OpenOffscreen();
    RenderSetUp::Start();
    test::ContentFolder valley(Path::Combine(SAMPLE_GAME, "content/valley"));
    LoadSceneFrom(valley, "Valley", SceneLoadMode::Single);
    // The levels' preferences go to a store of their own, not the player's.
    const std::string prefs = (std::filesystem::temp_directory_path() / "velk_quality_levels.prefs").string();
    Preferences store(prefs);
    Quarv::Quality::QualityMgr::preferences = &store;
    MirvQualityMgr& mgr = MirvQualityMgr::Instance();
    mgr.InitToDefault();
    const auto frameAt = [&](MirvQualityType level) {
        return [&mgr, level] {
            if (mgr.QualityType() != level)
                mgr.SetQualityType(level);
            FrameLoop::RunFrame();
            GraphicsDevice::Current().ReadPixels({}, {0, 0, 1, 1});
        };
    };
    constexpr std::array LEVELS{MirvQualityType::UltraLow, MirvQualityType::Low, MirvQualityType::Mid,
                                MirvQualityType::High, MirvQualityType::UltraHigh};
    for (const MirvQualityType level : LEVELS)
        for (int warm = 0; warm < 3; ++warm)
            frameAt(level)();
    Compare({.target = 0.5, .realTime = true}, frameAt(LEVELS.front()), frameAt(LEVELS.back()));
    // The best of a few frames at each level, for the line under the case.
    std::string levels;
    for (const MirvQualityType level : LEVELS) {
        const auto frame = frameAt(level);
        frame();
        double best = 1e9;
        for (int turn = 0; turn < 5; ++turn) {
            const auto start = std::chrono::steady_clock::now();
            frame();
            best = std::min(
                best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        levels += " " + std::to_string(best) + " ms";
    }
    Report("a frame at each level, cheapest first:" + levels);
    MirvQualityMgr::ResetInstance();
    Quarv::Quality::QualityMgr::preferences = nullptr;
    std::filesystem::remove(prefs);
    RenderSetUp::Stop();
    FrameLoop::Shutdown();
}

}  // namespace
}  // namespace velk::bench
