/*
 * Wraps an actor's animator in an override controller and fills in clips when a trigger first
 * needs them. Init must come first: it collects the parameter names, requests the JSON parameter
 * file and installs the override controller. SetTrigger then asks CheckLoad whether the trigger's
 * state lacks its clip; if not, the trigger goes straight to the animator, otherwise
 * OnLoadAnimation fetches the clip and OnClipOfTrigger starts the state. Load callbacks can run
 * late, so they test a weak reference to mAlive before they touch the component. OnDestroy hands
 * back the controller that Init found and gives up the clip loaders.
 */
#include "engine/entity/components/zoe_entity_template_ac.h"

#include <limits>

#include "app/support/d.h"
#include "base/errors.h"
#include "base/json/json.h"
#include "base/reflection/type_of.h"
#include "engine/core/resources/project_resource_interface.h"
#include "engine/core/zoe_root.h"
#include "engine/core/zoe_time_mgr.h"
#include "engine/entity/scene/zoe_game_scene.h"
#include "engine/entity/zoe_actor_entity.h"
#include "runtime/animation/animation_clip.h"
#include "runtime/animation/animator.h"
#include "runtime/animation/animator_override_controller.h"
#include "runtime/assets/text_asset.h"
#include "runtime/scene/scene_object.h"

namespace velk::ZoEngine::Implement {

namespace {

const Json* Member(const Json& object, std::string_view key) {
    return object.IsObject() ? object.Find(key) : nullptr;
}

std::string StringOf(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    if (!value || value->IsNull())
        return {};
    if (!value->IsString())
        throw FormatException("The parameter file's \"" + std::string(key) + "\" is not a text.");
    return value->ToString();
}

std::int32_t Int32Of(const Json& value, std::string_view key) {
    if (!value.IsNumber())
        throw FormatException("The parameter file's \"" + std::string(key) + "\" is not a number.");
    const double number = value.As<double>();
    // The range is tested first because casting a double outside the int32 range is undefined. The
    // negated form also refuses NaN, for which both comparisons are false. 7.0 passes as 7, 3.5
    // fails because its cast gives 3, and 2147483648 fails the range test.
    if (!(number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) ||
        number != static_cast<double>(static_cast<std::int32_t>(number)))
        throw FormatException("The parameter file's \"" + std::string(key) + "\" is not a 32-bit whole number.");
    return static_cast<std::int32_t>(number);
}

std::int32_t Int32Of(const Json& object, std::string_view key, std::int32_t fallback) {
    const Json* value = Member(object, key);
    return !value || value->IsNull() ? fallback : Int32Of(*value, key);
}

// Returns a reference, so the empty list for a missing or null key is a static object that
// outlives the call; the callers' loops then run zero times.
const Json::Array& ArrayOf(const Json& object, std::string_view key) {
    static const Json::Array none;
    const Json* value = Member(object, key);
    if (!value || value->IsNull())
        return none;
    if (!value->IsArray())
        throw FormatException("The parameter file's \"" + std::string(key) + "\" is not a list.");
    return value->Items();
}

void RequireObject(const Json& value, std::string_view what) {
    if (!value.IsObject())
        throw FormatException("The parameter file's " + std::string(what) + " is not an object.");
}

}  // namespace

// Strict about the kind of a value but lenient about its absence: an entry without TriggerName is
// kept with an empty list, which CheckLoad passes over.
ACDynamicParamInfos ACDynamicParamInfos::Parse(std::string_view json) {
    const Json root = Json::Parse(json);
    RequireObject(root, "top level");
    ACDynamicParamInfos infos;
    for (const Json& entry : ArrayOf(root, "ParamsInfo")) {
        RequireObject(entry, "\"ParamsInfo\" entry");
        ACParamInfo& info = infos.ParamsInfo.emplace_back();
        for (const Json& hash : ArrayOf(entry, "TriggerName"))
            info.TriggerName.push_back(Int32Of(hash, "TriggerName"));
        info.AnimationName = StringOf(entry, "AnimationName");
        info.AnimationPath = StringOf(entry, "AnimationPath");
        info.StatuName = StringOf(entry, "StatuName");
        info.LayerIndex = Int32Of(entry, "LayerIndex", 0);
        for (const Json& child : ArrayOf(entry, "ChildStatus")) {
            RequireObject(child, "\"ChildStatus\" entry");
            info.ChildStatus.push_back({StringOf(child, "AnimationName"), StringOf(child, "AnimationPath"),
                                        StringOf(child, "StatuName"), Int32Of(child, "LayerIndex", 0)});
        }
    }
    return infos;
}

void ZoEEntityTemplateAC::Init(const Ref<Animator>& animator) {
    if (!animator || !animator->Controller()) {
        mIsNull = true;
        return;
    }
    mIsNull = false;
    mAnimator = animator;
    mAnimator->keepAnimatorStateOnDisable = false;
    // Remembered before the override goes in, because OnDestroy gives this controller back to the
    // animator.
    animatorController = mAnimator->Controller();
    InitAllAnimatorParam();
    InitACParamInfo(mAnimator->GetSceneObject()->Name());
    // If the model already carries an override controller, the new one is built on that
    // controller's base, so overrides are not stacked on overrides.
    Ref<RuntimeAnimatorController> base = mAnimator->Controller();
    if (const Ref<AnimatorOverrideController> wrapped = base.As<AnimatorOverrideController>())
        base = wrapped->Base();
    mOverrideController = MakeRef<AnimatorOverrideController>(base);
    mAnimator->SetController(mOverrideController);
}

void ZoEEntityTemplateAC::InitAllAnimatorParam() {
    for (const AnimatorControllerParameter& parameter : mAnimator->Parameters())
        mAnimatorParams.insert(parameter.name);
}

void ZoEEntityTemplateAC::InitACParamInfo(const std::string& acName) {
    std::string name = acName;
    // The seven-character mark can occur more than once: "Wolf(Clone)(Clone)" becomes "Wolf", and
    // the file asked for is "Wolf.txt".
    for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;)
        name.erase(at, 7);
    name += ACPARAM_FILE_SUFFIX;
    if (!ZoERoot::HasResMgr() || !ZoERoot::ResMgr().HasAsset(name))
        return;
    // An older model's file must not arrive over this one's.
    if (mAcParamResLoader)
        std::exchange(mAcParamResLoader, nullptr)->Release(-1);
    // Shared by this call and the callback: `arrived` tells the call that the callback has already
    // run, `loader` tells the callback which request it belongs to.
    struct Pending {
        IResLoader* loader = nullptr;
        bool arrived = false;
    };
    const auto pending = std::make_shared<Pending>();
    const std::weak_ptr<bool> alive = mAlive;
    IResLoader* loader = ZoERoot::ResMgr().LoadAssetAsync(
        name, TypeOf<TextAsset>(),
        [this, alive, pending](const std::string& file, const Ref<Object>& asset) {
            pending->arrived = true;
            // Accepts the file if its request is still the current one. When the callback runs
            // inside LoadAssetAsync, both pointers are still null and so equal; after a newer
            // request they no longer match and the late file is dropped.
            if (!alive.expired() && mAcParamResLoader == pending->loader) {
                if (const Ref<TextAsset> text = asset.As<TextAsset>()) {
                    try {
                        // A malformed file throws before the assignment, so entries read earlier
                        // stay in use.
                        mParamInfos = ACDynamicParamInfos::Parse(text->Text());
                    } catch (const Exception& error) {
                        D::error("{0}: the animator parameter file is not read: {1}", file, error.Message());
                    }
                } else {
                    D::error("{0}: the animator parameter file is not a text", file);
                }
                mAcParamResLoader = nullptr;
            }
            // Null when the callback ran inside LoadAssetAsync; the calling code below then
            // releases the loader, so it is released once either way.
            if (pending->loader)
                std::exchange(pending->loader, nullptr)->Release(-1);
        },
        LoadPriority::Default);
    // The file came before the loader was known here. Storing the loader now would make a finished
    // request look like a running one, so mAcParamResLoader stays null.
    if (pending->arrived) {
        if (loader)
            loader->Release(-1);
        return;
    }
    pending->loader = mAcParamResLoader = loader;
}

bool ZoEEntityTemplateAC::CheckAnimatorParamContains(const std::string& paramName) const {
    return mAnimatorParams.contains(paramName);
}

bool ZoEEntityTemplateAC::CheckAnimator() const {
    return bool(mAnimator);
}

bool ZoEEntityTemplateAC::CheckAnimatorLayer(int layer) const {
    return mAnimator && layer >= 0 && layer < mAnimator->LayerCount();
}

// A clip counts when it is there and not empty, so an empty placeholder still leads to a load.
bool ZoEEntityTemplateAC::HasClip(const std::string& animationName) const {
    const Ref<AnimationClip> clip = mOverrideController ? mOverrideController->Get(animationName) : nullptr;
    return clip && !clip->Empty();
}

// The first entry whose hashes contain the trigger decides; later ones are not looked at.
// `acParamInfo` can be set even when nothing is returned. It points into mParamInfos and is valid
// until that is replaced or reset.
std::optional<LoadAnimationInfo> ZoEEntityTemplateAC::CheckLoad(const std::string& triggerName,
                                                                const ACParamInfo*& acParamInfo) const {
    acParamInfo = nullptr;
    if (!mParamInfos || mParamInfos->ParamsInfo.empty())
        return std::nullopt;
    const std::int32_t hash = Animator::StringToHash(triggerName);
    for (const ACParamInfo& info : mParamInfos->ParamsInfo) {
        if (info.IsEmpty() ||
            std::find(info.TriggerName.begin(), info.TriggerName.end(), hash) == info.TriggerName.end())
            continue;
        acParamInfo = &info;
        if (info.AnimationName.empty() || HasClip(info.AnimationName))
            return std::nullopt;
        return LoadAnimationInfo{info.AnimationName, info.AnimationPath, info.StatuName};
    }
    return std::nullopt;
}

std::vector<LoadAnimationInfo> ZoEEntityTemplateAC::CheckNeedLoadChild(const ACParamInfo& acParamInfo) const {
    std::vector<LoadAnimationInfo> loads;
    for (const ACChildParamInfo& child : acParamInfo.ChildStatus)
        if (!child.AnimationName.empty() && !HasClip(child.AnimationName))
            loads.push_back({child.AnimationName, child.AnimationPath, child.StatuName});
    return loads;
}

void ZoEEntityTemplateAC::SetTrigger(const std::string& paramName) {
    if (!CheckAnimator() || !CheckAnimatorParamContains(paramName) || !mOverrideController)
        return;
    const ACParamInfo* found = nullptr;
    const std::optional<LoadAnimationInfo> load = CheckLoad(paramName, found);
    if (!load) {
        CheckSkip();
        mAnimator->SetTrigger(paramName);
        return;
    }
    // Stored before the load is requested, because the callback may run at once and reads it.
    // Setting the same trigger again overwrites the time.
    mTriggerEnterTime.insert_or_assign(paramName, ZoETimeMgr::GameTime());
    // A copy, because `found` points into mParamInfos, which a newly arrived parameter file can
    // replace while the clip loads.
    const ACParamInfo entry = *found;
    // Children get no finish callback: their clips go into the override controller, but no state
    // is started for them.
    for (const LoadAnimationInfo& child : CheckNeedLoadChild(entry))
        OnLoadAnimation(child.AnimaName, child.AnimaPath, {}, {});
    const std::weak_ptr<bool> alive = mAlive;
    OnLoadAnimation(entry.AnimationName, entry.AnimationPath, entry.StatuName,
                    [this, alive, paramName, entry](const Ref<AnimationClip>& clip) {
                        if (!alive.expired())
                            OnClipOfTrigger(paramName, entry, clip);
                    });
}

void ZoEEntityTemplateAC::OnClipOfTrigger(const std::string& paramName, const ACParamInfo& entry,
                                          const Ref<AnimationClip>& clip) {
    if (!CheckAnimator())
        return;
    // A looping clip is started through the ordinary trigger. Other clips are played directly from
    // a normalised time, so a slow load does not push back their end.
    if (clip->IsLooping()) {
        CheckSkip();
        mAnimator->SetTrigger(paramName);
        return;
    }
    // Caught up by the time the load took; a clip without length (a pose) plays from its start.
    float t = 0;
    const float* entered = mTriggerEnterTime.TryGet(paramName);
    // Normalised time counts in clip lengths: a trigger set at 10.0 s whose 2 s clip arrives at
    // 10.5 s starts at 0.25.
    if (entered && *entered > 0 && clip->Length() > 0)
        t = (ZoETimeMgr::GameTime() - *entered) / clip->Length();
    // This reads the parameter data as it is now. If no entries are left there, the copied entry's
    // state is played on layer 0.
    if (const auto states = GetAllStatusName(paramName)) {
        for (const auto& [layer, state] : *states)
            mAnimator->Play(state, layer, t);
    } else {
        mAnimator->Play(entry.StatuName, 0, t);
    }
}

void ZoEEntityTemplateAC::OnLoadAnimation(const std::string& animaName, const std::string& animaPath,
                                          const std::string& /*statusName*/, OnLoadFinish onLoadFinish) {
    const std::weak_ptr<bool> alive = mAlive;
    IResLoader* loader = ZoERoot::ResMgr().LoadAssetAsync(
        animaPath, TypeOf<AnimationClip>(),
        [this, alive, animaName, onLoadFinish](const std::string& /*name*/, const Ref<Object>& asset) {
            const Ref<AnimationClip> clip = asset.As<AnimationClip>();
            // OnDestroy clears mOverrideController, so a clip that arrives between OnDestroy and
            // the destructor is dropped here.
            if (alive.expired() || !clip || !mOverrideController)
                return;
            // Installed before onLoadFinish, which starts the state that plays this clip.
            mOverrideController->Set(animaName, clip);
            if (onLoadFinish)
                onLoadFinish(clip);
        },
        LoadPriority::Default);
    if (loader)
        mAnimResLoader.push_back(loader);
}

std::optional<std::map<int, std::string>> ZoEEntityTemplateAC::GetAllStatusName(const std::string& triggerName) const {
    if (!mParamInfos || mParamInfos->ParamsInfo.empty())
        return std::nullopt;
    const std::int32_t hash = Animator::StringToHash(triggerName);
    // With the entries (layer 0, "Slash"), (layer 1, "SlashUp") and (layer 0, "Stab") for one
    // trigger, the result is {0: "Slash", 1: "SlashUp"}. A trigger that no entry names gives an
    // empty map, not nullopt.
    std::map<int, std::string> states;
    for (const ACParamInfo& info : mParamInfos->ParamsInfo)
        if (std::find(info.TriggerName.begin(), info.TriggerName.end(), hash) != info.TriggerName.end())
            states.try_emplace(info.LayerIndex, info.StatuName);
    return states;
}

void ZoEEntityTemplateAC::CheckSkip() {
    if (!CheckAnimator())
        return;
    bool switched = false;
    for (int layer = 0; layer < 3; ++layer)
        if (CheckAnimatorLayer(layer) && mAnimator->IsInTransition(layer)) {
            // A cross-fade of length 0 to the state the layer is heading for ends its transition
            // at once.
            mAnimator->CrossFade(mAnimator->GetNextAnimatorStateInfo(layer).fullPathHash, 0, layer);
            switched = true;
        }
    // Evaluates with no time passing, so that the jumps take effect before the caller sets its
    // trigger. One call covers the layers changed above.
    if (switched)
        mAnimator->Update(0);
}

void ZoEEntityTemplateAC::ResetTrigger(const std::string& triggerName) {
    if (CheckAnimator() && CheckAnimatorParamContains(triggerName))
        mAnimator->ResetTrigger(triggerName);
}

void ZoEEntityTemplateAC::EvaluateZero() {
    if (CheckAnimator())
        mAnimator->Update(0);
}

// Like the other parameter setters, it drops a call for a name the controller lacks, so callers
// need not know which parameters a model has.
void ZoEEntityTemplateAC::SetFloat(const std::string& paramName, float value) {
    if (CheckAnimator() && CheckAnimatorParamContains(paramName))
        mAnimator->SetFloat(paramName, value);
}

void ZoEEntityTemplateAC::SetInteger(const std::string& paramName, int value) {
    if (CheckAnimator() && CheckAnimatorParamContains(paramName))
        mAnimator->SetInteger(paramName, value);
}

void ZoEEntityTemplateAC::SetBool(const std::string& paramName, bool value) {
    if (CheckAnimator() && CheckAnimatorParamContains(paramName))
        mAnimator->SetBool(paramName, value);
}

void ZoEEntityTemplateAC::SetLayerWeight(int layerIndex, float value) {
    if (CheckAnimatorLayer(layerIndex))
        mAnimator->SetLayerWeight(layerIndex, value);
}

float ZoEEntityTemplateAC::GetLayerWeight(int layerIndex) const {
    return CheckAnimatorLayer(layerIndex) ? mAnimator->GetLayerWeight(layerIndex) : 0;
}

void ZoEEntityTemplateAC::SetSpeed(float speed) {
    if (CheckAnimator())
        mAnimator->speed = speed;
}

void ZoEEntityTemplateAC::DoPlay(std::int32_t nameHase, float normalizedTransitionDuration, int layer) {
    if (CheckAnimatorLayer(layer))
        mAnimator->Play(nameHase, layer, normalizedTransitionDuration);
}

// Copies the actor's time scale to the animator, replacing a speed set earlier through SetSpeed.
void ZoEEntityTemplateAC::OnTimeScaleChanged() {
    ZoEEntityComponent::OnTimeScaleChanged();
    if (ZoEActorEntity* actor = Actor(); actor && CheckAnimator())
        SetSpeed(actor->TimeScale());
}

void ZoEEntityTemplateAC::OnDestroy() {
    ZoEEntityComponent::OnDestroy();
    mIsNull = true;
    ZoEActorEntity* actor = Actor();
    const std::shared_ptr<ZoEGameScene> scene = actor ? actor->Scene() : nullptr;
    const bool hero = actor && actor->ActorType() == EActorType::HERO;
    // A hero's clip loaders are passed to the scene instead of being released; without a scene
    // they are released here like any other actor's. The exchange empties the list first, so no
    // loader is handed over twice.
    for (IResLoader* loader : std::exchange(mAnimResLoader, {})) {
        if (hero && scene)
            scene->AddHeroAnimLoader(loader);
        else
            loader->Release(-1);
    }
    mParamInfos.reset();
    if (CheckAnimator())
        mAnimator->SetController(std::exchange(animatorController, nullptr));
    animatorController = nullptr;
    mOverrideController = nullptr;
    mAnimatorParams.clear();
}

}  // namespace velk::ZoEngine::Implement
