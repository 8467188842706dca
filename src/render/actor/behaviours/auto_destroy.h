#pragma once

#include "base/delegate.h"
#include "runtime/scene/component.h"

namespace velk::Quarv {

/// Counts a life time down in scaled frame time and reports its end once, then disables itself.
class AutoDestroy final : public Component {
public:
    /// The time counts only while this is set.
    bool AutoDestory = false;
    /// Not stored with a template.
    bool Paused = false;
    /// Seconds.
    float LifeTime = 2;
    Action<> OnDestroyHandler;

    void OnStart() override;
    void OnUpdate() override;

    static void Describe(TypeBuilder<AutoDestroy>& type);
};

}  // namespace velk::Quarv
