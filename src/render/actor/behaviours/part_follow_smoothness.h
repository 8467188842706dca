#pragma once

#include <deque>

#include "base/math/vector.h"
#include "runtime/scene/component.h"

namespace velk::Quarv {

/// On an actor part: trails its parent's position by about `Delay` frames, easing towards it. Main thread only.
class PartFollowSmoothness final : public Component {
public:
    /// Frames; a negative one counts as 0.
    int Delay = 10;
    int Speed = 10;

    /// Empties the queue; the delay is kept to at most 100 frames.
    void SetInfo(int delay, int speed);

    static void Describe(TypeBuilder<PartFollowSmoothness>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// The followed transform's positions of the last frames, oldest first.
    std::deque<Vector3> m_Positions;
    Ref<Transform> m_Followed;
};

}  // namespace velk::Quarv
