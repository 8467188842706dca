/*
 * Plays the valley's opening flight by itself until it has been seen to its end, and again on
 * request, with all its state in one file-wide record. Play loads the prefab and OnLoaded starts
 * its director; a normal stop, a skip, leaving, Stop and a failed load all finish through End. The
 * held loader doubles as the playing flag, so it is set from the request until End.
 */
#include "logic/cutscene.h"

#include <utility>

#include "app/support/d.h"
#include "base/reflection/type_of.h"
#include "engine/core/zoe_root.h"
#include "logic/valley.h"
#include "runtime/scene/scene_object.h"
#include "runtime/sequencer/director.h"
#include "runtime/system/preferences.h"

namespace sample {
namespace {

using namespace velk;

struct State {
    bool listening = false;
    ZoEngine::IResLoader* loader = nullptr;
    Action<> onEnd;
};

State state;

// Each field is emptied before it is used, so onEnd already finds nothing playing and may call
// Play again. Only OnStopped passes true: a flight that is skipped halfway is not marked as seen
// and plays again at the next entry.
void End(bool seen) {
    if (ZoEngine::IResLoader* loader = std::exchange(state.loader, nullptr))
        loader->Release(0);
    if (seen && !Preferences::Global().GetInt(Cutscene::SEEN)) {
        Preferences::Global().SetInt(Cutscene::SEEN, 1);
        Preferences::SaveGlobal();
    }
    if (Action<> onEnd = std::exchange(state.onEnd, {}))
        onEnd();
}

void OnStopped(const Ref<Director>& /*director*/) {
    D::log("The valley's cut-scene has ended.");
    End(true);
}

void OnLoaded(const std::string& /*name*/, const Ref<Object>& asset) {
    const Ref<SceneObject> root = asset.As<SceneObject>();
    const Ref<Director> director = root ? root->GetComponent<Director>() : Ref<Director>();
    if (!director) {
        D::error("The valley's cut-scene did not load.");
        return End(false);
    }
    director->stopped += &OnStopped;
    root->SetActive(true);
    director->Play();
}

void OnEntered() {
    if (!Preferences::Global().GetInt(Cutscene::SEEN))
        Cutscene::Play();
}

void OnLeaving() {
    End(false);
}

}  // namespace

void Cutscene::Start() {
    if (std::exchange(state.listening, true))
        return;
    Valley::OnEntered += &OnEntered;
    Valley::OnLeaving += &OnLeaving;
}

void Cutscene::Stop() {
    if (!std::exchange(state.listening, false))
        return;
    Valley::OnEntered -= &OnEntered;
    Valley::OnLeaving -= &OnLeaving;
    End(false);
}

bool Cutscene::Play(Action<> onEnd) {
    if (state.loader || !Valley::IsEntered())
        return false;
    // A refused call returns before this, so the playback under way keeps its own onEnd.
    state.onEnd = std::move(onEnd);
    state.loader = ZoEngine::ZoERoot::ResMgr().LoadAssetAsync(PREFAB, TypeOf<SceneObject>(), &OnLoaded,
                                                              ZoEngine::LoadPriority::Prior);
    return true;
}

bool Cutscene::IsPlaying() {
    return state.loader != nullptr;
}

void Cutscene::Skip() {
    End(false);
}

}  // namespace sample
