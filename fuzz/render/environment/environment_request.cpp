#include <cstring>

#include "fuzz/support/target.h"
#include "render/environment/base_environment.h"
#include "render/environment/blend/weather_driver.h"
#include "render/environment/environment_driver.h"
#include "runtime/graphics/components/light.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/scene/scene_object.h"

namespace velk {
namespace {

/// Takes bytes from the front; zeros once they run out.
struct Reader {
    std::uint8_t Byte() {
        if (input.empty())
            return 0;
        const std::uint8_t byte = input[0];
        input = input.subspan(1);
        return byte;
    }

    /// Any bits: NaN, infinities and negatives included.
    float AnyFloat() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | Byte();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    /// A boxed value of whatever kind a request's caller might pass.
    Value Boxed(const Ref<Light>& light) {
        switch (Byte() % 7) {
            case 0: return Byte() % 2 == 1;
            case 1: return AnyFloat();
            case 2: return static_cast<int>(Byte());
            case 3: return static_cast<double>(AnyFloat());
            case 4: return Value();
            case 5: return std::string("m_FadeIn");
            default: return light;
        }
    }

    ByteView input;
};

/// Reads each argument of a request as the kind its next byte names, as the weather and time drivers do.
class Probe final : public ES::BaseEnvironment {
public:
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
    Reader reader{input};

    std::vector<Value> args(reader.Byte() % 8);
    for (Value& arg : args)
        arg = reader.Boxed(light);
    int finished = 0;
    probe->DoEnable([&finished] { ++finished; }, reader.Byte() % 5 == 0 ? nullptr : &args);
    probe->DoDestroy();
    probe->DoDestroy();
    fuzz::Expect(finished == 1);

    // Whatever weights a weather request leaves behind, the blend and its globals go on.
    ES::EnvironmentDriver::Day2NightPercentage = reader.AnyFloat();
    ES::EnvironmentDriver::MainWeatherFadePercentage = reader.AnyFloat();
    static ES::WeatherDriver blend;
    ES::ComEnvir overlay = ES::ComEnvir::DefaultQueue(1 + reader.Byte() % 2);
    overlay.m_Fog.m_Enabled = reader.Byte() % 2;
    overlay.m_Fog.m_DistanceEV = reader.AnyFloat();
    overlay.m_EnvColor.m_SceneColor.r = reader.AnyFloat();
    blend.PreUpdate();
    blend.SetWeatherEnvir(overlay, overlay);
    blend.SetBaseEnvir(ES::ComEnvir::Default(), ES::ComEnvir::Default());
    blend.SetWeatherDefaultEnvir(ES::ComEnvir::DefaultQueue(1), overlay);
    blend.PostUpdate();
    CommandBuffer buffer;
    blend.DoApply(buffer);
}

}  // namespace velk
