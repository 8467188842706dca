/*
 * It is the hub of the environment system: static calls reach the one registered instance, which
 * passes requests and updates to the drivers inside its regions. Drivers hand their parameter sets
 * back to it during an update, and it forwards them to the weather blend. Regions may come and go
 * while they are being visited, so walks go over a copy and check that each region is still
 * registered. Enabling sets up the instance, regions and blend in that order.
 */
#include "render/environment/environment_driver.h"

#include <algorithm>

#include "app/support/d.h"
#include "base/reflection/describe.h"
#include "render/environment/base_environment.h"
#include "render/environment/blend/weather_driver.h"
#include "render/environment/environment_region.h"
#include "render/environment/weather_mask/weather_mask_mgr.h"
#include "runtime/graphics/post_processing/volume.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"

namespace velk::ES {

VELK_REGISTER_TYPE(EnvironmentDriver, "ES.EnvironmentDriver").Base<Component>();

void EnvironmentDriver::Describe(TypeBuilder<EnvironmentDriver>& type) {
    type.Field("m_LightData", &EnvironmentDriver::m_LightData).Field("m_SkyBoxData", &EnvironmentDriver::m_SkyBoxData);
}

EnvironmentDriver::EnvironmentDriver() : m_WeatherMgr(std::make_unique<WeatherDriver>()) {}

EnvironmentDriver::~EnvironmentDriver() {
    // Only the registered instance clears the pointer, so destroying another one does not
    // unregister it.
    if (m_Instance == this)
        m_Instance = nullptr;
}

void EnvironmentDriver::EnableEnvironment(EnvironmentType type, const Action<>& callback,
                                          const std::vector<Value>* args) {
    // Lens flare cannot be requested. Such a request, like one made with no live instance, is
    // dropped and its callback is not called.
    if (type == EnvironmentType::LensFlare || !m_Instance)
        return;
    m_Instance->SetEnvironmentEnable(type, callback, args);
}

void EnvironmentDriver::PauseSystem(bool pause) {
    if (m_Instance)
        m_Instance->Pause(pause);
}

void EnvironmentDriver::InterruptEnvironmentSystem(bool) {}

bool EnvironmentDriver::IsExclusiveWeather(EnvironmentType type) {
    return std::ranges::find(needDisableType, type) != std::end(needDisableType);
}

namespace {

/// Ends a walk over the regions however it is left.
struct EndOfWalk {
    // Held by reference, so the destructor resets the driver's own flag and list, also when an
    // action throws.
    bool& walking;
    std::vector<Ref<EnvironmentRegion>>& walk;
    ~EndOfWalk() {
        walking = false;
        walk.clear();
    }
};

}  // namespace

template <class F>
void EnvironmentDriver::ForeachEnvir(F&& action) {
    // A finish callback may register regions, remove them or start another request, which walks again.
    if (m_Walking) {
        // The outer walk is still reading m_Walk, so a nested one takes its own copy. The lookup
        // skips regions removed since the copy was made.
        for (const Ref<EnvironmentRegion>& region : std::vector(m_Regions))
            if (region && std::ranges::find(m_Regions, region) != m_Regions.end())
                region->ForeachEnvir(action);
        return;
    }
    // The member list keeps its capacity between walks, so the usual per-frame walk need not
    // allocate.
    m_Walk.assign(m_Regions.begin(), m_Regions.end());
    m_Walking = true;
    const EndOfWalk end{m_Walking, m_Walk};
    for (std::size_t i = 0; i < m_Walk.size(); ++i)
        if (const Ref<EnvironmentRegion> region = m_Walk[i];
            region && std::ranges::find(m_Regions, region) != m_Regions.end())
            region->ForeachEnvir(action);
}

void EnvironmentDriver::SetEnvironmentEnable(EnvironmentType type, const Action<>& callback,
                                             const std::vector<Value>* args) {
    // Kept in a local, because disabling the first driver may change the shared weather type while
    // the walk still compares against it.
    const EnvironmentType main = MainWeatherType;
    // A running exclusive weather is disabled before the new one starts, even when both are the
    // same type. Requests for other types leave the weather alone.
    if (IsExclusiveWeather(type) && IsExclusiveWeather(main))
        ForeachEnvir([main](BaseEnvironment& driver) {
            if (driver.GetEnvironmentType() == main)
                driver.DoDisable();
        });
    ForeachEnvir([&](BaseEnvironment& driver) {
        // Every driver of the type in any region gets the same callback, so one request may be
        // answered more than once.
        if (driver.GetEnvironmentType() == type)
            driver.DoEnable(callback, args);
    });
}

void EnvironmentDriver::AddRegion(EnvironmentRegion& region) {
    const Ref<EnvironmentRegion> ref(&region);
    if (std::ranges::find(m_Regions, ref) != m_Regions.end())
        return;
    m_Regions.push_back(ref);
    // A region that joins late is initialised at once. Before initialisation it is only listed,
    // and DoInit takes care of it.
    if (m_Init)
        region.DoInit();
}

void EnvironmentDriver::RemoveRegion(EnvironmentRegion& region) {
    const Ref<EnvironmentRegion> ref(&region);
    const auto found = std::ranges::find(m_Regions, ref);
    if (found == m_Regions.end())
        return;
    // Removed from the list before it is destroyed, so a walk in progress, or one started by the
    // teardown, no longer visits it.
    m_Regions.erase(found);
    if (m_Init)
        region.DoDestroy();
}

void EnvironmentDriver::SetBaseEnvir(const ComEnvir& day, const ComEnvir& night) {
    m_WeatherMgr->SetBaseEnvir(day, night);
}

void EnvironmentDriver::SetWeatherDefaultEnvir(const ComEnvir& day, const ComEnvir& night) {
    m_WeatherMgr->SetWeatherDefaultEnvir(day, night);
}

void EnvironmentDriver::SetWeatherEnvir(const ComEnvir& day, const ComEnvir& night) {
    m_WeatherMgr->SetWeatherEnvir(day, night);
}

void EnvironmentDriver::SetFlashAddedColor(Color color) {
    m_WeatherMgr->SetFlashAddedColor(color);
}

void EnvironmentDriver::OnApply(CommandBuffer& buffer) {
    // The blend is applied first, so the drivers' own commands are recorded after it.
    m_WeatherMgr->DoApply(buffer);
    ForeachEnvir([&buffer](BaseEnvironment& driver) { driver.DoApply(buffer); });
}

Quarv::Rendering::WeatherMaskData EnvironmentDriver::GetWeatherMaskData() {
    return {.enable = MainWeatherType == EnvironmentType::Rain || MainWeatherType == EnvironmentType::Snow};
}

void EnvironmentDriver::OnEnable() {
    // Regions and blend must be initialised before the blend is enabled and the mask manager
    // learns of this driver. OnDisable undoes these steps in reverse.
    DoInit();
    m_WeatherMgr->Enable(true);
    Quarv::Rendering::WeatherMaskMgr::Instance().EnableDriver(Ref<Quarv::Rendering::IWeatherDriver>(this));
}

void EnvironmentDriver::OnDisable() {
    Quarv::Rendering::WeatherMaskMgr::Instance().DisableDriver(Ref<Quarv::Rendering::IWeatherDriver>(this));
    m_WeatherMgr->Enable(false);
    DoDestroy();
    ++s_WeatherDisableCounter;
}

void EnvironmentDriver::OnDestroy() {
    StopAllRoutines();
}

void EnvironmentDriver::DoInit() {
    if (m_Instance)
        D::error("EnvironmentDriver.m_Instance not null!");
    m_Instance = this;
    Day2NightPercentage = 0;
    // Runs while m_Init is still false, so AddRegion only collects the regions; none is
    // initialised before the blend is ready.
    InitRegions();
    // Set before the loop below. A region added by another's DoInit is then initialised by
    // AddRegion, and since the loop walks a copy it is not initialised a second time.
    m_Init = true;
    m_WeatherMgr->Init(this, m_LightData.m_MainLight, m_LightData.m_FillLight, m_SkyBoxData, m_PostProcessVolume);
    // Each region's drivers in visiting order; a region also wakes its items, which may have been left at night.
    for (const Ref<EnvironmentRegion>& region : std::vector(m_Regions))
        if (region && std::ranges::find(m_Regions, region) != m_Regions.end())
            region->DoInit();
}

void EnvironmentDriver::InitRegions() {
    // Regions that already registered themselves are found again here, but AddRegion ignores
    // duplicates.
    for (const Ref<EnvironmentRegion>& region : GetSceneObject()->GetComponentsInChildren<EnvironmentRegion>())
        if (region->IsActiveAndEnabled())
            AddRegion(*region);
}

void EnvironmentDriver::DoDestroy() {
    // Cleared first, so regions that are added or removed during the teardown are not initialised
    // or destroyed on their own.
    m_Init = false;
    // The drivers are destroyed while the regions are still listed, since the walk reaches them
    // only through that list.
    ForeachEnvir([](BaseEnvironment& driver) { driver.DoDestroy(); });
    m_WeatherMgr->Destroy();
    while (!m_Regions.empty())
        m_Regions.pop_back();
    StopAllRoutines();
    // Reset after the drivers are gone, so the shared value is back at day whatever they last
    // wrote.
    Day2NightPercentage = 0;
    if (m_Instance != this)
        D::error("EnvironmentDriver.m_Instance not this!");
    else
        m_Instance = nullptr;
}

void EnvironmentDriver::OnUpdate() {
    // With no regions or while paused the blend is not updated either.
    if (m_Regions.empty() || m_PauseSystem)
        return;
    m_WeatherMgr->PreUpdate();
    const float deltaTime = Time::DeltaTime();
    ForeachEnvir([deltaTime](BaseEnvironment& driver) { driver.DoUpdate(deltaTime); });
    // Has to follow the walk, because the drivers hand over this frame's sets in their DoUpdate.
    m_WeatherMgr->PostUpdate();
    // Showing an item may enable components that make requests, which then walk a list of their own; hiding one may
    // remove a region, which is then skipped.
    m_Walk.assign(m_Regions.begin(), m_Regions.end());
    // Marks this walk by hand, since it does not go through ForeachEnvir. Requests made meanwhile
    // then take the nested path and leave m_Walk intact.
    m_Walking = true;
    const EndOfWalk end{m_Walking, m_Walk};
    for (std::size_t i = 0; i < m_Walk.size(); ++i)
        if (const Ref<EnvironmentRegion> region = m_Walk[i];
            region && std::ranges::find(m_Regions, region) != m_Regions.end())
            region->OnRegionUpdate();
}

}  // namespace velk::ES
