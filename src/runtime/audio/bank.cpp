/*
 * Answers each call on a `Bank` by looking its id up in the engine again, so copies of a handle
 * all see the same state. Queries read the engine's view of the bank, and loading or unloading
 * passes the id straight on.
 */
#include "runtime/audio/bank.h"

#include "runtime/audio/audio_engine.h"

namespace velk {
namespace {

// The pointer leads into the engine, so it is used within one call and never stored in the handle.
const AudioEngine::BankView* View(detail::AudioId id) {
    return AudioSystemAccess::Engine().GetBank(id);
}

}  // namespace

bool Bank::IsValid() const {
    return View(m_id) != nullptr;
}

std::string Bank::Name() const {
    const auto* view = View(m_id);
    return view ? *view->name : std::string();
}

std::string Bank::Path() const {
    return IsValid() ? "bank:/" + Name() : std::string();
}

LoadingState Bank::GetLoadingState() const {
    const auto* view = View(m_id);
    // A handle that names nothing reads `UNLOADED`, never `ERROR`, so the two outcomes can be told
    // apart.
    return view ? view->state : LoadingState::UNLOADED;
}

AudioResult Bank::LoadSampleData() {
    return AudioSystemAccess::Engine().LoadSamples(m_id);
}

AudioResult Bank::UnloadSampleData() {
    return AudioSystemAccess::Engine().UnloadSamples(m_id);
}

LoadingState Bank::GetSampleLoadingState() const {
    const auto* view = View(m_id);
    return view ? view->sampleState : LoadingState::UNLOADED;
}

AudioResult Bank::Unload() {
    return AudioSystemAccess::Engine().UnloadBank(m_id);
}

std::vector<EventDescription> Bank::GetEventList() const {
    std::vector<EventDescription> events;
    // An invalid handle gives an empty list.
    if (const auto* view = View(m_id))
        for (const std::uint32_t index : view->events)
            events.push_back(AudioSystemAccess::MakeEvent(AudioSystemAccess::Engine().EventId(index)));
    return events;
}

}  // namespace velk
