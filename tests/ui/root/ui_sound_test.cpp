#include "app/main/main.h"
#include "base/io/file.h"
#include "config/sqlite_load.h"
#include "config/tables/actors/conf_voice.h"
#include "config/tables/conf_param.h"
#include "config/writer/config_writer.h"
#include "runtime/audio/bank_file.h"
#include "sound/bank_runtime.h"
#include "tests/support/loopback_audio.h"
#include "tests/support/ui/touch_test.h"
#include "ui/controls/lazy_load_button.h"
#include "ui/root/zogui_tools.h"

namespace velk::ZoGUI {
namespace {

using testing::IsEmpty;

/// A button that clicks with the toolkit's default sound, row 1 of the Voice table, on the loopback device.
class ClickSound : public test::TouchTest {
protected:
    ClickSound() {
        ConfigWriter content;
        content.Add<ZoEGame::ConfParam>({{"Audio_UI_CommonBtn", "1"}})
            .Add<ZoEGame::ConfVoice>({{1, "event:/UI/Click", "UI", 0, "", 0}});
        SQLiteLoad::OnLoadFileFromStreamingAsset(content.ToBytes());
        ZoGUITools::InitParamConf();
        // Only the button's own sound is set here.
        log.errors.clear();
        setenv("ALSOFT_DRIVERS", "null", 0);
        BankRuntime::Instance().Initialize({.output = AudioOutput::Loopback, .sampleRate = test::LOOPBACK_RATE});
        Main::resourcesPath = data.Path() + "/";
        AddTarget("Button", {100, 100, 100, 100})->AddComponent<LazyLoadButton>();
        frames.Step();
    }

    void LoadBank() {
        BankContents bank{"UI"};
        bank.sounds.push_back({"click.wav", test::ToneWav(1200, 0.5f, 0.1f)});
        bank.events.push_back({.path = "event:/UI/Click", .sounds = {{0}}});
        File::Replace(Main::resourcesPath + "UI.bank", BankFile::Encode(bank));
        // As the start-up set loads it: by its name without the extension, for the whole run.
        BankRuntime::Instance().LoadBank("UI", true);
        AudioSystem::Instance().FlushLoads();
    }
};

TEST_F(ClickSound, AButtonClicksAudibly) {
    LoadBank();
    Tap({150, 150});
    const test::Heard heard = test::Listen(frames, 0.1);
    EXPECT_NEAR(test::PeakFrequency(heard.left), 1200, 10);
    EXPECT_GT(test::Rms(heard.left), 0.1);
    EXPECT_LT(test::Rms(test::Listen(frames, 0.1).left), 1e-4) << "once";
}

TEST_F(ClickSound, AwayFromTheButtonNothingIsHeard) {
    LoadBank();
    Tap({20, 20});
    EXPECT_LT(test::Rms(test::Listen(frames, 0.1).left), 1e-4);
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
}  // namespace velk::ZoGUI
