/*
 * Keeps banks, events, instances, buses and voices in vectors and names their entries by index and
 * generation instead of by pointer. The public handles carry such an id and reach the engine
 * through `AudioSystemAccess`, so a handle to something that has gone fails its lookup instead of
 * reaching a reused slot. Loads are kept as jobs, and their results enter the tables on the main
 * thread, in `Update` or `FlushLoads`. `Update` also moves the instances on and decides which of
 * them hold a voice.
 */
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/audio/audio_system.h"
#include "runtime/audio/bank_file.h"
#include "runtime/audio/sound_data.h"

namespace velk {

class AudioDevice;

/// The audio system's tables and mixing decisions; `AudioSystem` and the handles are its face. Main thread only.
class AudioEngine {
public:
    AudioEngine();
    // Defined out of line because `m_device` and several of the vectors hold types that are only
    // declared in this header; destroying them needs the full definitions.
    ~AudioEngine();

    AudioResult Initialize(const AudioSettings& settings);
    void Release();
    bool IsValid() const { return m_valid; }
    const AudioSettings& Settings() const { return m_settings; }
    // Dereferences `m_device` with no check, and `AudioSystem::HasOutput` calls it without asking
    // `IsValid` first, so the pointer has to be set whenever the engine can be reached.
    AudioDevice& Device() { return *m_device; }
    void Update();

    // A load from a file passes its path as `source` and null `bytes`; a load from memory passes
    // an empty `source` and the shared bytes.
    AudioResult LoadBank(std::string source, std::shared_ptr<const Bytes> bytes, LoadBankFlags flags, Bank* bank);
    // `AudioSystem::GetBank` makes a handle from `id` whatever the result is, so a failed search
    // must leave an id there that names nothing.
    AudioResult FindBank(std::string_view nameOrPath, detail::AudioId* id) const;
    std::vector<Bank> Banks() const;
    AudioResult UnloadBank(detail::AudioId id);
    AudioResult FlushLoads();
    AudioResult LoadSamples(detail::AudioId bank);
    AudioResult UnloadSamples(detail::AudioId bank);

    struct BankView {
        // Borrowed from the engine's tables, so callers copy the string at once, as `Bank::Name`
        // does.
        const std::string* name;
        LoadingState state;
        LoadingState sampleState;
        // Plain slot indexes without a generation; `EventId` turns each into an id before it
        // leaves the engine in a handle.
        std::span<const std::uint32_t> events;
    };
    /// Null for an invalid id.
    const BankView* GetBank(detail::AudioId id);

    detail::AudioId FindEvent(std::string_view path) const;
    /// Null for an invalid id.
    const BankEvent* GetEvent(detail::AudioId id) const;
    detail::AudioId EventId(std::uint32_t index) const;
    int InstanceCountOf(detail::AudioId event) const;
    AudioResult ReleaseInstancesOf(detail::AudioId event);
    LoadingState EventSampleState(detail::AudioId event) const;
    std::uint32_t BusOf(detail::AudioId event) const;
    detail::AudioId BankIdOf(detail::AudioId event) const;

    detail::AudioId CreateInstance(detail::AudioId event);
    detail::AudioId CreateClipInstance(std::shared_ptr<const detail::SoundData> sound);

    // Public because `AudioSource` compares `clip` and writes `loop` directly. Instances lie in a
    // vector that can move them when it grows, so look a pointer up again after creating an
    // instance instead of keeping it.
    struct Instance;
    /// Null for an invalid id.
    Instance* GetInstance(detail::AudioId id);
    const Instance* GetInstance(detail::AudioId id) const;
    AudioResult Start(Instance& instance);
    void Stop(Instance& instance, StopMode mode);
    void ReleaseInstance(detail::AudioId id);
    detail::AudioId DescriptionOf(const Instance& instance) const;
    std::string PathOf(const Instance& instance) const;
    int ParameterIndex(const Instance& instance, std::string_view name) const;
    const BankParameter* ParameterAt(const Instance& instance, int index) const;

    // Not const, because asking for an unknown path adds the bus.
    detail::AudioId GetBus(std::string_view path);
    struct BusState {
        std::string path;
        // The default of -1 is no index, so a new bus has no parent until one is set.
        int parent = -1;
        float volume = 1;
        bool mute = false;
        bool paused = false;
        float gain = 1;
        bool pausedInAll = false;
    };
    /// Null for an invalid id.
    BusState* GetBusState(detail::AudioId id);
    void StopBus(std::uint32_t bus, StopMode mode);

    Attributes3D listener;
    Ref<Transform> listenerTransform;

    int RealVoiceCount() const;
    // Counts every used slot, so an instance that was created but never started is included.
    int LiveInstanceCount() const { return static_cast<int>(m_live.size()); }

private:
    struct BankSlot;
    struct LoadJob;
    struct SampleJob;
    struct EventSlot;
    struct Voice;

    void RegisterLoads();
    void Register(std::uint32_t index, LoadJob& job);
    void RegisterSamples(BankSlot& bank);
    void FreeBank(std::uint32_t index);
    void StartSampleLoad(BankSlot& bank);
    void UpdateBuses();
    void UpdateListener();
    void AdvanceInstances(float seconds);
    void AdvanceOne(Instance& instance, const detail::SoundData& sound, float seconds);
    void AssignVoices();
    /// A free slot of `m_instances`, made used and live.
    std::uint32_t TakeInstance();
    void Audible(std::uint32_t index);
    void Begin(Instance& instance, Voice& voice, const detail::SoundData& sound);
    bool FillStream(const Instance& instance, Voice& voice, const detail::SoundData& sound, unsigned buffer);
    void Refill(const Instance& instance, Voice& voice, const detail::SoundData& sound);
    void Silence(Instance& instance);
    void Free(std::uint32_t index);
    bool IsDescendant(std::uint32_t bus, std::uint32_t ancestor) const;
    float Audibility(const Instance& instance) const;
    float GainOf(const Instance& instance) const;
    float PitchOf(const Instance& instance) const;
    const detail::SoundData* SoundOf(const Instance& instance) const;

    AudioSettings m_settings;
    bool m_valid = false;
    std::unique_ptr<AudioDevice> m_device;

    std::vector<BankSlot> m_banks;
    std::vector<EventSlot> m_events;
    // `std::less<>` lets `FindEvent` search with a `string_view` without building a `std::string`
    // for each lookup.
    std::map<std::string, std::uint32_t, std::less<>> m_eventsByPath;
    std::vector<Instance> m_instances;
    // Indexes into `m_instances` that can be handed out again. Reuse is the reason why an id must
    // match the slot's generation as well as its index.
    std::vector<std::uint32_t> m_freeInstances;
    /// Instances that are used, in no order.
    std::vector<std::uint32_t> m_live;
    // Addressed by position from `Instance::bus`, so entries can't be reordered while instances
    // are live.
    std::vector<BusState> m_buses;
    /// Bus ids hold it: a new start of the system makes the old ones invalid.
    std::uint32_t m_busGeneration = 1;
    std::vector<Voice> m_voices;
    std::vector<std::pair<float, std::uint32_t>> m_ranking;
    std::vector<std::int16_t> m_streamScratch;
};

// One slot of `m_instances`, which plays either an event of a bank or a single clip. Time is kept
// in a double because a float gets too coarse in long sounds: past 256 seconds its steps are about
// 0.00003 s, more than one sample at 48000 Hz.
struct AudioEngine::Instance {
    // Starts at 1 because a default `AudioId` carries 0 and must match no slot.
    std::uint32_t generation = 1;
    bool used = false;
    bool released = false;
    /// In `m_events`; -1 for a clip.
    int event = -1;
    std::shared_ptr<const detail::SoundData> clip;
    std::uint32_t bus = 0;
    bool loop = false;
    bool is3D = false;
    float volume = 1;
    float pitch = 1;
    std::vector<float> parameters;
    float minDistance = 1;
    float maxDistance = 20;
    Attributes3D attributes;
    Ref<Transform> attached;
    PlaybackState state = PlaybackState::STOPPED;
    bool paused = false;
    /// The chosen sound of its bank; -1 for none yet.
    int sound = -1;
    /// Seconds into the sound.
    double position = 0;
    float fade = 1;
    float fadeRate = 0;
    bool startedNow = false;
    // An index into `m_voices`; -1 while it holds none, as before its start or when it is virtual.
    int voice = -1;
    /// Of a clip, when there is a device.
    unsigned clipBuffer = 0;
    float audibility = 0;
    /// Its place in `m_live`.
    std::uint32_t liveIndex = 0;
};

/// How the handles and `AudioSystem` reach the run's engine and each other's ids.
struct AudioSystemAccess {
    // Makes the `AudioSystem` on first use, so there is an engine to return even before
    // `Initialize`. Callers that need a running system ask `IsValid` themselves, as
    // `AudioSource::Play` does.
    static AudioEngine& Engine();
    static detail::AudioId Id(const Bank& bank) { return bank.m_id; }
    static detail::AudioId Id(const EventDescription& event) { return event.m_id; }
    static detail::AudioId Id(const EventInstance& instance) { return instance.m_id; }
    static detail::AudioId Id(const Bus& bus) { return bus.m_id; }
    // The id isn't checked here: an invalid one makes an invalid handle, which is how a failed
    // search reaches the caller.
    static Bank MakeBank(detail::AudioId id) { return Bank(id); }
    static EventDescription MakeEvent(detail::AudioId id) { return EventDescription(id); }
    static EventInstance MakeInstance(detail::AudioId id) { return EventInstance(id); }
    static Bus MakeBus(detail::AudioId id) { return Bus(id); }
};

}  // namespace velk
