#pragma once

#include <string>

#include "base/math/color.h"
#include "base/math/vector.h"
#include "render/environment/base_environment.h"
#include "runtime/scene/routine.h"

namespace velk::ES {

/// Lightning: the driver of slot 4. A request with true plays one episode: a second later the scene's brightness
/// flickers with random strengths for a random time, through the flash colour that the weather blend adds to the
/// scene, character and skin colours. The episode runs as a routine of the environment driver.
class FlashDriver final : public BaseEnvironment {
public:
    EnvironmentType GetEnvironmentType() const override { return EnvironmentType::Flash; }
    void DoInit() override;
    /// One argument: enabled (bool). False stops a running episode.
    void DoEnable(Action<> callback, const std::vector<Value>* args) override;
    void DoDestroy() override;

    /// The environment's added colour = flash colour × brightness.
    void ApplyFlashColor() const;
    /// The episode.
    static Routine FlashEnumerator(Ref<FlashDriver> driver);

    bool IsFlashing() const { return _flashing; }
    float FlashBrightness() const { return _flashBrightness; }

    std::string m_FlashAuidoName;
    Color m_FlashColor = Color::White();
    float m_FlashIntensity = 1;
    /// x the shortest, y the longest flicker, in seconds.
    Vector2 m_FlashIntervalTimeRange{0.5f, 1};

    static void Describe(TypeBuilder<FlashDriver>& type);

private:
    float _flashBrightness = 0;
    bool _flashing = false;
    RoutineHandle m_Episode;
};

}  // namespace velk::ES
