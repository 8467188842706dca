#include "logic/valley.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/events/ui.h"
#include "app/support/d.h"
#include "app/support/reference_pool.h"
#include "app/time/timer_mod.h"
#include "base/text/format.h"
#include "base/text/strings.h"
#include "engine/core/zoe_root.h"
#include "engine/entity/scene/i_zoe_game_scene.h"
#include "render/actor/effects/effect_mgr_base.h"
#include "runtime/audio/audio_system.h"
#include "runtime/scene/scene.h"

namespace sample {
namespace {

using namespace velk;
using ZoEngine::IZoEGameScene;
using ZoEngine::ZoERoot;

enum class Stage { Outside, Entering, Entered, Leaving };

/// The window that the valley is entered from and that shows again when it is left.
constexpr const char* LOBBY = "Lobby";

/// How long the resources may take to give back what the valley held: an asset goes 3 s after its last user and its
/// bundle 1 s after that.
constexpr float SECONDS_TO_GIVE_BACK = 8;
constexpr float SECONDS_BETWEEN_CHECKS = 0.25f;

std::string NameOf(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? name.get() : type.name();
}

/// What the valley may take and must give back, counted the same way before it is entered and after it is left.
struct Holdings {
    /// Pooled objects in use, by class: loaders, pool entries, assets, bundles, callbacks...
    std::vector<ReferencePoolInfo> pooled;
    int effects = 0;
    int soundInstances = 0;

    static Holdings Now() {
        Holdings now{ReferencePool::GetAllReferencePoolInfos()};
        if (const Quarv::EffectMgrBase* effects = Quarv::EffectMgrBase::Instance())
            for (Quarv::EffectEnumerator walk = effects->GetEffectEnumerator(); walk.MoveNext();)
                ++now.effects;
        now.soundInstances = AudioSystem::Instance().LiveInstanceCount();
        return now;
    }

    /// What is held now beyond `before`, one line each; empty when nothing is.
    std::vector<std::string> Beyond(const Holdings& before) const {
        std::vector<std::string> left;
        for (const ReferencePoolInfo& info : pooled) {
            int was = 0;
            for (const ReferencePoolInfo& old : before.pooled)
                if (*old.Type == *info.Type)
                    was = old.UsingReferenceCount;
            if (info.UsingReferenceCount > was)
                left.push_back(Format("{0} of {1}", info.UsingReferenceCount - was, NameOf(*info.Type)));
        }
        if (effects > before.effects)
            left.push_back(Format("{0} effects", effects - before.effects));
        if (soundInstances > before.soundInstances)
            left.push_back(Format("{0} sound instances", soundInstances - before.soundInstances));
        return left;
    }
};

struct State {
    Stage stage = Stage::Outside;
    Holdings before;
    float waited = 0;
};

State state;

IZoEGameScene& GameScene() {
    return Require(ZoERoot::Scene().get(), "The game scene");
}

void CheckGivenBack();

void OnEnterScene() {
    if (state.stage == Stage::Entering) {
        state.stage = Stage::Entered;
        D::log("The valley is entered.");
        Valley::OnEntered.SafeInvoke();
    } else if (state.stage == Stage::Leaving) {
        // The empty scene: what the valley held goes over the next seconds, while the lobby takes back what it held
        // before the valley was entered, so that the two are counted alike.
        Events::UI::OnShowUI.SafeInvoke(LOBBY, nullptr);
        state.waited = 0;
        TimerMod::SetTimeout(CheckGivenBack, SECONDS_BETWEEN_CHECKS, true, false);
    }
}

void Hook(bool on) {
    IZoEGameScene& scene = GameScene();
    Action<> enter = scene.GetOnEnterScene();
    if (on)
        enter += &OnEnterScene;
    else
        enter -= &OnEnterScene;
    scene.SetOnEnterScene(enter);
}

void Finish(bool clean) {
    TimerMod::RemoveTimeaction(CheckGivenBack);
    Hook(false);
    state.stage = Stage::Outside;
    Valley::OnLeft.SafeInvoke(clean);
}

void CheckGivenBack() {
    Holdings now = Holdings::Now();
    // The timer that runs this check is in use while it runs, and is no part of what the valley held.
    for (ReferencePoolInfo& info : now.pooled)
        if (*info.Type == typeid(TimerNormal))
            --info.UsingReferenceCount;
    const std::vector<std::string> left = now.Beyond(state.before);
    if (left.empty()) {
        D::log("The valley is left, and nothing that it held is left behind.");
        return Finish(true);
    }
    state.waited += SECONDS_BETWEEN_CHECKS;
    if (state.waited < SECONDS_TO_GIVE_BACK)
        return;
    D::error("The valley is left, but these are left behind: {0}", Join(left, ", "));
    Finish(false);
}

}  // namespace

void Valley::Enter() {
    if (state.stage != Stage::Outside)
        return;
    // Counted while the lobby is shown, as it is again once the valley is left: what it lets go of at once when it
    // is hidden (its video's sound) would otherwise count as left behind.
    state.before = Holdings::Now();
    Events::UI::OnHideUI.SafeInvoke(LOBBY);
    state.stage = Stage::Entering;
    Hook(true);
    GameScene().LoadSceneImmediately(ValleyContent::SCENE, ValleyContent::NAVIGATION, "", true);
}

void Valley::Leave() {
    if (state.stage != Stage::Entered)
        return;
    OnLeaving.SafeInvoke();
    state.stage = Stage::Leaving;
    GameScene().LoadSceneImmediately(ZoERoot::EmptySceneName, "", "", true);
}

void Valley::Stop() {
    TimerMod::RemoveTimeaction(CheckGivenBack);
    if (state.stage != Stage::Outside && ZoERoot::Scene())
        Hook(false);
    state = {};
}

bool Valley::IsEntered() {
    return state.stage == Stage::Entered;
}

Ref<Scene> Valley::GetScene() {
    return IsEntered() ? Scene::Find(ValleyContent::SCENE_NAME) : Ref<Scene>();
}

}  // namespace sample
