#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/containers/ordered_map.h"
#include "engine/entity/components/zoe_entity_component.h"
#include "runtime/scene/ref.h"

namespace velk {
class Animator;
class AnimationClip;
class AnimatorOverrideController;
class RuntimeAnimatorController;
}  // namespace velk

namespace velk::ZoEngine {
class IResLoader;
}

namespace velk::ZoEngine::Implement {

/// A further state whose clip loads together with its entry's.
struct ACChildParamInfo {
    std::string AnimationName;
    std::string AnimationPath;
    std::string StatuName;
    std::int32_t LayerIndex = 0;
};

/// One state that needs a clip of the model's own: the triggers (by name hash) that lead to it, the placeholder
/// clip that the loaded one replaces, and where that clip is.
struct ACParamInfo {
    std::vector<std::int32_t> TriggerName;
    std::string AnimationName;
    std::string AnimationPath;
    std::string StatuName;
    std::int32_t LayerIndex = 0;
    std::vector<ACChildParamInfo> ChildStatus;

    /// The same state: layer and state name.
    bool Equals(const ACParamInfo& other) const {
        return LayerIndex == other.LayerIndex && StatuName == other.StatuName;
    }
    bool IsEmpty() const { return TriggerName.empty(); }
};

/// A model's animator parameter file: a JSON object with the list "ParamsInfo". Missing keys read as empty.
struct ACDynamicParamInfos {
    std::vector<ACParamInfo> ParamsInfo;

    /// Throws `FormatException` for text that is not such a file (a value of the wrong kind, a number out of range).
    static ACDynamicParamInfos Parse(std::string_view json);
};

/// One clip to load.
struct LoadAnimationInfo {
    std::string AnimaName;
    std::string AnimaPath;
    std::string StatusName;
};

/// The actor's animator front. At each load it wraps the model's controller in an override controller of its own
/// and reads the model's parameter file "<model>.txt"; the first time a trigger is set whose state needs a clip the
/// model has not loaded, it loads that clip (and the clips of the states that follow it), installs it and starts the
/// state caught up by the time the load took. All of the actor's animator parameters pass through it.
class ZoEEntityTemplateAC : public ZoEEntityComponent {
public:
    static constexpr const char* ACPARAM_FILE_SUFFIX = ".txt";

    using OnLoadFinish = std::function<void(const Ref<AnimationClip>&)>;

    /// No usable animator.
    bool IsNull() const { return mIsNull; }
    void Init(const Ref<Animator>& animator);
    void InitAllAnimatorParam();
    /// Requests "<acName without (Clone)>.txt" when the resources have it; the model keeps the last file otherwise.
    void InitACParamInfo(const std::string& acName);
    bool CheckAnimatorParamContains(const std::string& paramName) const;
    bool CheckAnimator() const;
    bool CheckAnimatorLayer(int layer) const;
    void SetTrigger(const std::string& paramName);
    void ResetTrigger(const std::string& triggerName);
    /// One evaluation of the animator with no time passing. (Not the per-frame `Update`, whose name it would share.)
    void EvaluateZero();
    void SetFloat(const std::string& paramName, float value);
    void SetInteger(const std::string& paramName, int value);
    void SetBool(const std::string& paramName, bool value);
    void SetLayerWeight(int layerIndex, float value);
    /// 0 for a layer that the animator lacks.
    float GetLayerWeight(int layerIndex) const;
    void SetSpeed(float speed);
    /// Plays the state with that name hash on `layer` from the normalised time given.
    void DoPlay(std::int32_t nameHase, float normalizedTransitionDuration, int layer);
    /// Completes the transitions running on layers 0 to 2, so that a new trigger never starts from inside one.
    void CheckSkip();
    /// The clip that the trigger's state still needs, and its entry; none when nothing is to load.
    std::optional<LoadAnimationInfo> CheckLoad(const std::string& triggerName, const ACParamInfo*& acParamInfo) const;
    std::vector<LoadAnimationInfo> CheckNeedLoadChild(const ACParamInfo& acParamInfo) const;
    void OnLoadAnimation(const std::string& animaName, const std::string& animaPath, const std::string& statusName,
                         OnLoadFinish onLoadFinish);
    /// Layer index to state name for every entry that the trigger leads to (the first state met per layer); none
    /// without a file or entries.
    std::optional<std::map<int, std::string>> GetAllStatusName(const std::string& triggerName) const;

    void OnTimeScaleChanged() override;
    void OnDestroy() override;

    const Ref<Animator>& GetAnimator() const { return mAnimator; }
    const Ref<AnimatorOverrideController>& OverrideController() const { return mOverrideController; }
    const std::optional<ACDynamicParamInfos>& ParamInfos() const { return mParamInfos; }

private:
    bool HasClip(const std::string& animationName) const;
    void OnClipOfTrigger(const std::string& paramName, const ACParamInfo& entry, const Ref<AnimationClip>& clip);

    Ref<AnimatorOverrideController> mOverrideController;
    Ref<Animator> mAnimator;
    std::optional<ACDynamicParamInfos> mParamInfos;
    IResLoader* mAcParamResLoader = nullptr;
    std::vector<IResLoader*> mAnimResLoader;
    OrderedMap<std::string, float> mTriggerEnterTime;
    std::set<std::string, std::less<>> mAnimatorParams;
    bool mIsNull = true;
    Ref<RuntimeAnimatorController> animatorController;
    /// Arrivals after the component is gone find it expired.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace velk::ZoEngine::Implement
