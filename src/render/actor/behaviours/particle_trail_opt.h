#pragma once

#include <vector>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk {
class ParticleSystem;
}

namespace velk::Quarv {

/// On an effect template: when the object's motion turns back on itself, restarts the trails of its particle
/// systems, which would otherwise fold over. Main thread only.
class ParticleTrailOpt final : public Component {
public:
    std::vector<Ref<ParticleSystem>> m_Particles;

    static void Describe(TypeBuilder<ParticleTrailOpt>& type);

private:
    void OnEnable() override;
    void OnUpdate() override;

    Vector3 m_LastPos;
    /// The motion of the last frames, averaged.
    Vector3 m_LastDir;
};

}  // namespace velk::Quarv
