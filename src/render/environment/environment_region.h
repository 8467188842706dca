#pragma once

#include <array>
#include <optional>
#include <vector>

#include "render/environment/environment_type.h"
#include "runtime/scene/component.h"

namespace velk {
class Light;
class SceneObject;
}  // namespace velk

namespace velk::ES {

class BaseEnvironment;
class EnvironmentRegion;

/// When a show/hide item is shown.
enum class ShowCondition : int {
    Day = 1,
    Night = 2,
    Rain = 4,
    Snow = 8,
    Dust = 16,
};

/// Marks a field that an editor shows as a set of `ShowCondition` flags; it carries nothing.
struct ShowConditionEnumAttribute {};

/// A scene object shown, hidden and dimmed by the time of day and the weather.
struct ShowHideItem {
    Ref<SceneObject> _go;
    /// `ShowCondition` flags.
    int _ShowCondition = 0;
    /// The item still needs updates.
    bool fading = true;
    /// The first light on the object or its active children.
    Ref<Light> light;
    /// That light's intensity as authored: taken the first time the light is found, so that a light dimmed at night
    /// comes back to it.
    float initValue = 0;

    void Init();
};

/// The show/hide items of a region; updated once a frame after the blend while any of them is fading.
struct ShowHideController {
    EnvironmentRegion* region = nullptr;
    /// May be missing.
    std::optional<std::vector<ShowHideItem>> showHideItem;

    void Init(EnvironmentRegion& owner);
    /// Wakes every item.
    void OnEnvironmnetChg(BaseEnvironment& driver);
    void OnUpdate();
};

/// Groups the environment drivers on its own object, one per type, and a list of show/hide items. Registers itself
/// with the live environment driver while enabled.
class EnvironmentRegion final : public Component {
public:
    static constexpr int SlotCount = static_cast<int>(EnvironmentType::Count);

    /// Into the slot of its type when that is free; a second driver of a type is left out.
    void AddDriver(const Ref<BaseEnvironment>& driver);
    void RemoveDriver(const Ref<BaseEnvironment>& driver);
    /// Every driver in slot order; drivers may be removed from inside `action`.
    template <class F>
    void ForeachEnvir(F&& action) {
        for (int k = 0; k < SlotCount; ++k)
            if (const Ref<BaseEnvironment> driver = m_Drivers[k])
                action(*driver);
    }
    template <class F>
    void EnvirDo(EnvironmentType type, F&& action) {
        const auto k = static_cast<std::size_t>(type);
        if (k < m_Drivers.size())
            if (const Ref<BaseEnvironment> driver = m_Drivers[k])
                action(*driver);
    }
    const Ref<BaseEnvironment>& Driver(EnvironmentType type) const;

    /// Also wakes the show/hide items, as at construction.
    void DoInit();
    void DoDestroy();
    void DoUpdate(float deltaTime);
    /// The fade of the driver of `type`; the day-to-night value for `Day2Night`; 0 without one.
    float GetFadingFactor(EnvironmentType type) const;
    /// Whether one of the day-and-night and weather drivers is in the middle of a timed transition.
    bool IsTransitionRunning() const;
    /// The show/hide items, once a frame after the blend. (Not the component's own frame callback: the environment
    /// driver calls it, and not while paused.)
    void OnRegionUpdate() { showHideController.OnUpdate(); }

    ShowHideController showHideController;

    static void Describe(TypeBuilder<EnvironmentRegion>& type);

private:
    void OnEnable() override;
    void OnDisable() override;

    void InitDrivers();
    void ReleaseDrivers();
    void AddDriverImpl(const Ref<BaseEnvironment>& driver, int slot);
    void RemoveDriverImpl(int slot);
    void OnDriverChanged(BaseEnvironment& driver) { showHideController.OnEnvironmnetChg(driver); }

    std::array<Ref<BaseEnvironment>, SlotCount> m_Drivers;
};

}  // namespace velk::ES
