#include "runtime/audio/bank_file.h"

#include "fuzz/support/target.h"
#include "runtime/audio/audio_system.h"

namespace velk {

VELK_FUZZ_TARGET(input) {
    const BankContents bank = BankFile::Decode(input);
    for (const BankEvent& event : bank.events)
        for (const BankSoundChoice& choice : event.sounds)
            fuzz::Expect(choice.sound < bank.sounds.size());
    // A bank that passes is loaded whole, its sounds decoded, so that damaged sounds meet the decoder too.
    static const bool started = AudioSystem::Instance().Initialize({.output = AudioOutput::None}) == AudioResult::OK;
    fuzz::Expect(started);
    Bank loaded;
    AudioSystem::Instance().LoadBankMemory(Bytes(input.begin(), input.end()), LoadBankFlags::NORMAL, &loaded);
    loaded.LoadSampleData();
    AudioSystem::Instance().FlushLoads();
    for (const EventDescription& event : loaded.GetEventList())
        event.CreateInstance().Start();
    AudioSystem::Instance().Update();
    AudioSystem::Instance().UnloadAll();
}

}  // namespace velk
