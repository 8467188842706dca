/*
 * Sends randomly typed argument lists through an environment's enable and destroy path, then feeds
 * arbitrary numbers to the weather blend. Boxed makes the arguments, Probe reads them by position,
 * and the target counts how often the finish callback runs. The light, the probe and the blend are
 * static, so they carry their state from one input to the next.
 */
#include "fuzz/support/input_reader.h"
#include "fuzz/support/target.h"
#include "render/environment/base_environment.h"
#include "render/environment/blend/weather_driver.h"
#include "render/environment/environment_driver.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/scene/scene_object.h"

namespace velk {
namespace {

/// A boxed value of whatever kind a request's caller might pass.
Value Boxed(fuzz::InputReader& reader, const Ref<Light>& light) {
    switch (reader.Byte() % 7) {
        case 0: return reader.Byte() % 2 == 1;
        case 1: return reader.AnyFloat();
        case 2: return static_cast<int>(reader.Byte());
        case 3: return static_cast<double>(reader.AnyFloat());
        case 4: return Value();
        case 5: return std::string("m_FadeIn");
        default: return light;
    }
}

/// Reads each argument of a request as the kind its next byte names, as the weather and time drivers do.
class Probe final : public ES::BaseEnvironment {
public:
    // The expected kind repeats every three arguments: fade flag, fade time, light. The first
    // argument that cannot be read as its kind finishes the fade at once and ends the loop, so the
    // ones after it are not looked at.
    void DoEnable(Action<> callback, const std::vector<Value>* args) override {
        BaseEnvironment::DoEnable(std::move(callback), args);
        if (!args)
            return;
        for (std::size_t i = 0; i < args->size(); ++i) {
            Ref<Light> light;
            if (!(i % 3 == 0   ? SafeGetArg(m_FadeIn, *args, i, "m_FadeIn")
                  : i % 3 == 1 ? SafeGetArg(m_TotalFadeTime, *args, i, "m_TotalFadeTime")
                               : SafeGetArg(light, *args, i, "light")))
                return InvokeFadeFinished();
        }
    }
};

}  // namespace

VELK_FUZZ_TARGET(input) {
    static const Ref<Light> light = SceneObject::Create("Light")->AddComponent<Light>();
    static const Ref<Probe> probe = SceneObject::Create("Region")->AddComponent<Probe>();
    fuzz::InputReader reader{input};

    std::vector<Value> args(reader.Byte() % 8);
    for (Value& arg : args)
        arg = Boxed(reader, light);
    int finished = 0;
    probe->DoEnable([&finished] { ++finished; }, reader.Byte() % 5 == 0 ? nullptr : &args);
    probe->DoDestroy();
    probe->DoDestroy();
    // One answer is due on each path: null arguments, a list read to its end, or a refused item.
    // The second DoDestroy must not answer again.
    fuzz::Expect(finished == 1);

    // Whatever weights a weather request leaves behind, the blend and its globals go on.
    ES::EnvironmentDriver::Day2NightPercentage = reader.AnyFloat();
    ES::EnvironmentDriver::MainWeatherFadePercentage = reader.AnyFloat();
    static ES::WeatherDriver blend;
    ES::ComEnvir overlay = ES::ComEnvir::DefaultQueue(1 + reader.Byte() % 2);
    overlay.m_Fog.m_Enabled = reader.Byte() % 2;
    overlay.m_Fog.m_DistanceEV = reader.AnyFloat();
    overlay.m_EnvColor.m_SceneColor.r = reader.AnyFloat();
    // The Set calls stay between PreUpdate and PostUpdate, and DoApply comes last, so it records
    // the blend of this round.
    blend.PreUpdate();
    blend.SetWeatherEnvir(overlay, overlay);
    blend.SetBaseEnvir(ES::ComEnvir::Default(), ES::ComEnvir::Default());
    blend.SetWeatherDefaultEnvir(ES::ComEnvir::DefaultQueue(1), overlay);
    blend.PostUpdate();
    CommandBuffer buffer;
    blend.DoApply(buffer);
}

}  // namespace velk
