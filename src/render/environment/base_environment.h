#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/delegate.h"
#include "base/math/vector.h"
#include "base/value.h"
#include "render/environment/environment_type.h"
#include "runtime/scene/component.h"

namespace velk {
struct CommandBuffer;
class ParticleSystem;
class SceneObject;
}  // namespace velk

namespace velk::ES {

/// The start size of a particle system as authored, to shrink it from and restore it to.
struct PSStartSize {
    /// The system sizes its particles per axis: the x, y and z constants. Otherwise the constant, its minimum and
    /// its maximum.
    bool threeDSizeFlag = false;
    Vector3 sizeVector;
};

/// The base of every environment driver: a component on a region's object that owns one aspect of the environment.
/// The environment driver calls it in a fixed order: `DoInit` once its region is known, `DoEnable` and `DoDisable`
/// on requests, `DoUpdate` every frame, `DoApply` for every camera and `DoDestroy` when it goes. A request's finish
/// callback runs at most once: when the request completes, when it is refused, or when the driver is torn down.
/// Main thread only.
class BaseEnvironment : public Component {
public:
    static constexpr const char* WEATHER_RAIN_ON = "WEATHER_RAIN_ON";
    static constexpr const char* WEATHER_SNOW_ON = "WEATHER_SNOW_ON";

    /// 0 while not running; else how far the fade has come (fading in) or how much of it is left (fading out).
    virtual float GetFadePercentage() const;
    virtual EnvironmentType GetEnvironmentType() const { return EnvironmentType::None; }
    EnvironmentType m_Type() const { return GetEnvironmentType(); }

    virtual void DoInit() {}
    /// Stores `callback` as the finish callback, marks the driver running and raises `onEnvironmentChg`. `args` may
    /// be missing.
    virtual void DoEnable(Action<> callback, const std::vector<Value>* args);
    virtual void DoDisable() { m_Enable = false; }
    virtual void DoUpdate(float /*deltaTime*/) {}
    virtual void DoApply(CommandBuffer& /*buffer*/) {}
    /// Stops, and runs a pending finish callback.
    virtual void DoDestroy();

    /// The rain keyword alone on, or the rain keyword off.
    static void EnableRainKeyword(CommandBuffer& buffer, bool enable);
    static void EnableSnowKeyword(CommandBuffer& buffer, bool enable);
    /// Enabling clears both weather keywords; disabling does nothing.
    static void EnableDustKeyword(CommandBuffer& buffer, bool enable);
    static void DisableAllWeatherKeyword(CommandBuffer& buffer);

    /// Raised with the driver when it is enabled; a throwing handler is logged.
    Action<BaseEnvironment&> onEnvironmentChg;
    /// Raised with a weather driver when it is switched off, so that what its weather hid shows again.
    Action<BaseEnvironment&> onEnvironmentDisabled;
    /// In the middle of a timed transition: the things that it dims are still changing.
    virtual bool IsTransitionRunning() const { return m_Enable && m_FadeTimeTick > 0; }

    /// Invoked once when the current request has finished, then dropped.
    Action<> m_FadeFinishedCallback;
    bool m_Enable = false;
    bool m_FadeIn = true;
    /// The fade's length; weather and time drivers keep its reciprocal (1 / seconds).
    float m_TotalFadeTime = 0;
    /// Seconds left in the fade.
    float m_FadeTimeTick = 0;
    /// For weather drivers: the share of the fade during which only the sky changes.
    float m_SkyFadeMaxPercentage = 0;

protected:
    /// The frame time in seconds.
    static float GetESDeltaTime();

    /// `args[index]` as exactly a `T` (a bool, a float, or a handle, which may be null). Otherwise logs
    /// "{name} : Specified cast is not valid,expected '{T}' but '{found or null}'!", leaves `value` and gives false.
    /// The caller checks the length first; an index out of range throws.
    template <class T>
    static bool SafeGetArg(T& value, const std::vector<Value>& args, std::size_t index, std::string_view name);

    /// `args[index]` as exactly a `T`, else logs "{name} : Specified cast is not valid,expected '{expected}' but
    /// '{found or null}'!" and gives false. An index out of range throws.
    template <class T>
    static bool ReadArg(T& value, const std::vector<Value>& args, std::size_t index, std::string_view name,
                        std::string_view expected) {
        if (const T* read = args.at(index).template Peek<T>()) {
            value = *read;
            return true;
        }
        LogCastError(name, expected, args.at(index));
        return false;
    }

    /// Whether `object` is active up to, not including, `root`: effects authored hidden until a weather shows them
    /// count by their children's own switches.
    static bool IsActiveBelow(const SceneObject& object, const SceneObject& root);

    /// Collects the active particle systems under `objects` into `particles`, each once, with its authored start
    /// size in `sizes`. Logs an error when any of the three is missing.
    static void InitDisappearPSBuffer(const std::vector<Ref<SceneObject>>* objects,
                                      std::vector<Ref<ParticleSystem>>* particles, std::vector<PSStartSize>* sizes);
    /// Start sizes = authored × (1 − `percentage`); destroyed systems are skipped.
    static void ApplyDisappearPS(float percentage, const std::vector<Ref<ParticleSystem>>* particles,
                                 const std::vector<PSStartSize>* sizes);

    /// Weather sound and the sky's share are hooks without effect.
    void PlayAudio(bool, std::string_view, EnvironmentType) {}
    void SetAudioVolume(std::string_view, float) {}
    void SetSkyChangePercentage(float) {}

    /// Takes the finish callback out of its field and runs it, so that a request made from inside it keeps its own.
    void InvokeFadeFinished();

private:
    /// Reused while collecting.
    static inline std::vector<Ref<ParticleSystem>> s_ParticlesBuffer;

    static void LogCastError(std::string_view name, const std::type_info& expected, const Value& found);
    static void LogCastError(std::string_view name, std::string_view expected, const Value& found);
};

/// The type that a driver class announces: registered once a class, read for an object's exact class only.
struct EnvironmentTypeAttribute {
    EnvironmentType _actype = EnvironmentType::None;
    EnvironmentType ActTypeName() const { return _actype; }

    template <class T>
    static void Register(EnvironmentType type) {
        Register(typeid(T), type);
    }
    static void Register(const std::type_info& type, EnvironmentType environmentType);
    /// `None` when the object's own class has none.
    static EnvironmentType GetTypeFlag(const Object& object);
    static EnvironmentType getTypeFlagByType(const std::type_info& type);
};

/// How an editor shows a driver's field.
enum class EUIType {
    IntField = 0,
    FloatField = 1,
    TextField = 2,
    ObjField = 3,
    ColorField = 4,
    PropertyField = 5,
    CurveField = 6,
    IntSilder = 7,
    FloatSlider = 8,
    LabelField = 9,
    Button = 10,
    Foldout = 11,
    Toggle = 12,
    ToggleLeft = 13,
    Vector2 = 14,
    Vector3 = 15,
    Vector4 = 16,
};

/// The display of one field, for tools and hot-update code; nothing in the client reads it.
struct PropertyDisplayAttribute {
    std::string DisplayName;
    EUIType UIType = EUIType::TextField;
    std::vector<Value> Args;
};

template <class T>
bool BaseEnvironment::SafeGetArg(T& value, const std::vector<Value>& args, std::size_t index, std::string_view name) {
    const Value& arg = args.at(index);
    if constexpr (std::is_arithmetic_v<T>) {
        if (const T* read = arg.Peek<T>()) {
            value = *read;
            return true;
        }
        LogCastError(name, typeid(T), arg);
    } else {
        if (std::optional<T> read = arg.TryAs<T>()) {
            value = std::move(*read);
            return true;
        }
        LogCastError(name, typeid(typename T::HandleTarget), arg);
    }
    return false;
}

}  // namespace velk::ES
