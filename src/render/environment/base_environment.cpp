/*
 * Supplies what environments have in common: the fade level, a callback for the end of a fade, the
 * rain and snow shader keywords, and the shrinking of particle systems. DoEnable stores the
 * callback and announces the change; DoDestroy switches the environment off and runs what is still
 * held. For particles, InitDisappearPSBuffer records the start sizes once and ApplyDisappearPS
 * then scales from that record. A table filled through EnvironmentTypeAttribute maps classes to
 * their environment type.
 */
#include "render/environment/base_environment.h"

#include <typeindex>
#include <unordered_map>

#include "app/support/d.h"
#include "base/reflection/type.h"
#include "runtime/graphics/components/particle_system.h"
#include "runtime/graphics/device/command_buffer.h"
#include "runtime/scene/scene_object.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::ES {

// A disabled environment reports 0 whatever its fade state. With no ticks left the end state
// holds, 1 after fading in and 0 after fading out; with left at 0.25 a fade-in gives 0.75 and a
// fade-out 0.25.
float BaseEnvironment::GetFadePercentage() const {
    if (!m_Enable)
        return 0;
    if (m_FadeTimeTick <= 0)
        return m_FadeIn ? 1 : 0;
    const float left = m_FadeTimeTick * m_TotalFadeTime;
    return m_FadeIn ? 1 - left : left;
}

void BaseEnvironment::DoEnable(Action<> callback, const std::vector<Value>*) {
    m_FadeFinishedCallback = std::move(callback);
    // Set before the event, so that listeners already see the environment as enabled.
    m_Enable = true;
    EventExtension::SafeInvoke<BaseEnvironment&>(onEnvironmentChg, *this);
}

void BaseEnvironment::DoDestroy() {
    m_Enable = false;
    InvokeFadeFinished();
}

void BaseEnvironment::InvokeFadeFinished() {
    // Taken out before it runs, so a second call, or one made from inside the callback, finds
    // nothing to invoke.
    if (Action<> callback = std::exchange(m_FadeFinishedCallback, {}))
        EventExtension::SafeInvoke(callback);
}

// Rain and snow exclude each other: switching one on switches the other off, while switching one
// off leaves the other as it is.
void BaseEnvironment::EnableRainKeyword(CommandBuffer& buffer, bool enable) {
    if (enable) {
        buffer.DisableKeyword(WEATHER_SNOW_ON);
        buffer.EnableKeyword(WEATHER_RAIN_ON);
    } else {
        buffer.DisableKeyword(WEATHER_RAIN_ON);
    }
}

void BaseEnvironment::EnableSnowKeyword(CommandBuffer& buffer, bool enable) {
    if (enable) {
        buffer.DisableKeyword(WEATHER_RAIN_ON);
        buffer.EnableKeyword(WEATHER_SNOW_ON);
    } else {
        buffer.DisableKeyword(WEATHER_SNOW_ON);
    }
}

// Dust sets no keyword of its own here. Enabling it clears rain and snow, and disabling it changes
// nothing.
void BaseEnvironment::EnableDustKeyword(CommandBuffer& buffer, bool enable) {
    if (enable)
        DisableAllWeatherKeyword(buffer);
}

void BaseEnvironment::DisableAllWeatherKeyword(CommandBuffer& buffer) {
    buffer.DisableKeyword(WEATHER_RAIN_ON);
    buffer.DisableKeyword(WEATHER_SNOW_ON);
}

float BaseEnvironment::GetESDeltaTime() {
    return Time::DeltaTime();
}

void BaseEnvironment::LogCastError(std::string_view name, const std::type_info& expected, const Value& found) {
    D::error("{0} : Specified cast is not valid,expected '{1}' but '{2}'!", name, Type::NameOf(expected),
             found.IsEmpty() ? std::string("null") : found.TypeName());
}

void BaseEnvironment::LogCastError(std::string_view name, std::string_view expected, const Value& found) {
    D::error("{0} : Specified cast is not valid,expected '{1}' but '{2}'!", name, expected,
             found.IsEmpty() ? std::string("null") : found.TypeName());
}

// Checks the object and its ancestors up to but not including root, so an inactive root does not
// count and the root itself gives true. If root is not among the ancestors, the walk goes on to
// the top of the hierarchy.
bool BaseEnvironment::IsActiveBelow(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* at = &object; at && at != &root;) {
        if (!at->ActiveSelf())
            return false;
        const Ref<Transform>& parent = at->GetTransform()->Parent();
        at = parent ? parent->GetSceneObject().Get() : nullptr;
    }
    return true;
}

void BaseEnvironment::InitDisappearPSBuffer(const std::vector<Ref<SceneObject>>* objects,
                                            std::vector<Ref<ParticleSystem>>* particles,
                                            std::vector<PSStartSize>* sizes) {
    if (!objects || !particles || !sizes) {
        D::error("InitDisappearPSBuffer: List is null!");
        return;
    }
    for (const Ref<SceneObject>& object : *objects) {
        if (!object)
            continue;
        s_ParticlesBuffer = object->GetComponentsInChildren<ParticleSystem>();
        for (const Ref<ParticleSystem>& system : s_ParticlesBuffer) {
            // A system can turn up twice, as when a listed object is a child of another. Skipping
            // it also keeps the size recorded first, even if ApplyDisappearPS has shrunk the
            // system since.
            if (std::ranges::find(*particles, system) != particles->end())
                continue;
            // Particles and sizes grow in step, as ApplyDisappearPS pairs them by index; the
            // caller must pass lists that already match.
            particles->push_back(system);
            PSStartSize size;
            size.threeDSizeFlag = system->startSize3D;
            size.sizeVector = size.threeDSizeFlag
                                  ? Vector3(system->startSizeX.constantMax, system->startSizeY.constantMax,
                                            system->startSizeZ.constantMax)
                                  : Vector3(system->startSize.constantMax, system->startSize.constantMin,
                                            system->startSize.constantMax);
            sizes->push_back(size);
        }
        // The buffer is shared scratch space, emptied so that it holds no references between
        // calls.
        s_ParticlesBuffer.clear();
    }
}

void BaseEnvironment::ApplyDisappearPS(float percentage, const std::vector<Ref<ParticleSystem>>* particles,
                                       const std::vector<PSStartSize>* sizes) {
    if (!particles || !sizes)
        return;
    // Scaling starts from the recorded size and not the current one, so repeated calls don't add
    // up: a recorded 4 becomes 3 at 0.25 and 2 at 0.5, and 0 restores it in full.
    const float keep = 1 - percentage;
    for (std::size_t i = 0; i < std::min(particles->size(), sizes->size()); ++i) {
        const Ref<ParticleSystem>& system = (*particles)[i];
        if (!system)
            continue;
        const Vector3 size = (*sizes)[i].sizeVector * keep;
        if ((*sizes)[i].threeDSizeFlag) {
            system->startSizeX.constantMax = size.x;
            system->startSizeY.constantMax = size.y;
            system->startSizeZ.constantMax = size.z;
        } else {
            // Our curve keeps its constant in the maximum, so the constant and the maximum are one value.
            system->startSize.constantMax = size.x;
            system->startSize.constantMin = size.y;
            system->startSize.constantMax = size.z;
        }
    }
}

namespace {

// A local static is built on first use, so registrations that run during static initialisation
// find the map ready.
std::unordered_map<std::type_index, EnvironmentType>& TypeFlags() {
    static std::unordered_map<std::type_index, EnvironmentType> flags;
    return flags;
}

}  // namespace

void EnvironmentTypeAttribute::Register(const std::type_info& type, EnvironmentType environmentType) {
    TypeFlags()[type] = environmentType;
}

EnvironmentType EnvironmentTypeAttribute::GetTypeFlag(const Object& object) {
    return getTypeFlagByType(typeid(object));
}

// Only the exact type matches: a class derived from a registered one gets None unless it is
// registered itself.
EnvironmentType EnvironmentTypeAttribute::getTypeFlagByType(const std::type_info& type) {
    const auto found = TypeFlags().find(type);
    return found == TypeFlags().end() ? EnvironmentType::None : found->second;
}

}  // namespace velk::ES
