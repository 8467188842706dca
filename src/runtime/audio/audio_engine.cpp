/*
 * Plays bank events and clips through a fixed set of OpenAL sources. Banks load and decode on
 * worker threads as jobs that touch no engine state; `Update` registers finished ones on its own
 * thread. Each playing instance has its own clock, and every update the loudest instances get one
 * of the real voices while the rest go on silently as virtual ones. Banks, events, buses and
 * instances are named by index and generation, so an id left over from a freed slot is refused.
 * Nothing works between `Release` and the next `Initialize`.
 */
#include "runtime/audio/audio_engine.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <thread>

#include "base/errors.h"
#include "base/io/binary.h"
#include "base/io/file.h"
#include "base/random.h"
#include "base/text/format.h"
#include "runtime/audio/audio_device.h"
#include "runtime/graphics/components/camera.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"
#include "runtime/system/log.h"
#include "runtime/system/worker_pool.h"

namespace velk {
namespace {

constexpr std::string_view BANK_PREFIX = "bank:/";
constexpr std::string_view BUS_ROOT = "bus:/";
// Three buffers of a quarter second keep up to 0.75 seconds queued for a streamed voice, which is
// how long it can go without an update.
constexpr int STREAM_BUFFERS = 3;
constexpr float STREAM_BUFFER_SECONDS = 0.25f;

struct LiveLoad {
    std::atomic<bool> done{false};
};

/// The factor of a curve at `x`: linear between its points, held beyond its ends, 1 when it has none.
float Evaluate(const std::vector<BankCurvePoint>& curve, float x) {
    if (curve.empty())
        return 1;
    if (x <= curve.front().x)
        return curve.front().y;
    // The first point at or beyond `x` ends the segment. Between (0, 0) and (10, 1), 2.5 gives 0 +
    // 1 * 2.5 / 10 = 0.25.
    for (std::size_t i = 1; i < curve.size(); ++i)
        if (x <= curve[i].x) {
            const BankCurvePoint& a = curve[i - 1];
            const BankCurvePoint& b = curve[i];
            return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
        }
    return curve.back().y;
}

/// The name in a bank file's header, or empty when the header is damaged.
std::string PeekBankName(ByteView file) {
    // Reads only the start of the file, so a duplicate can be noticed before the costly decode.
    // Too short a file throws in the reader and counts as damaged.
    try {
        BinaryReader reader(file);
        if (AsText(reader.ReadBytes(BankFile::MAGIC.size())) != BankFile::MAGIC ||
            reader.Read<std::uint32_t>() != BankFile::VERSION)
            return {};
        return reader.ReadString();
    } catch (const Exception&) {
        return {};
    }
}

// Turns z round for all three vectors, as for the voices' positions: (1, 2, 3) becomes (1, 2, -3).
// Turning only some would mix up the sides.
void SetListener(const Attributes3D& at) {
    alListener3f(AL_POSITION, at.position.x, at.position.y, -at.position.z);
    const ALfloat orientation[] = {at.forward.x, at.forward.y, -at.forward.z, at.up.x, at.up.y, -at.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

// `STARTING` does not count: it still waits for its samples and must get no voice.
bool IsSounding(PlaybackState state) {
    return state == PlaybackState::PLAYING || state == PlaybackState::STOPPING;
}

}  // namespace

// The reading and decoding of one bank. The worker writes the fields and sets `done` last; the
// engine reads them only after it has seen `done`.
struct AudioEngine::LoadJob {
    std::atomic<bool> done{false};
    std::string path;
    std::shared_ptr<const Bytes> bytes;
    std::unique_ptr<BankContents> contents;
    AudioResult result = AudioResult::OK;
    std::string error;

    void Run() {
        try {
            // A bank from memory brings its bytes, so only one from a path touches the disk.
            if (!bytes) {
                if (!File::Exists(path)) {
                    result = AudioResult::ERR_FILE_NOT_FOUND;
                    error = "There is no such file.";
                    return;
                }
                bytes = std::make_shared<const Bytes>(File::ReadBytes(path));
            }
            // Exceptions must not leave `Run`, as it may be on a worker; they become a result and
            // a message for `Register`.
            contents = std::make_unique<BankContents>(BankFile::Decode(*bytes));
        } catch (const Exception& failure) {
            result = AudioResult::ERR_FORMAT;
            error = failure.Message();
        }
    }
};

// Decodes all sounds of a bank. It shares the encoded files with the slot, so it can finish even
// when the bank is unloaded meanwhile.
struct AudioEngine::SampleJob {
    std::atomic<bool> done{false};
    std::vector<std::shared_ptr<const Bytes>> files;
    float streamSeconds = 0;
    std::vector<std::shared_ptr<const detail::SoundData>> sounds;
    std::string error;

    void Run() {
        sounds.resize(files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Caught per sound: a faulty one stays null and the rest still decode. With several
            // faults `error` keeps the last message.
            try {
                sounds[i] = detail::DecodeSound(files[i], streamSeconds);
            } catch (const Exception& failure) {
                error = failure.Message();
            }
        }
    }
};

// One place in `m_banks`, reused after the bank is freed. `generation` then goes up, which turns
// old handles invalid.
struct AudioEngine::BankSlot {
    std::uint32_t generation = 1;
    bool used = false;
    std::string name;
    /// The file's path, or empty for a bank from memory.
    std::string source;
    // Samples were asked for while the bank itself was still loading; `Register` then starts them.
    bool wantSamples = false;
    std::shared_ptr<LoadJob> load;
    std::shared_ptr<SampleJob> samples;
    std::unique_ptr<BankContents> contents;
    // `files`, `sounds` and `buffers` run parallel, by the index that events use for their sounds.
    // The encoded files stay, so that samples can be decoded again after `UnloadSamples`.
    std::vector<std::shared_ptr<const Bytes>> files;
    std::vector<std::shared_ptr<const detail::SoundData>> sounds;
    std::vector<ALuint> buffers;
    // Indices into `m_events` of the events this bank added, without those that another bank had
    // already.
    std::vector<std::uint32_t> events;
    BankView view{&name, LoadingState::UNLOADED, LoadingState::UNLOADED, {}};
};

struct AudioEngine::EventSlot {
    std::uint32_t generation = 1;
    bool used = false;
    std::uint32_t bank = 0;
    // Points into the bank's `contents`. These sit on the heap behind a `unique_ptr`, so the
    // pointer holds when `m_banks` grows, but not after `FreeBank`.
    const BankEvent* event = nullptr;
    std::uint32_t bus = 0;
    int instances = 0;
};

// One OpenAL source. `instance` is -1 while it is free, otherwise the index in `m_instances`,
// whose `voice` points back here; `Begin` and `Silence` keep both sides in step.
struct AudioEngine::Voice {
    ALuint source = 0;
    int instance = -1;
    std::array<ALuint, STREAM_BUFFERS> streamBuffers{};
    std::unique_ptr<detail::SoundDecoder> stream;
    // The decoder has no more to give. What is queued may still be playing, so this alone does not
    // end the instance.
    bool streamEnded = false;
    /// What was last given to OpenAL, to give only what changed.
    float gain = -1;
    float pitch = -1;
    Vector3 position;
};

AudioEngine::AudioEngine() : m_device(std::make_unique<AudioDevice>()) {}

// Defined here, where the job and slot types that the header only declares are complete.
AudioEngine::~AudioEngine() = default;

// May be called again to change the settings, as it releases everything first. It succeeds without
// a device too.
AudioResult AudioEngine::Initialize(const AudioSettings& settings) {
    Release();
    m_settings = settings;
    m_settings.voices = std::max(settings.voices, AudioSystem::MIN_VOICES);
    // Static, so the warning comes once per process, however often the engine is initialised.
    // `None` asks for no device and gives no warning.
    static bool warned = false;
    if (settings.output != AudioOutput::None &&
        !m_device->Open(settings.output, settings.sampleRate, m_settings.voices + STREAM_BUFFERS) && !warned) {
        warned = true;
        Log::Warning("No sound device could be opened: the game goes on without sound.");
    }
    m_voices.clear();
    // Without a device there are no voices. All instances then stay virtual and still advance and
    // end by their own clock.
    m_voices.resize(m_device->IsOpen() ? static_cast<std::size_t>(m_settings.voices) : 0);
    for (Voice& voice : m_voices) {
        alGenSources(1, &voice.source);
        alGenBuffers(STREAM_BUFFERS, voice.streamBuffers.data());
        alSourcef(voice.source, AL_ROLLOFF_FACTOR, 1);
    }
    // Bus 0 is the root, with the path "bus:/"; `UpdateBuses` and `GetBus` build on its being
    // there first.
    m_buses.assign(1, BusState{std::string(BUS_ROOT)});
    m_ranking.reserve(1024);
    m_valid = true;
    return AudioResult::OK;
}

// Works from users to what they use: banks with their instances, then the clip instances left,
// then sources and buffers, and the device last, since the deletions need its context. `m_banks`
// and `m_instances` keep their slots, and with them the generations that refuse old handles.
void AudioEngine::Release() {
    if (!m_valid)
        return;
    for (std::uint32_t i = 0; i < m_banks.size(); ++i)
        if (m_banks[i].used)
            FreeBank(i);
    while (!m_live.empty())
        Free(m_live.back());
    for (Voice& voice : m_voices) {
        alDeleteSources(1, &voice.source);
        alDeleteBuffers(STREAM_BUFFERS, voice.streamBuffers.data());
    }
    m_voices.clear();
    m_buses.clear();
    // All buses share one generation, so this makes every bus id given out so far invalid.
    ++m_busGeneration;
    listenerTransform = {};
    m_device->Close();
    m_valid = false;
}

// The order matters. Registered banks may add buses and let waiting instances start; audibility
// needs this frame's bus gains and listener; and voices are given out by that audibility.
void AudioEngine::Update() {
    if (!m_valid)
        return;
    RegisterLoads();
    UpdateBuses();
    UpdateListener();
    AdvanceInstances(Time::UnscaledDeltaTime());
    AssignVoices();
}

// Banks ------------------------------------------------------------------------------------------------------------

AudioResult AudioEngine::LoadBank(std::string source, std::shared_ptr<const Bytes> bytes, LoadBankFlags flags,
                                  Bank* bank) {
    if (!m_valid)
        return AudioResult::ERR_NOT_INITIALIZED;
    // The name of a bank from a path is not known until it is decoded, so here such a bank can
    // only be matched by its path.
    const std::string name = bytes ? PeekBankName(*bytes) : std::string();
    for (std::uint32_t i = 0; i < m_banks.size(); ++i) {
        const BankSlot& slot = m_banks[i];
        // A bank that failed does not count, so its file can be tried again without unloading it
        // first.
        if (slot.used && slot.view.state != LoadingState::ERROR &&
            ((!source.empty() && slot.source == source) || (!name.empty() && slot.name == name))) {
            if (bank)
                *bank = AudioSystemAccess::MakeBank({i, slot.generation});
            return AudioResult::ALREADY_LOADED;
        }
    }
    // The first free slot is taken. Growing `m_banks` moves the slots, so no reference into it may
    // be held across this.
    std::uint32_t index = 0;
    while (index < m_banks.size() && m_banks[index].used)
        ++index;
    if (index == m_banks.size())
        m_banks.emplace_back();
    BankSlot& slot = m_banks[index];
    slot.used = true;
    slot.source = std::move(source);
    slot.name = name;
    slot.view.state = LoadingState::LOADING;
    slot.load = std::make_shared<LoadJob>();
    slot.load->path = slot.source;
    slot.load->bytes = std::move(bytes);
    const detail::AudioId id{index, slot.generation};

    if (flags == LoadBankFlags::NORMAL) {
        // A second owner, because `Register` resets `slot.load` while it still reads the job.
        const std::shared_ptr<LoadJob> job = slot.load;
        job->Run();
        job->done = true;
        const AudioResult result = job->result;
        Register(index, *job);
        // `Register` also refuses a bank whose name is loaded already. The job's own result is OK
        // then, so the caller gets `ERR_FORMAT`.
        if (m_banks[index].view.state != LoadingState::LOADED) {
            FreeBank(index);
            return result == AudioResult::OK ? AudioResult::ERR_FORMAT : result;
        }
    } else {
        // The worker gets the job and not the slot, which may move or be freed while it runs. If
        // the bank is unloaded meanwhile, the job ends unseen and is dropped with its last owner.
        WorkerPool::Run([job = slot.load](const std::stop_token&) {
            job->Run();
            job->done = true;
        });
    }
    if (bank)
        *bank = AudioSystemAccess::MakeBank(id);
    return AudioResult::OK;
}

// Brings finished jobs into the engine, from `Update` or `FlushLoads`. A bank that is registered
// here may start its samples at once, and these are picked up in a later call.
void AudioEngine::RegisterLoads() {
    for (std::uint32_t i = 0; i < m_banks.size(); ++i) {
        BankSlot& slot = m_banks[i];
        if (!slot.used)
            continue;
        // The job is taken out of the slot first, and the temporary pointer keeps it alive for the
        // whole call.
        if (slot.load && slot.load->done)
            Register(i, *std::exchange(slot.load, {}));
        if (slot.samples && slot.samples->done)
            RegisterSamples(slot);
    }
}

// Ends with the bank in `LOADED` or `ERROR`. A faulty bank keeps its slot, so its handle can still
// tell the state, until it is unloaded.
void AudioEngine::Register(std::uint32_t index, LoadJob& job) {
    BankSlot& slot = m_banks[index];
    slot.load.reset();
    const std::string described = slot.source.empty() ? "in memory" : slot.source;
    if (job.result != AudioResult::OK) {
        slot.view.state = LoadingState::ERROR;
        Log::Warning(Format("The bank {0} can't be loaded: {1}", described, job.error));
        return;
    }
    // Checked again by the decoded name: two paths may lead to banks of one name, and both may
    // have been loading at once. The first to register wins.
    for (const BankSlot& other : m_banks)
        if (&other != &slot && other.used && other.view.state == LoadingState::LOADED &&
            other.name == job.contents->name) {
            slot.view.state = LoadingState::ERROR;
            Log::Warning(Format("The bank {0} is loaded already as '{1}'.", described, other.name));
            return;
        }
    slot.contents = std::move(job.contents);
    slot.name = slot.contents->name;
    // Moves the encoded bytes out of the contents instead of copying them. The order must stay, as
    // events choose sounds by index.
    for (BankSound& sound : slot.contents->sounds)
        slot.files.push_back(std::make_shared<const Bytes>(std::move(sound.file)));
    slot.sounds.assign(slot.files.size(), nullptr);
    slot.buffers.assign(slot.files.size(), 0);
    for (const BankEvent& event : slot.contents->events) {
        // A path belongs to the first bank that brings it. The event is left out of `slot.events`,
        // so freeing this bank does not remove the other bank's entry.
        if (m_eventsByPath.contains(event.path)) {
            Log::Warning(
                Format("The event '{0}' of the bank '{1}' is in another bank already.", event.path, slot.name));
            continue;
        }
        // Reuses a freed slot, whose generation `FreeBank` has raised, so that ids of the former
        // event don't reach this one.
        std::uint32_t at = 0;
        while (at < m_events.size() && m_events[at].used)
            ++at;
        if (at == m_events.size())
            m_events.emplace_back();
        EventSlot& added = m_events[at];
        added.used = true;
        added.bank = index;
        added.event = &event;
        // Makes the bus, and its parents, if the game has not asked for it yet.
        added.bus = GetBus(event.bus).index;
        added.instances = 0;
        m_eventsByPath.emplace(event.path, at);
        slot.events.push_back(at);
    }
    slot.view.events = slot.events;
    slot.view.state = LoadingState::LOADED;
    if (slot.wantSamples)
        StartSampleLoad(slot);
}

// Expects a loaded bank with no sample job under way. The job gets shared pointers to the files,
// so nothing is copied and the worker needs no slot.
void AudioEngine::StartSampleLoad(BankSlot& bank) {
    bank.view.sampleState = LoadingState::LOADING;
    bank.samples = std::make_shared<SampleJob>();
    bank.samples->files = bank.files;
    bank.samples->streamSeconds = m_settings.streamSeconds;
    WorkerPool::Run([job = bank.samples](const std::stop_token&) {
        job->Run();
        job->done = true;
    });
}

// Uploads what was decoded whole, one buffer for each sound. Buffers are made here, on the
// engine's thread, not by the worker.
void AudioEngine::RegisterSamples(BankSlot& bank) {
    const std::shared_ptr<SampleJob> job = std::exchange(bank.samples, {});
    bank.sounds = job->sounds;
    for (std::size_t i = 0; i < bank.sounds.size(); ++i) {
        const detail::SoundData* sound = bank.sounds[i].get();
        // A streamed sound keeps buffer 0 and is fed by `FillStream`; without a device the samples
        // only serve for lengths and timing.
        if (!sound || sound->IsStreamed() || !m_device->IsOpen())
            continue;
        alGenBuffers(1, &bank.buffers[i]);
        alBufferData(bank.buffers[i], sound->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     sound->samples.data(), static_cast<ALsizei>(sound->samples.size() * sizeof(std::int16_t)),
                     sound->frequency);
    }
    bank.view.sampleState = job->error.empty() ? LoadingState::LOADED : LoadingState::ERROR;
    if (!job->error.empty())
        Log::Warning(Format("A sound of the bank '{0}' can't be decoded: {1}", bank.name, job->error));
}

// May be called at any stage: while the bank loads the wish is noted, once it is loaded the decode
// starts, and a repeated call for samples that are loading or loaded does nothing.
AudioResult AudioEngine::LoadSamples(detail::AudioId id) {
    if (!GetBank(id))
        return AudioResult::ERR_INVALID_HANDLE;
    BankSlot& bank = m_banks[id.index];
    if (bank.view.state == LoadingState::LOADING)
        bank.wantSamples = true;
    else if (bank.view.state == LoadingState::LOADED && (bank.view.sampleState == LoadingState::UNLOADED))
        StartSampleLoad(bank);
    return AudioResult::OK;
}

// Returns the bank to the state before `LoadSamples`, with its events still usable. Its instances
// are stopped but not freed here; `AdvanceInstances` frees the released ones later.
AudioResult AudioEngine::UnloadSamples(detail::AudioId id) {
    if (!GetBank(id))
        return AudioResult::ERR_INVALID_HANDLE;
    BankSlot& bank = m_banks[id.index];
    for (std::size_t i = m_live.size(); i-- > 0;) {
        Instance& instance = m_instances[m_live[i]];
        if (instance.event >= 0 && m_events[instance.event].bank == id.index)
            Stop(instance, StopMode::IMMEDIATE);
    }
    // Only after the stops above, since OpenAL refuses to delete a buffer that a source still
    // uses.
    for (ALuint& buffer : bank.buffers)
        if (buffer) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    bank.sounds.assign(bank.files.size(), nullptr);
    // Lets go of a job that may still run; its result then never reaches the bank.
    bank.samples.reset();
    bank.wantSamples = false;
    bank.view.sampleState = LoadingState::UNLOADED;
    return AudioResult::OK;
}

// The way every bank handle is checked. The returned pointer holds only until `m_banks` changes.
const AudioEngine::BankView* AudioEngine::GetBank(detail::AudioId id) {
    if (!m_valid || id.index >= m_banks.size() || !m_banks[id.index].used ||
        m_banks[id.index].generation != id.generation)
        return nullptr;
    BankSlot& slot = m_banks[id.index];
    // The view points into its own slot, which moves when `m_banks` grows and is assigned afresh when it is freed.
    slot.view.name = &slot.name;
    slot.view.events = slot.events;
    return &slot.view;
}

// Takes "bank:/Music" and "Music" alike. Banks that are still loading or have failed are not
// found.
AudioResult AudioEngine::FindBank(std::string_view nameOrPath, detail::AudioId* id) const {
    if (!m_valid)
        return AudioResult::ERR_NOT_INITIALIZED;
    if (nameOrPath.starts_with(BANK_PREFIX))
        nameOrPath.remove_prefix(BANK_PREFIX.size());
    for (std::uint32_t i = 0; i < m_banks.size(); ++i)
        if (m_banks[i].used && m_banks[i].view.state == LoadingState::LOADED && m_banks[i].name == nameOrPath) {
            *id = {i, m_banks[i].generation};
            return AudioResult::OK;
        }
    return AudioResult::ERR_EVENT_NOT_FOUND;
}

std::vector<Bank> AudioEngine::Banks() const {
    std::vector<Bank> banks;
    for (std::uint32_t i = 0; m_valid && i < m_banks.size(); ++i)
        if (m_banks[i].used)
            banks.push_back(AudioSystemAccess::MakeBank({i, m_banks[i].generation}));
    return banks;
}

AudioResult AudioEngine::UnloadBank(detail::AudioId id) {
    if (!GetBank(id))
        return AudioResult::ERR_INVALID_HANDLE;
    FreeBank(id.index);
    return AudioResult::OK;
}

// Instances go first, because `Free` still reads the event and the sound, and detaches the buffers
// deleted below. Then the events go, whose paths are read from the contents, and the contents
// last.
void AudioEngine::FreeBank(std::uint32_t index) {
    // Backwards, as `Free` moves the last live entry into the gap: that one has been visited
    // already, so none is skipped.
    for (std::size_t i = m_live.size(); i-- > 0;) {
        const std::uint32_t live = m_live[i];
        if (m_instances[live].event >= 0 && m_events[m_instances[live].event].bank == index)
            Free(live);
    }
    BankSlot& bank = m_banks[index];
    for (const std::uint32_t event : bank.events) {
        m_eventsByPath.erase(m_events[event].event->path);
        m_events[event].used = false;
        ++m_events[event].generation;
    }
    for (ALuint buffer : bank.buffers)
        if (buffer)
            alDeleteBuffers(1, &buffer);
    // The slot is assigned afresh, which would set the generation back to 1 and let old handles
    // pass again.
    const std::uint32_t generation = bank.generation + 1;
    bank = BankSlot{};
    bank.generation = generation;
}

// Blocks until no bank has a job left, sleeping a millisecond at a time.
AudioResult AudioEngine::FlushLoads() {
    if (!m_valid)
        return AudioResult::ERR_NOT_INITIALIZED;
    const auto pending = [this] {
        return std::ranges::any_of(m_banks, [](const BankSlot& bank) {
            return bank.used && ((bank.load && !bank.load->done) || (bank.samples && !bank.samples->done));
        });
    };
    const auto unregistered = [this] {
        return std::ranges::any_of(m_banks,
                                   [](const BankSlot& bank) { return bank.used && (bank.load || bank.samples); });
    };
    // Loops because registering a bank with `wantSamples` starts a new job, which has to be waited
    // for too.
    while (unregistered()) {
        while (pending())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RegisterLoads();
    }
    return AudioResult::OK;
}

// Events -----------------------------------------------------------------------------------------------------------

detail::AudioId AudioEngine::FindEvent(std::string_view path) const {
    const auto found = m_eventsByPath.find(path);
    return found == m_eventsByPath.end() || !m_valid ? detail::AudioId{} : EventId(found->second);
}

detail::AudioId AudioEngine::EventId(std::uint32_t index) const {
    return {index, m_events[index].generation};
}

// Null for an id whose event is gone; the other event queries build on this test.
const BankEvent* AudioEngine::GetEvent(detail::AudioId id) const {
    if (!m_valid || id.index >= m_events.size() || !m_events[id.index].used ||
        m_events[id.index].generation != id.generation)
        return nullptr;
    return m_events[id.index].event;
}

int AudioEngine::InstanceCountOf(detail::AudioId event) const {
    return GetEvent(event) ? m_events[event.index].instances : 0;
}

AudioResult AudioEngine::ReleaseInstancesOf(detail::AudioId event) {
    if (!GetEvent(event))
        return AudioResult::ERR_INVALID_HANDLE;
    // Backwards, since releasing a stopped instance frees it and reorders `m_live`. Playing ones
    // only lose their handle and sound on to their end.
    for (std::size_t i = m_live.size(); i-- > 0;) {
        const std::uint32_t live = m_live[i];
        if (m_instances[live].event == static_cast<int>(event.index) && !m_instances[live].released)
            ReleaseInstance({live, m_instances[live].generation});
    }
    return AudioResult::OK;
}

LoadingState AudioEngine::EventSampleState(detail::AudioId event) const {
    return GetEvent(event) ? m_banks[m_events[event.index].bank].view.sampleState : LoadingState::UNLOADED;
}

detail::AudioId AudioEngine::BankIdOf(detail::AudioId event) const {
    if (!GetEvent(event))
        return {};
    const std::uint32_t bank = m_events[event.index].bank;
    return {bank, m_banks[bank].generation};
}

std::uint32_t AudioEngine::BusOf(detail::AudioId event) const {
    return GetEvent(event) ? m_events[event.index].bus : 0;
}

// Instances --------------------------------------------------------------------------------------------------------

detail::AudioId AudioEngine::CreateInstance(detail::AudioId event) {
    const BankEvent* description = GetEvent(event);
    if (!description)
        return {};
    // May grow `m_instances`, so references to instances taken earlier no longer hold.
    const std::uint32_t index = TakeInstance();
    Instance& instance = m_instances[index];
    instance.event = static_cast<int>(event.index);
    instance.bus = m_events[event.index].bus;
    instance.loop = description->loop;
    instance.is3D = description->is3D;
    instance.minDistance = description->minDistance;
    instance.maxDistance = description->maxDistance;
    instance.parameters.clear();
    // Parallel to the event's parameters, which `GainOf` and `PitchOf` rely on. `Free` keeps the
    // vector's memory for this refill.
    for (const BankParameter& parameter : description->parameters)
        instance.parameters.push_back(parameter.defaultValue);
    ++m_events[event.index].instances;
    return {index, instance.generation};
}

// An instance without an event: it owns its buffer, which `Free` deletes, and needs no bank.
detail::AudioId AudioEngine::CreateClipInstance(std::shared_ptr<const detail::SoundData> sound) {
    if (!m_valid || !sound)
        return {};
    const std::uint32_t index = TakeInstance();
    Instance& instance = m_instances[index];
    instance.clip = std::move(sound);
    instance.sound = 0;
    if (m_device->IsOpen()) {
        const detail::SoundData& data = *instance.clip;
        alGenBuffers(1, &instance.clipBuffer);
        alBufferData(instance.clipBuffer, data.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     data.samples.data(), static_cast<ALsizei>(data.samples.size() * sizeof(std::int16_t)),
                     data.frequency);
    }
    return {index, instance.generation};
}

// Prefers a freed slot, which `Free` has already reset to defaults, and enters it in `m_live`.
std::uint32_t AudioEngine::TakeInstance() {
    std::uint32_t index;
    if (m_freeInstances.empty()) {
        index = static_cast<std::uint32_t>(m_instances.size());
        m_instances.emplace_back();
    } else {
        index = m_freeInstances.back();
        m_freeInstances.pop_back();
    }
    Instance& instance = m_instances[index];
    instance.used = true;
    instance.released = false;
    // Its own place in `m_live`, so that `Free` can remove it without a search.
    instance.liveIndex = static_cast<std::uint32_t>(m_live.size());
    m_live.push_back(index);
    return index;
}

// Refuses released instances too: they may still sound, but no handle controls them any more.
AudioEngine::Instance* AudioEngine::GetInstance(detail::AudioId id) {
    if (!m_valid || id.index >= m_instances.size() || !m_instances[id.index].used || m_instances[id.index].released ||
        m_instances[id.index].generation != id.generation)
        return nullptr;
    return &m_instances[id.index];
}

const AudioEngine::Instance* AudioEngine::GetInstance(detail::AudioId id) const {
    return const_cast<AudioEngine*>(this)->GetInstance(id);
}

// Null while no sound is chosen yet or the bank's samples are not there.
const detail::SoundData* AudioEngine::SoundOf(const Instance& instance) const {
    if (instance.clip)
        return instance.clip.get();
    if (instance.sound < 0)
        return nullptr;
    return m_banks[m_events[instance.event].bank].sounds[instance.sound].get();
}

AudioResult AudioEngine::Start(Instance& instance) {
    // Comes before the reset, as silencing a sounding instance writes the voice's offset into
    // `position`.
    Silence(instance);
    instance.position = 0;
    instance.fade = 1;
    instance.fadeRate = 0;
    instance.state = PlaybackState::PLAYING;
    // Stays set while the samples load, so the first real advance counts no time whenever that
    // comes.
    instance.startedNow = true;
    if (instance.clip)
        return AudioResult::OK;
    const EventSlot& event = m_events[instance.event];
    float total = 0;
    for (const BankSoundChoice& choice : event.event->sounds)
        total += choice.weight;
    // Picks by weight. With weights 1 and 3 the range is 0 to 4; a pick of 2.5 is not below 1,
    // leaves 1.5, and that is below 3, so the second sound plays.
    float pick = Random::Global().Range(0.0f, total);
    // The last sound stands in when rounding or weights of zero let the loop pass all choices.
    instance.sound = static_cast<int>(event.event->sounds.back().sound);
    for (const BankSoundChoice& choice : event.event->sounds) {
        if (pick < choice.weight && choice.weight > 0) {
            instance.sound = static_cast<int>(choice.sound);
            break;
        }
        pick -= choice.weight;
    }
    BankSlot& bank = m_banks[event.bank];
    // Samples load on demand. The instance waits in `STARTING` until `AdvanceInstances` sees them
    // loaded, or stops it if they failed.
    if (bank.view.sampleState != LoadingState::LOADED) {
        instance.state = PlaybackState::STARTING;
        LoadSamples({event.bank, bank.generation});
    }
    return AudioResult::OK;
}

void AudioEngine::Stop(Instance& instance, StopMode mode) {
    if (instance.state == PlaybackState::STOPPED)
        return;
    const float fadeOut = instance.event >= 0 ? m_events[instance.event].event->fadeOut : 0;
    // A clip has no event and so no fade. One that is still starting has made no sound, so there
    // is nothing to fade.
    if (mode == StopMode::IMMEDIATE || fadeOut <= 0 || instance.state == PlaybackState::STARTING) {
        // Set before `Silence`, which then leaves `position` alone.
        instance.state = PlaybackState::STOPPED;
        Silence(instance);
        return;
    }
    instance.state = PlaybackState::STOPPING;
    // Per second: a fade-out of 2 seconds gives 0.5, so `fade` falls from 1 to 0 in that time. The
    // instance keeps its voice until then.
    instance.fadeRate = 1 / fadeOut;
}

// Gives up the handle, not the sound. A stopped instance is freed at once, any other by
// `AdvanceInstances` when it stops.
void AudioEngine::ReleaseInstance(detail::AudioId id) {
    Instance* instance = GetInstance(id);
    if (!instance)
        return;
    instance->released = true;
    ++instance->generation;
    if (instance->state == PlaybackState::STOPPED)
        Free(id.index);
}

// Must run while the event and its bank still exist. Any reference to the instance is stale in
// meaning afterwards, as the slot is back among the free ones.
void AudioEngine::Free(std::uint32_t index) {
    Instance& instance = m_instances[index];
    Silence(instance);
    if (instance.event >= 0)
        --m_events[instance.event].instances;
    if (instance.clipBuffer)
        alDeleteBuffers(1, &instance.clipBuffer);
    // The last live entry fills the gap and learns its new place. If the freed one is itself last,
    // it is overwritten with itself and popped.
    const std::uint32_t moved = m_live.back();
    m_live[instance.liveIndex] = moved;
    m_instances[moved].liveIndex = instance.liveIndex;
    m_live.pop_back();
    const std::uint32_t generation = instance.generation + 1;
    // Saved over the reset to keep their allocation for the next user of the slot.
    std::vector<float> parameters = std::move(instance.parameters);
    instance = Instance{};
    instance.generation = generation;
    instance.parameters = std::move(parameters);
    m_freeInstances.push_back(index);
}

detail::AudioId AudioEngine::DescriptionOf(const Instance& instance) const {
    return instance.event >= 0 ? EventId(static_cast<std::uint32_t>(instance.event)) : detail::AudioId{};
}

std::string AudioEngine::PathOf(const Instance& instance) const {
    return instance.event >= 0 ? m_events[instance.event].event->path : std::string();
}

// Returns -1 for an unknown name and for a clip, which has no parameters.
int AudioEngine::ParameterIndex(const Instance& instance, std::string_view name) const {
    if (instance.event < 0)
        return -1;
    const auto& parameters = m_events[instance.event].event->parameters;
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Does no checks: the instance must have an event, and `index` must come from `ParameterIndex` and
// not be -1.
const BankParameter* AudioEngine::ParameterAt(const Instance& instance, int index) const {
    return &m_events[instance.event].event->parameters[index];
}

// Buses ------------------------------------------------------------------------------------------------------------

detail::AudioId AudioEngine::GetBus(std::string_view path) {
    if (!m_valid || !path.starts_with(BUS_ROOT))
        return {};
    // "bus:/Music/" means "bus:/Music", while the root keeps its slash.
    while (path.size() > BUS_ROOT.size() && path.ends_with('/'))
        path.remove_suffix(1);
    for (std::uint32_t i = 0; i < m_buses.size(); ++i)
        if (m_buses[i].path == path)
            return {i, m_busGeneration};
    // "bus:/Music/Drums" has the parent "bus:/Music". For "bus:/Music" the last slash is the
    // root's own, so the parent is "bus:/" with its slash.
    const std::size_t slash = path.rfind('/');
    const std::string_view parentPath = slash + 1 == BUS_ROOT.size() ? BUS_ROOT : path.substr(0, slash);
    // Recursion makes missing parents first, so a parent's index is lower than its child's. It
    // comes before `push_back`, which may move the buses.
    const int parent = static_cast<int>(GetBus(parentPath).index);
    m_buses.push_back({std::string(path), parent});
    return {static_cast<std::uint32_t>(m_buses.size() - 1), m_busGeneration};
}

// The pointer holds until `GetBus` adds a bus.
AudioEngine::BusState* AudioEngine::GetBusState(detail::AudioId id) {
    if (!m_valid || id.generation != m_busGeneration || id.index >= m_buses.size())
        return nullptr;
    return &m_buses[id.index];
}

// A bus counts as its own descendant, so stopping a bus includes what plays directly on it. The
// root's negative parent ends the climb.
bool AudioEngine::IsDescendant(std::uint32_t bus, std::uint32_t ancestor) const {
    for (int at = static_cast<int>(bus); at >= 0; at = m_buses[at].parent)
        if (at == static_cast<int>(ancestor))
            return true;
    return false;
}

// `Stop` frees nothing, so `m_live` stays as it is during the walk.
void AudioEngine::StopBus(std::uint32_t bus, StopMode mode) {
    for (std::size_t i = m_live.size(); i-- > 0;) {
        Instance& instance = m_instances[m_live[i]];
        if (IsDescendant(instance.bus, bus))
            Stop(instance, mode);
    }
}

void AudioEngine::UpdateBuses() {
    // A parent is always made before its children, so one pass in order is enough.
    for (BusState& bus : m_buses) {
        const BusState* parent = bus.parent >= 0 ? &m_buses[bus.parent] : nullptr;
        // Volumes multiply down the tree: 0.5 on "bus:/Music" and 0.5 on "bus:/Music/Drums" make
        // 0.25. A muted bus silences those below but, unlike a pause, lets their time run on.
        bus.gain = (parent ? parent->gain : 1) * (bus.mute ? 0 : bus.volume);
        bus.pausedInAll = bus.paused || (parent && parent->pausedInAll);
    }
}

// The frame --------------------------------------------------------------------------------------------------------

void AudioEngine::UpdateListener() {
    // The chosen transform goes before the main camera. With neither, `listener` keeps its last
    // value.
    Ref<Transform> hearing = listenerTransform;
    if (!hearing)
        if (const Ref<Camera> camera = Camera::Main())
            hearing = camera->GetTransform();
    if (hearing)
        listener = {hearing->Position(), {}, hearing->Forward(), hearing->Up()};
    if (m_device->IsOpen())
        SetListener(listener);
}

// The loudness at the listener, used to rank instances for voices. Zero for paused ones makes them
// give up their voice; they get one back, at the remembered position, when they go on.
float AudioEngine::Audibility(const Instance& instance) const {
    if (!IsSounding(instance.state) || instance.paused || m_buses[instance.bus].pausedInAll)
        return 0;
    const float gain = GainOf(instance);
    if (!instance.is3D)
        return gain;
    // The upper bound is raised to `minDistance` where needed, as `std::clamp` requires bounds in
    // order.
    const float distance = Vector3::Distance(instance.attributes.position, listener.position);
    const float clamped =
        std::clamp(distance, instance.minDistance, std::max(instance.minDistance, instance.maxDistance));
    // Follows OpenAL's clamped inverse distance with a rolloff of 1: with a minimum of 2 and a
    // distance of 8, a quarter of the gain is left.
    return gain * instance.minDistance / clamped;
}

// Moves every live instance on by one frame: follows its transform, leaves `STARTING`, advances
// time and fade, frees what is done, and measures the rest for `AssignVoices`.
void AudioEngine::AdvanceInstances(float seconds) {
    for (std::size_t i = m_live.size(); i-- > 0;) {
        const std::uint32_t index = m_live[i];
        Instance& instance = m_instances[index];
        if (instance.attached)
            instance.attributes = {
                instance.attached->Position(), {}, instance.attached->Forward(), instance.attached->Up()};
        if (instance.state == PlaybackState::STARTING) {
            const LoadingState samples = m_banks[m_events[instance.event].bank].view.sampleState;
            // Neither loaded nor loading means that the samples failed or were unloaded, so
            // waiting on would never end.
            if (samples == LoadingState::LOADED)
                instance.state = PlaybackState::PLAYING;
            else if (samples != LoadingState::LOADING)
                instance.state = PlaybackState::STOPPED;
        }
        const detail::SoundData* sound = SoundOf(instance);
        if (IsSounding(instance.state) && !instance.paused && !m_buses[instance.bus].pausedInAll) {
            if (!sound)
                instance.state = PlaybackState::STOPPED;
            else
                // Started since the last update: it begins now, not a frame ago.
                AdvanceOne(instance, *sound, std::exchange(instance.startedNow, false) ? 0 : seconds);
        }
        if (instance.state == PlaybackState::STOPPED) {
            Silence(instance);
            // `Free` swaps in an entry that this backward walk has passed already. An instance
            // that is not released stays and can be started again.
            if (instance.released)
                Free(index);
            continue;
        }
        instance.audibility = Audibility(instance);
    }
}

// The instance's, the event's and each parameter's factor multiply; a parameter without a pitch
// curve gives 1.
float AudioEngine::PitchOf(const Instance& instance) const {
    float pitch = instance.pitch;
    if (instance.event >= 0) {
        const BankEvent& event = *m_events[instance.event].event;
        pitch *= event.pitch;
        for (std::size_t i = 0; i < event.parameters.size(); ++i)
            pitch *= Evaluate(event.parameters[i].pitchCurve, instance.parameters[i]);
    }
    return pitch;
}

void AudioEngine::AdvanceOne(Instance& instance, const detail::SoundData& sound, float seconds) {
    const double length = sound.Length();
    // A voice keeps its own time; this one only matters once it turns virtual, which reads the voice's offset.
    instance.position += seconds * static_cast<double>(PitchOf(instance));
    bool ended = false;
    // A loop wraps instead of ending: at a length of 2 seconds, 2.5 becomes 0.5.
    if (instance.loop) {
        if (instance.position >= length)
            instance.position = std::fmod(instance.position, length);
    } else if (instance.voice >= 0) {
        // A stream ends when its file has given all it holds, which may be less than its header claims, and that
        // has been played.
        ALint state = AL_PLAYING;
        // With a voice the source itself tells the end, since the clock here may run slightly off
        // from what is heard. A stopped stream may only have run dry, hence the second condition.
        alGetSourcei(m_voices[instance.voice].source, AL_SOURCE_STATE, &state);
        ended = state == AL_STOPPED && (!sound.IsStreamed() || m_voices[instance.voice].streamEnded);
    } else {
        ended = instance.position >= length;
    }
    // Applies to loops as well, which otherwise have no end. Paused instances don't come here, so
    // their fade stands still.
    if (instance.state == PlaybackState::STOPPING) {
        instance.fade -= instance.fadeRate * seconds;
        if (instance.fade <= 0) {
            instance.fade = 0;
            ended = true;
        }
    }
    if (ended)
        instance.state = PlaybackState::STOPPED;
}

// Gives the voices to the most audible instances. With 40 audible and 32 voices, 8 stay virtual
// and are ranked again in the next update.
void AudioEngine::AssignVoices() {
    m_ranking.clear();
    for (const std::uint32_t index : m_live) {
        const Instance& instance = m_instances[index];
        if (instance.audibility > 0 && IsSounding(instance.state))
            m_ranking.emplace_back(instance.audibility, index);
    }
    // Only a split is needed, not a full order: `nth_element` puts the loudest `heard` entries in
    // front, unsorted among themselves.
    const std::size_t heard = std::min(m_ranking.size(), m_voices.size());
    if (heard < m_ranking.size())
        std::ranges::nth_element(m_ranking, m_ranking.begin() + static_cast<std::ptrdiff_t>(heard), std::greater<>());
    // All voices are taken back before any is given out. At most as many instances as voices
    // remain, so `Audible` finds a free one.
    for (const std::uint32_t index : m_live) {
        Instance& instance = m_instances[index];
        if (instance.voice >= 0 && (instance.audibility <= 0 || !IsSounding(instance.state)))
            Silence(instance);
    }
    for (std::size_t i = heard; i < m_ranking.size(); ++i)
        Silence(m_instances[m_ranking[i].second]);
    for (std::size_t i = 0; i < heard; ++i)
        Audible(m_ranking[i].second);
}

int AudioEngine::RealVoiceCount() const {
    return static_cast<int>(std::ranges::count_if(m_voices, [](const Voice& voice) { return voice.instance >= 0; }));
}

// Takes the voice away and leaves the instance's state as it is, so an instance can turn virtual
// and be resumed by `Begin`. Without a voice it does nothing.
void AudioEngine::Silence(Instance& instance) {
    if (instance.voice < 0)
        return;
    Voice& voice = m_voices[instance.voice];
    const detail::SoundData* sound = SoundOf(instance);
    // Exact for a whole buffer. In a stream the offset counts from the first queued buffer, not
    // from the start of the sound, so there the instance's own clock is kept.
    if (sound && !sound->IsStreamed() && IsSounding(instance.state)) {
        ALfloat offset = 0;
        alGetSourcef(voice.source, AL_SEC_OFFSET, &offset);
        instance.position = offset;
    }
    // A source must be stopped before its buffer can be changed; setting 0 also empties the queue
    // of a stream.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    voice.instance = -1;
    voice.stream.reset();
    instance.voice = -1;
}

// Gives the instance a voice if it has none, then passes on what changed since the last update.
// The instance must be sounding, so that `SoundOf` is not null.
void AudioEngine::Audible(std::uint32_t index) {
    Instance& instance = m_instances[index];
    const detail::SoundData& sound = *SoundOf(instance);
    if (instance.voice < 0) {
        // `AssignVoices` has made sure that one is free, so the search does not reach the end.
        const auto free = std::ranges::find(m_voices, -1, &Voice::instance);
        instance.voice = static_cast<int>(free - m_voices.begin());
        Begin(instance, *free, sound);
    }
    Voice& voice = m_voices[instance.voice];
    // OpenAL weakens a 3D voice by its distance itself.
    const float gain = GainOf(instance);
    if (gain != voice.gain)
        alSourcef(voice.source, AL_GAIN, voice.gain = gain);
    // Clamped above zero, because OpenAL takes no pitch of 0 or below.
    if (const float pitch = std::clamp(PitchOf(instance), 0.01f, 100.0f); pitch != voice.pitch)
        alSourcef(voice.source, AL_PITCH, voice.pitch = pitch);
    if (instance.is3D && instance.attributes.position != voice.position) {
        voice.position = instance.attributes.position;
        alSource3f(voice.source, AL_POSITION, voice.position.x, voice.position.y, -voice.position.z);
    }
    if (voice.stream)
        Refill(instance, voice, sound);
}

// Everything but distance: volume, fade, bus, event and the parameters' volume curves. Distance is
// added by OpenAL for the voice and by `Audibility` for the ranking.
float AudioEngine::GainOf(const Instance& instance) const {
    float gain = instance.volume * instance.fade * m_buses[instance.bus].gain;
    if (instance.event >= 0) {
        const BankEvent& event = *m_events[instance.event].event;
        gain *= event.volume;
        for (std::size_t i = 0; i < event.parameters.size(); ++i)
            gain *= Evaluate(event.parameters[i].volumeCurve, instance.parameters[i]);
    }
    return gain;
}

// Sets up a voice from scratch, as its source still has the settings of the instance before, and
// starts it at `instance.position`.
void AudioEngine::Begin(Instance& instance, Voice& voice, const detail::SoundData& sound) {
    // The index by pointer difference, so `instance` must be an element of `m_instances` and no
    // copy.
    voice.instance = static_cast<int>(&instance - m_instances.data());
    // Neither value can occur here, as gain is above 0 and pitch at least 0.01, so `Audible` sets
    // both anew. NaN below does the same for the position, being equal to nothing.
    voice.gain = voice.pitch = -1;
    voice.position = Vector3(NAN, NAN, NAN);
    // A 2D sound sits at the listener's own place, where distance takes nothing away. Spatialising
    // is set outright, so that stereo sounds can be placed in space as well.
    alSourcei(voice.source, AL_SOURCE_RELATIVE, instance.is3D ? AL_FALSE : AL_TRUE);
    alSourcei(voice.source, AL_SOURCE_SPATIALIZE_SOFT, instance.is3D ? AL_TRUE : AL_FALSE);
    if (!instance.is3D)
        alSource3f(voice.source, AL_POSITION, 0, 0, 0);
    alSourcef(voice.source, AL_REFERENCE_DISTANCE, instance.minDistance);
    alSourcef(voice.source, AL_MAX_DISTANCE, std::max(instance.minDistance, instance.maxDistance));
    if (sound.IsStreamed()) {
        // The source must not loop its short queue; `FillStream` loops by seeking the decoder
        // instead.
        alSourcei(voice.source, AL_LOOPING, AL_FALSE);
        voice.stream = std::make_unique<detail::SoundDecoder>(*sound.encoded);
        // Seconds to frames: 1.5 seconds at 48000 Hz is frame 72000.
        voice.stream->Seek(static_cast<std::int64_t>(instance.position * sound.frequency));
        voice.streamEnded = false;
        for (const ALuint buffer : voice.streamBuffers)
            if (!FillStream(instance, voice, sound, buffer))
                break;
    } else {
        const BankSlot* bank = instance.clip ? nullptr : &m_banks[m_events[instance.event].bank];
        // Bank sounds share one buffer among all their instances, while a clip instance has its
        // own.
        const ALuint buffer = bank ? bank->buffers[instance.sound] : instance.clipBuffer;
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice.source, AL_LOOPING, instance.loop ? AL_TRUE : AL_FALSE);
        alSourcef(voice.source, AL_SEC_OFFSET, static_cast<float>(instance.position));
    }
    alSourcePlay(voice.source);
}

// Decodes the next piece and queues it. False means that nothing was left, and then the buffer
// stays out of the queue.
bool AudioEngine::FillStream(const Instance& instance, Voice& voice, const detail::SoundData& sound, ALuint buffer) {
    // At 48000 Hz a piece is 12000 frames, so 24000 samples in stereo.
    const auto frames = static_cast<std::int64_t>(STREAM_BUFFER_SECONDS * static_cast<float>(sound.frequency));
    m_streamScratch.resize(static_cast<std::size_t>(frames * sound.channels));
    std::int64_t filled = 0;
    // A read may give less than asked. At the end of the file a loop goes back to the start and
    // fills up the same buffer, so there is no gap; otherwise the last buffer is just shorter.
    while (filled < frames) {
        const std::int64_t read = voice.stream->Read(m_streamScratch.data() + filled * sound.channels, frames - filled);
        filled += std::max<std::int64_t>(read, 0);
        if (read > 0)
            continue;
        if (!instance.loop)
            break;
        voice.stream->Seek(0);
    }
    // Only an empty read marks the end, one call after the last short buffer was queued.
    if (filled == 0) {
        voice.streamEnded = true;
        return false;
    }
    alBufferData(buffer, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, m_streamScratch.data(),
                 static_cast<ALsizei>(filled * sound.channels * sizeof(std::int16_t)), sound.frequency);
    alSourceQueueBuffers(voice.source, 1, &buffer);
    return true;
}

// Takes back the buffers that have been played and fills them with what comes next. Called once
// per update for each streamed voice.
void AudioEngine::Refill(const Instance& instance, Voice& voice, const detail::SoundData& sound) {
    ALint processed = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    // Once the stream has ended, the played buffers simply stay in the queue until `Silence`
    // empties it.
    while (processed-- > 0 && !voice.streamEnded) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.source, 1, &buffer);
        FillStream(instance, voice, sound, buffer);
    }
    // Read after the refill, so that a source that ran dry has new data queued before it is
    // started again.
    ALint state = AL_PLAYING;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    ALint queued = 0;
    alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
    // Starved between two updates: it goes on where the data does.
    if (state == AL_STOPPED && !voice.streamEnded && queued > 0)
        alSourcePlay(voice.source);
}

}  // namespace velk
