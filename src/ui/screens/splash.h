#pragma once

#include "runtime/scene/scene_object.h"

namespace velk {

/// Runs the first scene: the logo, then a notice, then the scene "Main".
class Splash final : public Component {
public:
    /// The notice.
    Ref<Transform> alarm;

private:
    void OnStart() override;
    Routine Play();

    Ref<SceneObject> logoImg;
    Ref<SceneObject> bgImg;
};

}  // namespace velk
