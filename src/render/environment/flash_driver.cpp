/*
 * Flickers an added colour by choosing a random brightness every 0.05 seconds and pushing it to
 * the live environment driver. DoEnable starts the routine on that driver and shares the flashing
 * flag, the routine handle and the stored callback with it. An episode ends by running out, by a
 * request with false or by DoDestroy.
 */
#include "render/environment/flash_driver.h"

#include "app/support/safe_slots.h"
#include "base/random.h"
#include "base/reflection/describe.h"
#include "render/environment/environment_driver.h"

namespace velk::ES {

VELK_REGISTER_TYPE(FlashDriver, "ES.FlashDriver").Base<Component>();

void FlashDriver::Describe(TypeBuilder<FlashDriver>&) {}

void FlashDriver::ApplyFlashColor() const {
    if (EnvironmentDriver* environment = EnvironmentDriver::GetInstance())
        environment->SetFlashAddedColor(m_FlashColor * _flashBrightness);
}

void FlashDriver::DoInit() {
    BaseEnvironment::DoInit();
    _flashBrightness = 0;
    ApplyFlashColor();
    _flashing = false;
}

void FlashDriver::DoEnable(Action<> callback, const std::vector<Value>* args) {
    bool enabled = false;
    // A malformed request is answered at once and leaves a running episode alone.
    if (!args || args->size() != 1 || !ReadArg(enabled, *args, 0, "enabled", "bool")) {
        m_Enable = false;
        EventExtension::SafeInvoke(callback);
        return;
    }
    m_Enable = true;
    if (enabled) {
        m_FadeFinishedCallback = std::move(callback);
        EnvironmentDriver* environment = EnvironmentDriver::GetInstance();
        // The environment hosts the routine, so it must be active. A request during an episode
        // starts no second one.
        if (!_flashing && environment && environment->IsActiveAndEnabled()) {
            _flashing = true;
            m_Episode = environment->StartRoutine(FlashEnumerator(Ref<FlashDriver>(this)));
        }
    } else {
        // Answered once whether or not an episode was running.
        m_Episode.Stop();
        m_Episode = {};
        _flashing = false;
        m_Enable = false;
        // Taken out before it is called, so a callback that makes a new request can store its own
        // without losing it here.
        Action<> pending = std::exchange(m_FadeFinishedCallback, {});
        PlayAudio(false, m_FlashAuidoName, EnvironmentType::Flash);
        _flashBrightness = 0;
        ApplyFlashColor();
        EventExtension::SafeInvoke(pending);
        EventExtension::SafeInvoke(callback);
        return;
    }
    _flashBrightness = 0;
    ApplyFlashColor();
}

void FlashDriver::DoDestroy() {
    m_Episode.Stop();
    m_Episode = {};
    _flashing = false;
    BaseEnvironment::DoDestroy();
}

// The routine lives on the environment driver and can outlast this one, hence the reference that
// is tested after each wait.
Routine FlashDriver::FlashEnumerator(Ref<FlashDriver> driver) {
    co_await Wait::Seconds(1);
    if (!driver)
        co_return;
    // A drawn interval of 0.5 gives about ten brightness steps, and 1 about twenty.
    float interval = Random::Global().Range(driver->m_FlashIntervalTimeRange.x, driver->m_FlashIntervalTimeRange.y);
    while (interval > 0) {
        interval -= 0.05f;
        driver->_flashBrightness = Random::Global().Range(0.0f, driver->m_FlashIntensity);
        driver->ApplyFlashColor();
        co_await Wait::Seconds(0.05f);
        // The driver may go while the environment runs on.
        if (!driver)
            co_return;
    }
    driver->PlayAudio(true, driver->m_FlashAuidoName, EnvironmentType::Flash);
    driver->_flashBrightness = 0;
    driver->ApplyFlashColor();
    // The state is cleared before the callback runs, so a callback that asks for another flash
    // finds the driver idle.
    driver->_flashing = false;
    driver->m_Episode = {};
    driver->m_Enable = false;
    driver->InvokeFadeFinished();
}

}  // namespace velk::ES
