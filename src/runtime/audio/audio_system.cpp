/*
 * Forwards the public audio calls to one `AudioEngine` held behind `Impl`, turning the engine's
 * ids into handles on the way out. `Initialize` also hooks the system into the frame loop, which
 * from then on calls `Update` in the camera stage and `Release` at shutdown. The object itself is
 * made on first use, so calls made before `Initialize` still reach an engine.
 */
#include "runtime/audio/audio_system.h"

#include "base/immortal.h"
#include "base/io/file.h"
#include "runtime/audio/audio_device.h"
#include "runtime/audio/audio_engine.h"
#include "runtime/scene/frame_loop.h"

namespace velk {
namespace {

// A plain function that looks the system up when it runs, so the subscription holds no pointer to
// it.
void UpdateInFrame() {
    AudioSystem::Instance().Update();
}

void ReleaseAtShutdown() {
    AudioSystem::Instance().Release();
}

}  // namespace

// Keeps the engine out of the public header. `audio_engine.h` includes `audio_system.h`, so
// holding the engine there by value would make the two include each other.
struct AudioSystem::Impl {
    AudioEngine engine;
};

std::string_view AudioResultText(AudioResult result) {
    switch (result) {
        case AudioResult::OK: return "OK";
        case AudioResult::ALREADY_LOADED: return "The bank is loaded already.";
        case AudioResult::ERR_FILE_NOT_FOUND: return "The file isn't there.";
        case AudioResult::ERR_FORMAT: return "The bank or one of its sounds is damaged.";
        case AudioResult::ERR_INVALID_HANDLE: return "The handle is invalid.";
        case AudioResult::ERR_NOT_INITIALIZED: return "The audio system is not initialised.";
        case AudioResult::ERR_EVENT_NOT_FOUND: return "There is no such event or bank.";
        case AudioResult::ERR_PARAMETER_NOT_FOUND: return "There is no such parameter.";
    }
    // Reached only by a value outside the enumeration. The switch has no `default`, so a compiler
    // can warn when a new result has no text.
    return "An unknown result.";
}

AudioEngine& AudioSystemAccess::Engine() {
    return AudioSystem::Instance().m_impl->engine;
}

AudioSystem::AudioSystem() : m_impl(std::make_unique<Impl>()) {}

// Has to stand after the definition of `Impl`, which the `unique_ptr` needs in full to delete it.
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Instance() {
    // The output is closed at shutdown; what is left must not run after OpenAL's own statics are gone.
    static Immortal<AudioSystem> system;
    return *system;
}

AudioResult AudioSystem::Initialize(const AudioSettings& settings) {
    const AudioResult result = m_impl->engine.Initialize(settings);
    FrameLoop::Subscribe(FrameStage::Cameras, UpdateInFrame);
    FrameLoop::Subscribe(FrameStage::Shutdown, ReleaseAtShutdown);
    return result;
}

bool AudioSystem::IsValid() const {
    return m_impl->engine.IsValid();
}

void AudioSystem::Release() {
    m_impl->engine.Release();
}

const AudioSettings& AudioSystem::Settings() const {
    return m_impl->engine.Settings();
}

bool AudioSystem::HasOutput() const {
    return m_impl->engine.Device().IsOpen();
}

void AudioSystem::Update() {
    m_impl->engine.Update();
}

AudioResult AudioSystem::LoadBankFile(const std::string& path, LoadBankFlags flags, Bank* bank) {
    return m_impl->engine.LoadBank(path, nullptr, flags, bank);
}

AudioResult AudioSystem::LoadBankMemory(Bytes bytes, LoadBankFlags flags, Bank* bank) {
    // The bytes move into shared, read-only storage, so a `NONBLOCKING` load can go on reading
    // them after this call has returned.
    return m_impl->engine.LoadBank({}, std::make_shared<const Bytes>(std::move(bytes)), flags, bank);
}

AudioResult AudioSystem::GetBank(std::string_view nameOrPath, Bank* bank) const {
    detail::AudioId id;
    const AudioResult result = m_impl->engine.FindBank(nameOrPath, &id);
    // Written on failure too, so whatever handle the caller had in `*bank` is replaced. Null is
    // allowed for a caller that only wants the result.
    if (bank)
        *bank = AudioSystemAccess::MakeBank(id);
    return result;
}

std::vector<Bank> AudioSystem::GetBankList() const {
    return m_impl->engine.Banks();
}

AudioResult AudioSystem::UnloadAll() {
    if (!IsValid())
        return AudioResult::ERR_NOT_INITIALIZED;
    // Walks a list of handles made beforehand, so unloading can change the engine's tables without
    // disturbing the loop.
    for (const Bank& bank : GetBankList())
        m_impl->engine.UnloadBank(AudioSystemAccess::Id(bank));
    return AudioResult::OK;
}

AudioResult AudioSystem::FlushLoads() {
    return m_impl->engine.FlushLoads();
}

EventDescription AudioSystem::GetEvent(std::string_view path) const {
    return AudioSystemAccess::MakeEvent(m_impl->engine.FindEvent(path));
}

EventInstance AudioSystem::CreateInstance(std::string_view path) const {
    return GetEvent(path).CreateInstance();
}

Bus AudioSystem::GetBus(std::string_view path) {
    return AudioSystemAccess::MakeBus(m_impl->engine.GetBus(path));
}

void AudioSystem::SetMasterVolume(float volume) {
    GetBus("bus:/").SetVolume(volume);
}

float AudioSystem::MasterVolume() const {
    // `GetBus` may add a bus and so isn't const; the cast lets this getter use the same lookup.
    return const_cast<AudioSystem*>(this)->GetBus("bus:/").GetVolume();
}

void AudioSystem::SetListenerAttributes(const Attributes3D& attributes) {
    m_impl->engine.listener = attributes;
}

Attributes3D AudioSystem::ListenerAttributes() const {
    return m_impl->engine.listener;
}

void AudioSystem::Render(std::span<float> interleaved) {
    m_impl->engine.Device().Render(interleaved);
}

int AudioSystem::SampleRate() const {
    // With no open device it answers the rate asked for in the settings, 48000 unless changed, so
    // callers still have a rate to reckon with.
    return m_impl->engine.Device().IsOpen() ? m_impl->engine.Device().SampleRate() : Settings().sampleRate;
}

int AudioSystem::RealVoiceCount() const {
    return m_impl->engine.RealVoiceCount();
}

int AudioSystem::LiveInstanceCount() const {
    return m_impl->engine.LiveInstanceCount();
}

}  // namespace velk
