/*
 * Works out how strongly each show/hide item should appear from the time of day and the weather,
 * and keeps one environment driver per type in numbered slots. Enabling collects the drivers found
 * on the same object, subscribes to their change and disable events and then joins the live
 * environment driver. Those events wake the items by setting `fading`. OnUpdate then reads the
 * drivers' fade factors each frame until an item has settled.
 */
#include "render/environment/environment_region.h"

#include <algorithm>
#include <limits>

#include "app/support/safe_slots.h"
#include "base/reflection/describe.h"
#include "render/environment/base_environment.h"
#include "render/environment/environment_driver.h"
#include "runtime/graphics/components/light.h"
#include "runtime/scene/scene_object.h"

namespace velk::ES {

VELK_REGISTER_TYPE(EnvironmentRegion, "ES.EnvironmentRegion").Base<Component>();

void EnvironmentRegion::Describe(TypeBuilder<EnvironmentRegion>&) {}

namespace {

bool Has(int conditions, ShowCondition flag) {
    return (conditions & static_cast<int>(flag)) != 0;
}

}  // namespace

void ShowHideItem::Init() {
    if (!_go)
        return;
    const Ref<Light> found = _go->GetComponentInChildren<Light>();
    // Without a light, the fields keep what an earlier call stored.
    if (!found)
        return;
    // Only a light met for the first time is taken as authored: at night it runs dimmed.
    if (found != light)
        initValue = found->intensity;
    // Stored after the comparison above, which needs the light of the previous call.
    light = found;
}

void ShowHideController::Init(EnvironmentRegion& owner) {
    region = &owner;
    if (showHideItem)
        for (ShowHideItem& item : *showHideItem)
            item.Init();
}

void ShowHideController::OnEnvironmnetChg(BaseEnvironment&) {
    if (showHideItem)
        for (ShowHideItem& item : *showHideItem)
            item.fading = true;
}

// An item's strength is the lower of a time-of-day factor and a weather factor. A Day item at n =
// 0.25 has a = 0.75; rain faded in to 0.5 gives b = 0.5, so v = 0.5 and a light authored at 2 runs
// at 1.
void ShowHideController::OnUpdate() {
    if (!showHideItem || !region)
        return;
    // A slow transition moves an item by less than the margin below in a frame; it goes on until the transition ends.
    const bool transition = region->IsTransitionRunning();
    for (std::size_t i = 0; i < showHideItem->size(); ++i) {
        ShowHideItem& item = (*showHideItem)[i];
        if (!item.fading)
            continue;
        const int c = item._ShowCondition;
        const float n = region->GetFadingFactor(EnvironmentType::Day2Night);
        float a = 0;
        // With both flags the stronger side counts, so at n = 0.5 the item is at half strength.
        // With neither, a stays 0 and the item is hidden whatever the weather.
        if (Has(c, ShowCondition::Day)) {
            a = std::max(0.0f, 1 - n);
            if (Has(c, ShowCondition::Night))
                a = std::max(a, n);
        } else if (Has(c, ShowCondition::Night)) {
            a = std::max(0.0f, n);
        }
        // A weather flag only spares the item from being faded out by that weather; it does not
        // make the item wait for it. Day with Rain also shows on a dry day, while Day alone is
        // gone once rain has fully faded in.
        float b = 1;
        if (!Has(c, ShowCondition::Rain))
            b = std::min(b, 1 - region->GetFadingFactor(EnvironmentType::Rain));
        if (!Has(c, ShowCondition::Snow))
            b = std::min(b, 1 - region->GetFadingFactor(EnvironmentType::Snow));
        if (!Has(c, ShowCondition::Dust))
            b = std::min(b, 1 - region->GetFadingFactor(EnvironmentType::Dust));
        const float v = std::min(a, b);
        // The limit is the smallest positive float, so this catches zero and below; however faint,
        // a positive strength keeps the object active.
        if (v < std::numeric_limits<float>::denorm_min()) {
            if (item._go)
                item._go->SetActive(false);
            // While a transition runs, a hidden item stays awake, since its factor may still rise
            // from 0.
            if (!transition)
                item.fading = false;
            continue;
        }
        if (item.light)
            item.light->intensity = v * item.initValue;
        if (item._go)
            item._go->SetActive(true);
        // An item that rests between the two limits, such as Day with Night at n = 0.5, never
        // settles and is recomputed on each update.
        if (v > 0.999f && !transition)
            item.fading = false;
    }
}

void EnvironmentRegion::AddDriver(const Ref<BaseEnvironment>& driver) {
    if (!driver)
        return;
    const auto k = static_cast<int>(driver->GetEnvironmentType());
    // The range check comes first because the slot is an array index. The driver already in a slot
    // keeps it.
    if (k >= 0 && k < SlotCount && !m_Drivers[k])
        AddDriverImpl(driver, k);
}

void EnvironmentRegion::RemoveDriver(const Ref<BaseEnvironment>& driver) {
    if (!driver)
        return;
    const auto k = static_cast<int>(driver->GetEnvironmentType());
    // Comparing the driver itself keeps a duplicate that never got the slot from evicting the one
    // that holds it.
    if (k >= 0 && k < SlotCount && m_Drivers[k] == driver)
        RemoveDriverImpl(k);
}

// Both events lead to the same handler, so the items wake when a driver changes and when it is
// disabled. Each subscription made here has its counterpart in RemoveDriverImpl.
void EnvironmentRegion::AddDriverImpl(const Ref<BaseEnvironment>& driver, int slot) {
    driver->onEnvironmentChg += {this, &EnvironmentRegion::OnDriverChanged};
    driver->onEnvironmentDisabled += {this, &EnvironmentRegion::OnDriverChanged};
    m_Drivers[slot] = driver;
}

void EnvironmentRegion::RemoveDriverImpl(int slot) {
    // The slot is emptied first while the local reference holds the driver for unsubscribing. An
    // empty slot is a no-op, which lets ReleaseDrivers walk over them all.
    if (const Ref<BaseEnvironment> driver = std::exchange(m_Drivers[slot], {})) {
        driver->onEnvironmentChg -= {this, &EnvironmentRegion::OnDriverChanged};
        driver->onEnvironmentDisabled -= {this, &EnvironmentRegion::OnDriverChanged};
    }
}

const Ref<BaseEnvironment>& EnvironmentRegion::Driver(EnvironmentType type) const {
    // A shared empty reference, so that a type outside the slots can still be answered by
    // reference.
    static const Ref<BaseEnvironment> none;
    const auto k = static_cast<int>(type);
    return k >= 0 && k < SlotCount ? m_Drivers[k] : none;
}

void EnvironmentRegion::DoInit() {
    ForeachEnvir([](BaseEnvironment& driver) { driver.DoInit(); });
    if (showHideController.showHideItem)
        for (ShowHideItem& item : *showHideController.showHideItem)
            item.fading = true;
}

void EnvironmentRegion::DoDestroy() {
    ForeachEnvir([](BaseEnvironment& driver) { driver.DoDestroy(); });
}

void EnvironmentRegion::DoUpdate(float deltaTime) {
    ForeachEnvir([deltaTime](BaseEnvironment& driver) { driver.DoUpdate(deltaTime); });
}

float EnvironmentRegion::GetFadingFactor(EnvironmentType type) const {
    const Ref<BaseEnvironment>& driver = Driver(type);
    // The 0 for a missing driver means full day for `Day2Night`, and no fading out for a weather.
    return driver ? driver->GetFadePercentage() : 0;
}

// Asks just the four types whose factors the items use; a running flash, for instance, keeps no
// item awake.
bool EnvironmentRegion::IsTransitionRunning() const {
    for (const EnvironmentType type :
         {EnvironmentType::Day2Night, EnvironmentType::Rain, EnvironmentType::Snow, EnvironmentType::Dust})
        if (const Ref<BaseEnvironment>& driver = Driver(type); driver && driver->IsTransitionRunning())
            return true;
    return false;
}

void EnvironmentRegion::OnEnable() {
    showHideController.Init(*this);
    InitDrivers();
    // Registered last, so that the region is handed over with its items and slots filled.
    if (EnvironmentDriver* environment = EnvironmentDriver::GetInstance())
        environment->AddRegion(*this);
}

void EnvironmentRegion::OnDisable() {
    if (EnvironmentDriver* environment = EnvironmentDriver::GetInstance())
        environment->RemoveRegion(*this);
    // The slots are emptied after leaving the environment driver, the reverse of OnEnable.
    ReleaseDrivers();
}

void EnvironmentRegion::InitDrivers() {
    // Component order decides which of two drivers of the same type gets the slot.
    for (const Ref<BaseEnvironment>& driver : GetSceneObject()->GetComponents<BaseEnvironment>())
        AddDriver(driver);
}

void EnvironmentRegion::ReleaseDrivers() {
    for (int k = 0; k < SlotCount; ++k)
        RemoveDriverImpl(k);
}

}  // namespace velk::ES
