#pragma once

#include <cstdlib>
#include <string>

#include "app/main/main.h"
#include "base/io/file.h"
#include "base/io/path.h"
#include "base/text/format.h"
#include "config/sqlite_load.h"
#include "config/tables/actors/conf_voice.h"
#include "config/tables/conf_param.h"
#include "config/writer/config_writer.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/bank_file.h"
#include "sound/audio_mgr.h"
#include "sound/bank_paths.h"
#include "sound/bank_runtime.h"
#include "sound/sound_mod.h"
#include "tests/support/loopback_audio.h"
#include "tests/support/runtime_test.h"

namespace velk::test {

/// The RMS of a sine of amplitude `amplitude` as the loopback device renders a centred 2D sound on one side.
inline double CentredRms(double amplitude) {
    return amplitude / std::sqrt(2.0) * std::pow(10.0, -4.5 / 20);
}

/// Sound tables, banks in the resources folder and the audio system on the loopback device.
template <class Base>
class SoundFixture : public Base {
protected:
    SoundFixture() {
        Main::resourcesPath = Path::Combine(this->data.Path(), "Resources") + "/";
        Directory::Create(Main::resourcesPath);
    }
    /// What a test left requested or loaded goes, as at a restart of the client, and the manager's switches and
    /// volumes, which it reads once a process, are put back; all before the runtime shuts down, so that nothing
    /// reopens the preferences on a folder about to go.
    void TearDown() override {
        audio.ReleaseAllEvents();
        audio.SetBGMToggle(keptSettings.bgmToggle);
        audio.SetSFXToggle(keptSettings.sfxToggle);
        audio.SetBGMVolume(keptSettings.bgmVolume);
        audio.SetSFXVolume(keptSettings.sfxVolume);
        audio.SetIsMute(keptSettings.isMute);
        SQLiteLoad::CloseSQLite();
        Base::TearDown();
    }

    /// The Voice rows and parameters that a test plays, as the configuration database gives them.
    static void Tables(const std::vector<ZoEGame::ConfVoice>& voices,
                       const std::vector<ZoEGame::ConfParam>& params = {}) {
        ConfigWriter content;
        content.Add<ZoEGame::ConfParam>(params).Add<ZoEGame::ConfVoice>(voices);
        SQLiteLoad::OnLoadFileFromStreamingAsset(content.ToBytes());
    }

    static void StartAudio(AudioSettings settings = {}) {
        setenv("ALSOFT_DRIVERS", "null", 0);
        settings.output = AudioOutput::Loopback;
        settings.sampleRate = LOOPBACK_RATE;
        BankRuntime::Instance().Initialize(settings);
    }

    /// `text` packed by the bank tool beside the sample's click (WAV, 1200 Hz), tone (Ogg, 440 Hz, amplitude 0.5,
    /// 1 s) and hiss, into `file` in the resources folder.
    void PackBank(const std::string& file, const std::string& text) {
        const std::string folder = Path::Combine(this->data.Path(), "sounds");
        Directory::Create(folder);
        File::Replace(Path::Combine(folder, "bank.banktext"), AsBytes(text));
        const std::string command = Format("'{0}' '{1}' && '{2}' bank '{1}/bank.banktext' '{3}' >/dev/null",
                                           SAMPLE_SOUNDS, folder, VELK_PACK, Main::resourcesPath + file);
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    static void WriteBank(const std::string& file, const BankContents& bank) {
        File::Replace(Main::resourcesPath + file, BankFile::Encode(bank));
    }

    static int RefCount(const std::string& bank) {
        const BankRuntime::LoadedBank* loaded = BankRuntime::Instance().loadedBanks().TryGet(bank);
        return loaded ? loaded->RefCount : 0;
    }

    /// Frames with the sweep of the sound module's timer. Loads on workers end before each tenth of a second.
    Heard Listen(double seconds) {
        Heard heard;
        for (double done = 0; done < seconds - 1e-9; done += 0.1) {
            AudioSystem::Instance().FlushLoads();
            const Heard piece = test::Listen(this->frames, std::min(0.1, seconds - done));
            heard.left.insert(heard.left.end(), piece.left.begin(), piece.left.end());
            heard.right.insert(heard.right.end(), piece.right.begin(), piece.right.end());
            AudioMgr::Inst().Update();
        }
        return heard;
    }

    AudioMgr& audio = AudioMgr::Inst();
    ZoEGame::SoundMod& sounds = ZoEGame::SoundMod::Inst();

private:
    struct Settings {
        bool bgmToggle, sfxToggle;
        float bgmVolume, sfxVolume;
        bool isMute;
    };
    const Settings keptSettings{audio.BGMToggle(), audio.SFXToggle(), audio.BGMVolume(), audio.SFXVolume(),
                                audio.IsMute()};
};

}  // namespace velk::test
