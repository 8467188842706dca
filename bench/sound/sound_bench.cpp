/*
 * Measures a busy second of playing and stopping sounds through AudioMgr against PlainManager, on
 * the same audio system and banks. WriteBanks puts the encoded banks in a fresh folder, and they
 * are loaded before anything is timed. Each side then follows its own copy of one script, starting
 * 200 looping events ahead of the timing. A timed call is ten sweeps, in which plays and stops
 * come before the update that clears up.
 */
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/main/main.h"
#include "base/containers/ordered_map.h"
#include "base/io/file.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "bench/support/comparison.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/bank_file.h"
#include "sound/audio_factory.h"
#include "sound/audio_mgr.h"
#include "sound/bank_paths.h"
#include "sound/bank_runtime.h"

namespace velk::bench {
namespace {

constexpr int BANKS = 20;
constexpr int EVENTS = 10;
/// Of a simulated second, at the rates of a busy scene: the sweep runs ten times.
constexpr int PLAYS = 50;
constexpr int STOPS = 5;
// PLAYS / SWEEPS gives 5 plays a sweep, and SWEEPS / STOPS puts a stop in every second one: sweeps
// 0, 2, 4, 6 and 8. The divisions must come out even for the totals to hold.
constexpr int SWEEPS = 10;

/// 20 banks of 10 looping events each, "event:/World/Ambience/Bank{b}/Loop{e}", in a folder of their own.
void WriteBanks() {
    // mkdtemp writes the folder's name over the six X's, so this has to be a writable array.
    char folder[] = "/tmp/velk-sound-bench-XXXXXX";
    Main::resourcesPath = std::string(mkdtemp(folder)) + "/";
    // The zeroes after the first 44 bytes are the samples, so the sound is silent.
    Bytes wav(44 + 4800, 0);
    // Eleven words of 32 bits fill the 44 bytes. They are copied as they lie in memory, which
    // matches the file format on a little-endian machine.
    const std::uint32_t header[] = {0x46464952, 36 + 4800, 0x45564157, 0x20746d66, 16,  0x00010001,
                                    48000,      96000,     0x00100002, 0x61746164, 4800};
    std::memcpy(wav.data(), header, sizeof(header));
    for (int b = 0; b < BANKS; ++b) {
        BankContents bank{Format("Bank{0}", b)};
        bank.sounds.push_back({"hum.wav", wav});
        for (int e = 0; e < EVENTS; ++e)
            bank.events.push_back(
                {.path = Format("event:/World/Ambience/Bank{0}/Loop{1}", b, e), .loop = true, .sounds = {{0}}});
        File::Replace(Main::resourcesPath + bank.name + ".bank", BankFile::Encode(bank));
    }
}

struct Script {
    // Runs parallel to `banks`: event e of bank b is at b * EVENTS + e in both.
    std::vector<std::string> paths;
    std::vector<std::string> banks;
    /// What a stop by path looks for: a bank's events, in capitals as callers write them.
    std::vector<std::string> fragments;
    int next = 0;
    int nextStop = 0;
};

Script MakeScript() {
    Script script;
    for (int b = 0; b < BANKS; ++b) {
        // The closing slash keeps BANK1 from also matching Bank10 to Bank19.
        script.fragments.push_back(Format("EVENT:/WORLD/AMBIENCE/BANK{0}/", b));
        for (int e = 0; e < EVENTS; ++e) {
            script.paths.push_back(Format("event:/World/Ambience/Bank{0}/Loop{1}", b, e));
            script.banks.push_back(Format("Bank{0}", b));
        }
    }
    return script;
}

/// The plain way: a new record for each request and the path lower-cased at every comparison. The audio system
/// and the bank references are the same.
class PlainManager {
public:
    struct Record {
        std::int64_t id = 0;
        std::string path, bank;
        EventInstance instance;
    };

    void Play(const std::string& path, const std::string& bank) {
        auto record = std::make_shared<Record>();
        record->id = ++m_id;
        record->path = path;
        record->bank = bank;
        // Takes a reference to the bank for this one record; Sweep gives it back when the record
        // goes.
        BankRuntime::Instance().LoadBank(BankPaths::WithExtension(bank), true);
        record->instance = AudioSystem::Instance().CreateInstance(path);
        record->instance.SetVolume(1);
        record->instance.Start();
        m_ids.push_back(record->id);
        // Read before the move below leaves `record` empty.
        const std::int64_t id = record->id;
        m_records.insert_or_assign(id, std::move(record));
    }

    // Only stops the instances. Records and ids stay until the next Sweep finds them stopped, so
    // the list does not change under this loop.
    void StopByPath(const std::string& fragment) {
        const std::string lower = ToLower(fragment);
        for (const std::int64_t id : m_ids)
            if (const auto* record = m_records.TryGet(id);
                record && ToLower((*record)->path).find(lower) != std::string::npos)
                (*record)->instance.Stop();
    }

    void Sweep() {
        // Goes backwards, so that an erase shifts only entries already visited. The test comes
        // before the decrement, which ends the loop at zero although the index is unsigned.
        for (std::size_t i = m_ids.size(); i-- > 0;) {
            // A copy of the pointer, not a reference: it keeps the record alive after the map
            // drops it, and its bank is still read then.
            const std::shared_ptr<Record> record = m_records.GetOrDefault(m_ids[i]);
            if (record && record->instance.GetPlaybackState() != PlaybackState::STOPPED)
                continue;
            m_ids.erase(m_ids.begin() + static_cast<std::ptrdiff_t>(i));
            // An id without a record is dropped from the list and has nothing to release.
            if (!record)
                continue;
            record->instance.Release();
            m_records.erase(record->id);
            BankRuntime::Instance().UnloadBank(BankPaths::WithExtension(record->bank));
        }
    }

private:
    std::int64_t m_id = 0;
    std::vector<std::int64_t> m_ids;
    OrderedMap<std::int64_t, std::shared_ptr<Record>> m_records;
};

}  // namespace

VELK_BENCHMARK(SoundPlay) {
    // The last argument leaves a driver already set in the environment as it is.
    setenv("ALSOFT_DRIVERS", "null", 0);
    WriteBanks();
    BankRuntime::Instance().Initialize({.output = AudioOutput::None, .loadType = BankLoadType::None});
    AudioMgr& audio = AudioMgr::Inst();
    // Every bank stays loaded, as in a scene where they are all in use.
    for (int b = 0; b < BANKS; ++b)
        audio.LoadBank(Format("Bank{0}", b));
    AudioSystem::Instance().FlushLoads();
    AudioSystem::Instance().Update();
    BankRuntime::Instance().LoadedCallback = nullptr;

    // Two scripts, so that each side moves its own counters through the same order of plays and
    // stops.
    Script ours = MakeScript(), plain = MakeScript();
    PlainManager baseline;
    // 200 sounds are live before the first second.
    const auto ourPlay = [&] {
        // Spread over the banks, as the sounds of a scene are.
        const int at = ours.next++ * 37 % (BANKS * EVENTS);
        const SoundInfo::Ptr info = AudioFactory::CreatSoundEntity();
        info->SetBaseData(SoundType::_2D, ours.paths[at], ours.banks[at], -1, false);
        if (!audio.PlaySound(info))
            AudioFactory::SetInPool(info);
    };
    const auto plainPlay = [&] {
        // 37 shares no factor with 200, so 200 plays in a row reach each event once: 0, 37, 74 are
        // Bank0/Loop0, Bank3/Loop7 and Bank7/Loop4.
        const int at = plain.next++ * 37 % (BANKS * EVENTS);
        baseline.Play(plain.paths[at], plain.banks[at]);
    };
    for (int i = 0; i < BANKS * EVENTS; ++i) {
        ourPlay();
        plainPlay();
    }
    Compare(
        {.target = 0.7, .noAllocation = true},
        [&] {
            for (int sweep = 0; sweep < SWEEPS; ++sweep) {
                for (int play = 0; play < PLAYS / SWEEPS; ++play)
                    ourPlay();
                // Over four calls the 200 plays start each event once and the 20 stops name each
                // bank once, so the number of live loops does not keep growing.
                if (sweep % (SWEEPS / STOPS) == 0)
                    audio.StopSound(ours.fragments[ours.nextStop++ % BANKS], "", {});
                audio.Update();
            }
        },
        [&] {
            for (int sweep = 0; sweep < SWEEPS; ++sweep) {
                for (int play = 0; play < PLAYS / SWEEPS; ++play)
                    plainPlay();
                if (sweep % (SWEEPS / STOPS) == 0)
                    baseline.StopByPath(plain.fragments[plain.nextStop++ % BANKS]);
                baseline.Sweep();
            }
        });
    Report(Format("{0} live sounds, {1} pooled records", audio.useIdList().size(), AudioFactory::PoolCount()));
}

}  // namespace velk::bench
