/*
 * Delays a part behind its parent through a queue of positions. Each update takes the oldest
 * position as the goal once the queue is longer than `Delay`, moves part of the way there, then
 * queues the parent's current position. Enabling picks the parent and disabling drops the queue.
 */
#include "render/actor/behaviours/part_follow_smoothness.h"

#include <algorithm>

#include "base/math/scalar.h"
#include "base/reflection/describe.h"
#include "runtime/scene/time.h"
#include "runtime/scene/transform.h"

namespace velk::Quarv {

VELK_REGISTER_TYPE(PartFollowSmoothness, "PartFollowSmoothness");

void PartFollowSmoothness::Describe(TypeBuilder<PartFollowSmoothness>& type) {
    type.Base<Component>().Field("Delay", &PartFollowSmoothness::Delay).Field("Speed", &PartFollowSmoothness::Speed);
}

void PartFollowSmoothness::SetInfo(int delay, int speed) {
    // An update takes out one position and adds one, so a queue filled under a longer delay would
    // keep its old lag.
    m_Positions.clear();
    Delay = std::min(delay, 100);
    Speed = speed;
}

void PartFollowSmoothness::OnEnable() {
    m_Followed = GetTransform()->Parent();
}

void PartFollowSmoothness::OnDisable() {
    m_Positions.clear();
}

void PartFollowSmoothness::OnUpdate() {
    // A negative delay would take from an empty queue.
    if (m_Positions.size() > static_cast<std::size_t>(std::max(Delay, 0))) {
        const Vector3 goal = m_Positions.front();
        m_Positions.pop_front();
        const Ref<Transform>& transform = GetTransform();
        // A fraction of the remaining distance: speed 10 at 0.02 s gives 0.2. The clamp stops a
        // long frame from overshooting the goal.
        const float step = Math::Clamp01(::velk::Time::DeltaTime() * static_cast<float>(Speed));
        transform->SetPosition(Math::Lerp(transform->Position(), goal, step));
    }
    // Queued after the take, so with a delay of 10 the first move comes on the twelfth update,
    // towards the position of the first.
    if (m_Followed)
        m_Positions.push_back(m_Followed->Position());
}

}  // namespace velk::Quarv
