#pragma once

#include "render/environment/base_environment.h"

namespace velk {
class ParticleRenderer;
}

/// Clouds: the driver of slot 8. A request fades a cloud particle effect in or out over a second by the alpha of
/// its renderer's own material colour.
class CloudDriver final : public velk::ES::BaseEnvironment {
public:
    enum class Status { Common = 0, FadeIn = 1, Fadeout = 2 };

    velk::ES::EnvironmentType GetEnvironmentType() const override { return velk::ES::EnvironmentType::Cloud; }
    void DoInit() override;
    /// One argument, show (bool); anything else throws to the caller before anything changes.
    void DoEnable(velk::Action<> callback, const std::vector<velk::Value>* args) override;
    void DoUpdate(float deltaTime) override;

    velk::Ref<velk::SceneObject> cloud;
    velk::Ref<velk::ParticleSystem> ps;
    velk::Ref<velk::ParticleRenderer> psr;
    Status status = Status::Common;
    float alpha = 1;

    static void Describe(velk::TypeBuilder<CloudDriver>& type);

private:
    void WriteAlpha() const;
};
