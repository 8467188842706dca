#pragma once

#include <algorithm>

#include "base/math/color.h"
#include "base/math/scalar.h"
#include "base/math/vector.h"
#include "runtime/scene/ref.h"

namespace velk {

/// One value of a volume component, with whether the component's volume sets it. Blending moves numbers linearly;
/// any other kind takes the target's value as soon as the weight is above 0.
class VolumeParameter {
public:
    virtual ~VolumeParameter() = default;

    /// Towards `to`, which is a parameter of the same kind, by `t` from 0 to 1.
    virtual void Interpolate(const VolumeParameter& to, float t) = 0;
    /// Takes the value of `other`, a parameter of the same kind, with its override flag.
    virtual void CopyFrom(const VolumeParameter& other) = 0;

    bool overrideState = false;

protected:
    /// A parameter of one float, which blends and copies without a call through the table.
    bool m_plainFloat = false;

private:
    friend class VolumeComponent;
};

namespace detail {

template <class T>
T BlendVolumeValue(const T& from, const T& to, float t) {
    if constexpr (std::is_same_v<T, float>)
        return from + (to - from) * t;
    else if constexpr (std::is_same_v<T, int>)
        return Math::RoundToInt(static_cast<float>(from) + static_cast<float>(to - from) * t);
    else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>)
        return from + (to - from) * t;
    else if constexpr (std::is_same_v<T, Color>)
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    else
        return t > 0 ? to : from;
}

}  // namespace detail

template <class T>
class VolumeParameterOf : public VolumeParameter {
public:
    explicit VolumeParameterOf(T value = T(), bool overridden = false) : m_value(std::move(value)) {
        overrideState = overridden;
        m_plainFloat = std::is_same_v<T, float>;
    }

    const T& Value() const { return m_value; }
    /// Kept within the parameter's limits, where it has them.
    virtual void SetValue(T value) { m_value = std::move(value); }
    /// Sets it and marks it as set by its volume.
    void Override(T value) {
        overrideState = true;
        SetValue(std::move(value));
    }

    void Interpolate(const VolumeParameter& to, float t) final {
        m_value = detail::BlendVolumeValue(m_value, static_cast<const VolumeParameterOf&>(to).m_value, t);
    }
    void CopyFrom(const VolumeParameter& other) final {
        m_value = static_cast<const VolumeParameterOf&>(other).m_value;
        overrideState = other.overrideState;
    }

protected:
    T m_value;
};

/// Held within [min, max] whenever it is set.
template <class T>
class ClampedParameter : public VolumeParameterOf<T> {
public:
    ClampedParameter(T value, T min, T max, bool overridden = false)
        : VolumeParameterOf<T>(std::clamp(value, min, max), overridden), min(min), max(max) {}

    void SetValue(T value) override { this->m_value = std::clamp(value, min, max); }

    const T min;
    const T max;
};

using FloatParameter = VolumeParameterOf<float>;
using IntParameter = VolumeParameterOf<int>;
using BoolParameter = VolumeParameterOf<bool>;
using Vector2Parameter = VolumeParameterOf<Vector2>;
using VectorParameter = VolumeParameterOf<Vector4>;
using ColorParameter = VolumeParameterOf<Color>;
using ClampedFloatParameter = ClampedParameter<float>;
using ClampedIntParameter = ClampedParameter<int>;
/// A texture, material or other asset.
template <class T>
using ObjectParameter = VolumeParameterOf<Ref<T>>;
template <class E>
    requires std::is_enum_v<E>
using EnumParameter = VolumeParameterOf<E>;

}  // namespace velk
